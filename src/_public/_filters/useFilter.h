#pragma once

#include "platform/core/Value.h"

#include <QString>

namespace platform {
class DisplayObject;
}

namespace pub {

// Applies one named effect to a display object when made; the object keeps nothing anyone reads, so
// callers discard it at once. A preset of bitmap effects replaces the target's whole effect list; "color"
// replaces its colour transform, transparency included; "ref" adds a faded reflection to its parent.
//
// Settings: a plain object whose present values override the preset's defaults, converted as the
// runtime converts (colours to unsigned numbers, where a text that is no number gives 0; switches by
// truth). Anything else counts as no settings, which leaves the shadow, glow and blur with no effect.
class useFilter
{
public:
    static inline const QString SHADOW = QStringLiteral("shadow");
    static inline const QString COLOR = QStringLiteral("color");
    static inline const QString GLOW = QStringLiteral("glow");
    static inline const QString GRAY = QStringLiteral("gray");
    static inline const QString NEGATIVE = QStringLiteral("negative");
    static inline const QString SHARPEN = QStringLiteral("sharpen");
    static inline const QString EDGES = QStringLiteral("edges");
    static inline const QString EMBOSS = QStringLiteral("emboss");
    static inline const QString BLUR = QStringLiteral("blur");
    static inline const QString BEVEL = QStringLiteral("bevel");
    static inline const QString REF = QStringLiteral("ref");

    // An unknown name, the empty one included, traces "error filter!" and changes nothing.
    useFilter(platform::DisplayObject& target, const QString& type = {},
              const platform::Value& settings = platform::Value(QString()));

private:
    void reflect(platform::DisplayObject& target, const platform::Value& settings) const;
};

} // namespace pub
