#pragma once

#include <QString>
#include <optional>

namespace platform {

// Conversions between file URLs and native paths, and the one rule by which a name from outside
// (a user, a file, a server) may pick a file inside a folder.
class Paths
{
public:
    // "file:///..." with every byte outside the unreserved set as UTF-8 %XX ("%20", "%E4%B8%AD").
    static QString toFileUrl(const QString& nativePath);
    // The native path of a file URL, percent escapes decoded as UTF-8; none for anything that is not
    // a file URL of this machine (no host, or "localhost").
    static std::optional<QString> fromFileUrl(const QString& url);
    // folder + "/" + name when name is a bare file name: not empty, not "." or "..", without "/",
    // "\" or NUL. Anything else is refused, so a name can never reach outside the folder.
    static std::optional<QString> joinBareName(const QString& folder, const QString& name);
    // A relative path ("face/default/skin.xml") inside folder; refused when it is absolute or its ".."
    // steps would lead out of the folder.
    static std::optional<QString> resolveInside(const QString& folder, const QString& relativePath);
};

} // namespace platform
