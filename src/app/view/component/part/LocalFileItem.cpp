/*
 * Lays out one row of the file list and sorts its taps into opening the file or asking to delete
 * it. Press and click both ask onClose() whether the delete button was hit, so they agree on what
 * a tap means. The delete answer may come when the row is no longer there, so it works on copies
 * of the name and the weak list reference and leaves the reload to the list.
 */
#include "app/view/component/part/LocalFileItem.h"

#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/part/LocalFileList.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "platform/core/Error.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

#include <QFileInfo>
#include <tuple>
#include <utility>

namespace app {

using platform::Event;
using pub::ButtonId;

namespace {

// With a row of 440 and a button of 60 the card is 440 - 60 - 15 = 365 wide and the button starts
// at 375, which leaves 5 at the end.
constexpr double kCloseGap = 15;
constexpr double kCloseX = 10;

// The name up to its first "." and the rest from there on.
std::pair<QString, QString> splitName(const QString& name)
{
    // "a.b.txt" gives "a" and ".b.txt"; a name without a dot gives an empty second half. Joined
    // again, the halves are the full name, which opening and deleting depend on.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? std::pair{name, QString()} : std::pair{name.left(dot), name.mid(dot)};
}

} // namespace

LocalFileItem::LocalFileItem(const QString& url, double wid, ShowClose showClose)
    : ComponentsBase(SKIN), m_wid(wid), m_showClose(showClose)
{
    std::tie(_fileName, _fileSort) = splitName(QFileInfo(url).fileName());
}

LocalFileItem::~LocalFileItem() = default;

bool LocalFileItem::isExect(const QString& name)
{
    // The whole rest from the first dot is compared, not just the last extension.
    const QString sort = splitName(name).second;
    return sort == QxfFileData::FILE_PRIVATE || sort == QxfFileData::FILE_SHARE;
}

void LocalFileItem::init()
{
    ComponentsBase::init();
    label = getTxt(QStringLiteral("label"));
    bg = getSprite(QStringLiteral("bg"));
    close = getBtn(QStringLiteral("close"));
    // Checked here once, because the layout and the handlers use all three without asking again.
    if (!label || !bg || !close)
        throw platform::Error(SKIN + QStringLiteral(": needs the parts \"label\", \"bg\" and \"close\""));

    // The card, its text and the delete button grow with the screen's scale; the width is the list's.
    const GlobalSet& set = GlobalSet::getInstance();
    // The button is scaled first, since its grown width is taken off the card's width below.
    close->setScaleX(set.sizeScale);
    close->setScaleY(set.sizeScale);
    platform::TextFormat format = label->defaultTextFormat();
    label->setDefaultTextFormat(set.renewFormat(format));
    label->setHeight(set.renewNum(label->height()));
    label->setX(set.renewNum(label->x()));
    label->setText(_fileName + _fileSort);
    // Keeps the label from being the target of a tap on the name.
    label->setMouseEnabled(false);
    bg->setWidth(m_wid - close->width() - kCloseGap);
    bg->setHeight(set.renewNum(bg->height()));
    // Needs the final heights of both card and label, so it follows their scaling.
    label->setY(bg->y() + (bg->height() - label->height()) * 0.5);
    // Inside the card: as wide as it, less the text's margin on either side.
    label->setWidth(bg->width() - 2 * label->x());
    close->setX(bg->width() + kCloseX);
    // With deleting not allowed the button is dimmed and onClose() answers no, so a tap there
    // counts as one on the row.
    close->setAlpha(showClose() ? 1 : kDimmedAlpha);
    close->setEnabled(showClose());

    // The listeners sit on the row, which also hears its children's events; the target tells the
    // button's taps apart.
    addEventListener(Event::MOUSE_DOWN, this, &LocalFileItem::onPress);
    addEventListener(Event::CLICK, this, &LocalFileItem::onClick);
}

bool LocalFileItem::onClose(const Event& e) const
{
    return showClose() && e.target() == close.get();
}

void LocalFileItem::onPress(Event& e)
{
    platform::Stage* stage = this->stage();
    // Without a stage no release could be caught, and the card would stay dimmed. A press on the
    // delete button leaves the card as it is.
    if (!stage || onClose(e))
        return;
    bg->setAlpha(kPressedAlpha);
    m_press =
        stage->capturePointer(*this, {.lifted = [this](const platform::PointerTrack&) { bg->setAlpha(1); }});
}

void LocalFileItem::onClick(Event& e)
{
    if (onClose(e)) {
        askDelete();
        return;
    }
    callSel();
    GlobalFile::getInstance().openFile(_fileName + _fileSort);
}

void LocalFileItem::askDelete()
{
    // The handler captures no pointer to the row: refreshItem() replaces the rows, and the dialog
    // may outlast this one.
    phone::PhAlert::show(DEL_TIP, DEL_TITLE, {},
                         phone::ButtonGroud::records({{QStringLiteral("删除"), ButtonId::ENTER},
                                                      {QStringLiteral("取消"), ButtonId::CANCEL}}),
                         [list = localList, name = _fileName + _fileSort](const pub::Answer& answer) {
                             if (!answer.chose(ButtonId::ENTER))
                                 return;
                             GlobalFile& global = GlobalFile::getInstance();
                             // Asked before the deletion, while the current file can still be
                             // compared by name. Deleting the open file makes the list open
                             // another; deleting a different one leaves the open file alone. If
                             // the list is gone, the file is still deleted and just the reload is
                             // skipped.
                             const auto open = global.currentFile();
                             const bool wasOpen = open && open->name() == name;
                             global.delFile(name);
                             if (const auto held = list.lock())
                                 held->refreshItem(wasOpen ? LocalFileList::OpenFirst::Yes
                                                           : LocalFileList::OpenFirst::No);
                         });
}

} // namespace app
