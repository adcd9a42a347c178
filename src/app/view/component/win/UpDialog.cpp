/*
 * Offers an update and opens its package address if the user accepts. When the window reaches the
 * stage, initStage reads the cached reply into m_description and m_url and then builds the buttons
 * and the text panel. A click goes through onButton to upgrade or later, and both close the
 * window.
 */
#include "app/view/component/win/UpDialog.h"

#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/component/control/CacheActive.h"
#include "phone/ui/ButtonGroud.h"
#include "platform/io/AppServices.h"
#include "platform/text/TextField.h"

namespace app {

namespace {

constexpr double kRowHeight = 100;
constexpr double kRowInset = 20;
constexpr double kRowBottom = 30;
constexpr double kFaceX = 10;
constexpr double kFaceY = 70;
constexpr double kFaceGap = 20;

} // namespace

UpDialog::UpDialog()
{
    setTitle(TITLE);
}

UpDialog::~UpDialog() = default;

bool UpDialog::isShown() const
{
    return parent() && visible();
}

QString UpDialog::packageSuffix()
{
    // The runtime's platform code, as the system names it.
    const QString code = platform::AppServices::runtimeVersion().left(3);
    if (code == QLatin1String("AND"))
        return QStringLiteral(".apk");
    if (code == QLatin1String("IOS"))
        return QStringLiteral(".ipa");
    return {};
}

void UpDialog::initStage(platform::Event& e)
{
    PhWindow::initStage(e);
    // btn also marks that the layout is done. Reaching the stage again must not add a second set
    // of buttons and a second listener.
    if (btn)
        return;
    const GlobalSet& set = GlobalSet::getInstance();
    // Comes before the panel is filled, which shows m_description.
    readReply();

    btn = platform::make<phone::ButtonGroud>(
        phone::ButtonGroud::records({{QStringLiteral("暂不升级"), pub::ButtonId::CLOSE},
                                     {QStringLiteral("立刻升级"), pub::ButtonId::NOW}}));
    btn->setHeight(kRowHeight);
    btn->setWidth(width() - 2 * kRowInset);
    btn->setX(kRowInset);
    btn->setY(height() - kRowBottom - kRowHeight);
    addChild(btn);
    btn->addEventListener(platform::Event::CLICK, this, &UpDialog::onButton);

    face = requireSprite(QStringLiteral("UpFace"));
    face->setName(QStringLiteral("UpFace"));
    face->setX(kFaceX);
    face->setY(kFaceY);
    addChild(face);
    const auto bg = face->getChildByName(QStringLiteral("bg"));
    const auto txt =
        std::dynamic_pointer_cast<platform::TextField>(face->getChildByName(QStringLiteral("txt")));
    // Without these parts the window still works, as the buttons are already in place.
    if (!bg || !txt)
        return;
    // The panel ends 20 px above the buttons: in a window 600 high they stand at 470, so it is 470
    // - 70 - 20 = 380 high. The text is sized from the panel and so comes after it.
    bg->setHeight(btn->y() - kFaceY - kFaceGap);
    bg->setWidth(width() - 2 * kFaceX);
    txt->setWidth(bg->width() - txt->x() - kFaceGap);
    txt->setHeight(bg->height() - txt->y());
    platform::TextFormat format = txt->defaultTextFormat();
    // The default format applies to text set after it, so it must be in place before setText.
    txt->setDefaultTextFormat(set.renewFormat(format));
    txt->setText(m_description);
}

void UpDialog::readReply()
{
    // Without a cached reply the description and the address stay empty.
    const auto reply = GlobalFile::getInstance().cacheFile().upFile();
    if (!reply)
        return;
    const pugi::xml_node root = reply->document_element();
    // An absent element reads as an empty string in pugixml, so no check is needed for it.
    m_description = QString::fromUtf8(root.child("description").text().get());
    m_url = QString::fromUtf8(root.child("url").text().get());
}

void UpDialog::later()
{
    close();
}

void UpDialog::upgrade()
{
    // The address comes from the server: the platform opens http and https addresses only.
    platform::AppServices::openUrl(m_url + packageSuffix());
    close();
}

void UpDialog::onButton(platform::Event&)
{
    // Any choice other than "立刻升级" counts as later.
    if (btn->selectObj.get(QStringLiteral("id")).toString() == pub::ButtonId::NOW)
        upgrade();
    else
        later();
}

} // namespace app
