#pragma once

#include "phone/ui/PhWindow.h"

#include <QString>
#include <memory>

namespace phone {
class ButtonGroud;
}

namespace app {

// The update window, titled "升级提示": the description of the cached update reply on the skin
// "UpFace" over the buttons "暂不升级" and "立刻升级". Made for one offer; it lays itself out and
// reads the reply when it reaches the stage.
class UpDialog : public phone::PhWindow
{
public:
    static inline const QString TITLE = QStringLiteral("升级提示");

    UpDialog();
    ~UpDialog() override;

    // On the screen and not closed.
    bool isShown() const;
    const QString& description() const { return m_description; }

    // "暂不升级": closes.
    void later();
    // "立刻升级": opens the reply's package address, with this system's package suffix, in the system
    // browser (http and https only), then closes.
    void upgrade();

    // What a package address ends in on this system: ".apk" on Android, ".ipa" on iOS, nothing on the
    // desktops, whose update page takes the address as it stands.
    static QString packageSuffix();

protected:
    void initStage(platform::Event& e) override;

private:
    void readReply();
    void onButton(platform::Event& e);

    std::shared_ptr<platform::Container> face;
    std::shared_ptr<phone::ButtonGroud> btn;
    QString m_description;
    QString m_url;
};

} // namespace app
