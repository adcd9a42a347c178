#pragma once

#include <QString>
#include <optional>

namespace app {
class AppContext;
}

namespace pub {

// Paths under the documents folder, and addresses handed to the system.
class PhoneCrl
{
public:
    static PhoneCrl& getInstance();

    // The native path of relPath inside the documents folder, whether or not it exists; none when
    // it is absolute or would lead out of the folder.
    std::optional<QString> getSdFile(const QString& relPath) const;

    // The three parts go percent-encoded from UTF-8.
    void senMail(const QString& email, const QString& title, const QString& content) const;
    void callPhone(const QString& tel) const;
    void senMessage(const QString& tel) const;
    void getURL(const QString& url) const;

private:
    friend class app::AppContext;
    PhoneCrl() = default;
};

} // namespace pub
