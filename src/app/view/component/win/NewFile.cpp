/*
 * Asks for a file name, checks it and has GlobalFile make the note file. complete is the gate: an
 * empty or bad name ends with a tip, a free name goes straight to create, and a taken name goes
 * there only after the user confirms in an alert. The typed text is read from the list's own
 * record, the one built by nameRow. The screen must be owned by a shared pointer, since complete
 * calls shared_from_this.
 */
#include "app/view/component/win/NewFile.h"

#include "_public/_ui/ButtonId.h"
#include "_public/_utils/strUtil.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhListGrid.h"
#include "phone/ui/PhoneUI.h"
#include "platform/io/Files.h"

namespace app {

using pub::ButtonId;

namespace {

constexpr double kFormTop = 80;
constexpr double kRowHeight = 150;
constexpr double kLabelWidth = 80;
constexpr double kMargin = 10;
constexpr double kButtonHeight = 100;

platform::Value nameRow()
{
    platform::Value record = platform::Value::object();
    record.set(QStringLiteral("label"), QStringLiteral("文件名"));
    record.set(QStringLiteral("name"), QStringLiteral("请输入文件名"));
    record.set(QStringLiteral("content"), QString());
    record.set(QStringLiteral("id"), QString());
    platform::Value records = platform::Value::array();
    records.push(record);
    return records;
}

} // namespace

NewFile::NewFile() : ScreenCanvas(QStringLiteral("BgOne")) {}

NewFile::~NewFile() = default;

bool NewFile::isFileName(const QString& name)
{
    if (name.isEmpty() || !pub::strUtil::checkSen(name))
        return false;
    // A slash or backslash could turn the name into a path, and a dot could be taken for the start
    // of an extension.
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'.')
            return false;
    }
    // The limit counts UTF-8 bytes with the extension included, not characters: 84 Chinese
    // characters of three bytes each already take 252 and leave three for the extension.
    return (name + QxfFileData::FILE_PRIVATE).toUtf8().size() <= kMaxFileNameBytes;
}

void NewFile::init()
{
    ScreenCanvas::init();
    const double width = global.scrWidth;
    const double height = global.scrHeight;
    skin->setWidth(width);
    skin->setHeight(height);

    const GlobalSet& set = GlobalSet::getInstance();
    list = platform::make<phone::PhListGrid>(nameRow(), width - 2 * kMargin, set.renewNum(kRowHeight),
                                             set.renewNum(kLabelWidth), set.sizeScale);
    list->setX(kMargin);
    list->setY(kFormTop);
    addChild(list);

    btn = platform::make<phone::ButtonGroud>(phone::ButtonGroud::records(
        {{QStringLiteral("完成创建"), ButtonId::COMPLETE}, {QStringLiteral("取消"), ButtonId::CANCEL}}));
    btn->setHeight(kButtonHeight);
    btn->setX(kMargin);
    // Keeps the buttons at the foot of the screen: a height of 800 gives y = 800 - 100 - 10 = 690.
    btn->setY(height - kButtonHeight - kMargin);
    btn->setWidth(width - 2 * kMargin);
    addChild(btn);
    btn->addEventListener(platform::Event::CLICK, this, &NewFile::onButton);
}

void NewFile::onButton(platform::Event&)
{
    const QString id = btn->selectObj.get(QStringLiteral("id")).toString();
    if (id == ButtonId::CANCEL)
        backScreen();
    else if (id == ButtonId::COMPLETE)
        complete();
}

void NewFile::complete()
{
    const QString name = list->data().at(0).get(QStringLiteral("content")).toString();
    // Tested apart from isFileName, which would also refuse an empty name but lead to the tip
    // about bad characters.
    if (name.isEmpty()) {
        phone::PhoneUI::tip(EMPTY_TIP);
        return;
    }
    if (!isFileName(name)) {
        phone::PhoneUI::tip(BAD_TIP);
        return;
    }
    const auto path = GlobalFile::getInstance().getPath(name + QxfFileData::FILE_PRIVATE);
    // When getPath yields no path there is nothing to compare with, so the name is treated as
    // free.
    if (!path || !platform::Files::exists(*path)) {
        create(name, GlobalFile::Existing::FreeName);
        return;
    }
    // A note file of that name is never replaced unasked.
    const auto self = std::static_pointer_cast<NewFile>(shared_from_this());
    phone::PhAlert::show(
        EXISTS_TIP, EXISTS_TITLE,
        [screen = std::weak_ptr(self), name](const platform::Value& button) {
            const auto held = screen.lock();
            // Nothing happens if the screen is gone or another button was chosen; in the latter
            // case the typed name stays for editing.
            if (held && button.get(QStringLiteral("id")).toString() == ButtonId::ENTER)
                held->create(name, GlobalFile::Existing::Replace);
        },
        phone::ButtonGroud::records(
            {{QStringLiteral("覆盖"), ButtonId::ENTER}, {QStringLiteral("取消"), ButtonId::CANCEL}}));
}

void NewFile::create(const QString& name, GlobalFile::Existing existing)
{
    // Replace arrives here only from the confirmed alert; the direct path passes FreeName.
    GlobalFile::getInstance().newFile(name, GlobalFile::IsSave::Yes, existing);
    homeScreen();
}

} // namespace app
