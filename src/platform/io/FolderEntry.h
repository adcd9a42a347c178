#pragma once

#include <QString>

namespace platform {

// One entry of a folder listing.
struct FolderEntry
{
    QString name;
    QString path;
    bool folder = false;
    // Hidden by the system's rule (a leading "." on Unix).
    bool hidden = false;
};

} // namespace platform
