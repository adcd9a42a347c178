#pragma once

#include "platform/text/TextFormat.h"

#include <QFont>
#include <QString>

namespace platform {

// The family that a format's font name is drawn with. "微软雅黑", an empty name and families this
// system lacks resolve to Noto Sans CJK SC, the face of the phones; without it, to the system's
// general font.
QString resolvedFontFamily(const QString& name);

// The Qt font of a complete format; sizes are pixels.
QFont textFont(const TextFormat& format);

} // namespace platform
