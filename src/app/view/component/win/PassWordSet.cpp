/*
 * Asks for a file's password or changes it, using one window with two forms that share a button
 * row. inputPw and setPw pick the mode, bring up their form and hide the other, then fitTo sizes
 * the card and places the buttons. A click runs through onBtn to complete or cancel, and complete
 * branches on m_mode. The waiting asker is held in m_callFun and is moved out before it is called,
 * so it hears one answer however the window ends. init has to run before either mode is chosen,
 * because the layout uses btn.
 */
#include "app/view/component/win/PassWordSet.h"

#include "_public/_ui/ButtonId.h"
#include "_public/_utils/strUtil.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/ScreenEvent.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhListGrid.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Make.h"
#include "platform/text/TextField.h"

#include <utility>

namespace app {

using platform::Value;
using pub::Answer;
using pub::ButtonId;

namespace {

constexpr double kRowHeight = 100;
// The forms' rows and labels, before the screen's scale.
constexpr double kInputRowHeight = 150;
constexpr double kInputLabelWidth = 80;
constexpr double kSetLabelWidth = 100;
constexpr double kRowInset = 20;
// Before the screen's scale: the button row's top stands this far above the card's foot, and the
// row this far below the form.
constexpr double kRowBottom = 110;
constexpr double kFormGap = 30;
// Applies to a non-empty new password only; an empty one means the password is cleared.
constexpr int kMinLength = 3;

// "content" starts empty and is the key typed() reads back, so the two must keep the same name.
Value row(const QString& label, const QString& hint)
{
    Value record = Value::object();
    record.set(QStringLiteral("label"), label);
    record.set(QStringLiteral("name"), hint);
    record.set(QStringLiteral("content"), QString());
    record.set(QStringLiteral("type"), QStringLiteral("pw"));
    return record;
}

Value rows(std::initializer_list<Value> records)
{
    Value list = Value::array();
    for (const Value& record : records)
        list.push(record);
    return list;
}

} // namespace

PassWordSet::PassWordSet() = default;

PassWordSet::~PassWordSet() = default;

void PassWordSet::init()
{
    PhWindow::init();
    btn = platform::make<phone::ButtonGroud>(
        phone::ButtonGroud::records({{QStringLiteral("确定"), ButtonId::COMPLETE},
                                     {QStringLiteral("取消"), ButtonId::CANCEL}}));
    btn->setName(QStringLiteral("btn"));
    addChild(btn);
    GlobalSet::getInstance().renewBtnGroud(btn.get());
    btn->setHeight(GlobalSet::getInstance().renewNum(kRowHeight));
    btn->setX(kRowInset);
    btn->setWidth(width() - 2 * kRowInset);
    placeBtn();
    btn->addEventListener(platform::Event::CLICK, this, &PassWordSet::onBtn);
    addEventListener(phone::ScreenEvent::REMOVE_ACTIVE, this, &PassWordSet::onLeave);
}

void PassWordSet::inputPw(IAskUser::OnAnswer callFun, const QString& getPw)
{
    setTitle(INPUT_TITLE);
    m_mode = Mode::Input;
    m_getPw = getPw;
    // The new asker is stored before the old one is told. If the old one calls back into this
    // window, it finds mode, expected password and asker all belonging to the new question.
    if (const IAskUser::OnAnswer replaced = std::exchange(m_callFun, std::move(callFun)))
        replaced(Answer::replaced());
    // The form is built once and then reused; its width leaves 10 px on both sides, matching its x
    // of 10.
    if (!m_inputForm) {
        const GlobalSet& set = GlobalSet::getInstance();
        m_inputForm = platform::make<phone::PhListGrid>(
            rows({row(QStringLiteral("密码"), QStringLiteral("请输入密码"))}), width() - 20,
            set.renewNum(kInputRowHeight), set.renewNum(kInputLabelWidth), set.sizeScale);
        m_inputForm->setName(QStringLiteral("inputForm"));
        m_inputForm->setX(10);
        m_inputForm->setY(120);
        addChild(m_inputForm);
    }
    if (m_setForm)
        m_setForm->setVisible(false);
    m_inputForm->setVisible(true);
    // The form outlives the question, so a password typed for an earlier file has to be emptied
    // here.
    m_inputForm->clearItem(0);
    fitTo(*m_inputForm);
}

void PassWordSet::setPw()
{
    setTitle(SET_TITLE);
    m_mode = Mode::Set;
    // The expected password belongs to enter mode only and is not kept past it.
    m_getPw.clear();
    answer(Answer::replaced());
    const bool hasPw = !GlobalFile::getInstance().passWord().isEmpty();
    if (!m_setForm) {
        const GlobalSet& set = GlobalSet::getInstance();
        m_setForm = platform::make<phone::PhListGrid>(
            rows({row(QStringLiteral("原密码"), QStringLiteral("请输入原始密码")),
                  row(QStringLiteral("新密码"), QStringLiteral("新密码，留空为清除密码")),
                  row(QStringLiteral("重输密码"), QStringLiteral("请再输一次密码"))}),
            global.scrWidth - 60.0, set.renewNum(kRowHeight), set.renewNum(kSetLabelWidth), set.sizeScale);
        m_setForm->setName(QStringLiteral("setForm"));
        m_setForm->setX(10);
        m_setForm->setY(70);
        addChild(m_setForm);
    } else {
        // The rows are old password, new password and repeat, in that order; completeSet reads
        // them by the same indexes 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            m_setForm->clearItem(i);
    }
    // Comes after the clearing, so that the notice it may write into row 0 stays there.
    shapeOld(hasPw);
    m_setForm->setVisible(true);
    if (m_inputForm)
        m_inputForm->setVisible(false);
    fitTo(*m_setForm);
}

void PassWordSet::fitTo(const phone::PhListGrid& form)
{
    // The form's rows stand on its background, the tallest of its parts.
    const GlobalSet& set = GlobalSet::getInstance();
    // If renewNum left its numbers unchanged, a form at y 70 and 300 high would give 70 + 300 + 30
    // + 110 = 510. placeBtn then puts the buttons at 510 - 110 = 400, which is 30 below the form's
    // end at 370. The height must be set first, since placeBtn measures from it.
    setHeight(form.y() + form.height() + set.renewNum(kFormGap) + set.renewNum(kRowBottom));
    placeBtn();
}

void PassWordSet::placeBtn()
{
    btn->setY(height() - GlobalSet::getInstance().renewNum(kRowBottom));
}

std::shared_ptr<phone::PhListGrid> PassWordSet::form() const
{
    return m_mode == Mode::Input ? m_inputForm : m_setForm;
}

// The order of the checks decides which tip the user sees: "ab" repeated as "ac" reports the
// mismatch, and only "ab" repeated as "ab" reports the length. With current "abc", old "abc" and
// both new fields empty, everything passes and the password is cleared. When current is empty the
// first two checks are skipped, so the notice standing in the old-password row is never compared.
QString PassWordSet::checkSet(const QString& current, const QString& old, const QString& newPw,
                              const QString& again)
{
    if (!current.isEmpty() && old != current)
        return OLD_WRONG_TIP;
    if (!current.isEmpty() && old == newPw)
        return SAME_TIP;
    // The first character may be any.
    if (!pub::strUtil::checkSen(newPw.mid(1)))
        return ILLEGAL_TIP;
    if (newPw != again)
        return AGAIN_TIP;
    if (!newPw.isEmpty() && newPw.size() < kMinLength)
        return SHORT_TIP;
    return {};
}

void PassWordSet::onBtn(platform::Event&)
{
    // The choice is taken out of the button row as it is read, so the same choice cannot be acted
    // on twice.
    const QString id = std::exchange(btn->selectObj, Value()).get(QStringLiteral("id")).toString();
    if (id == ButtonId::COMPLETE)
        complete();
    else if (id == ButtonId::CANCEL)
        cancel();
}

void PassWordSet::onLeave(platform::Event&)
{
    // Finds nobody waiting when the window leaves through completeInput or cancel, as both take
    // the asker out first. Only the other ways out are reported as closed.
    answer(Answer::closed());
}

void PassWordSet::complete()
{
    if (m_mode == Mode::Input)
        completeInput();
    else
        completeSet();
}

void PassWordSet::completeInput()
{
    // A wrong password leaves the window, the asker and the expected password as they are, so the
    // user can try again.
    if (!m_inputForm || typed(*m_inputForm, 0) != m_getPw) {
        phone::PhoneUI::tip(WRONG_TIP);
        return;
    }
    m_getPw.clear();
    // Taken before the window leaves, which would answer "closed"; heard after it has left, as the
    // file that opens now may be followed by another that asks again.
    const IAskUser::OnAnswer callFun = std::exchange(m_callFun, {});
    homeScreen();
    if (callFun)
        callFun(Answer::chosen(ButtonId::ENTER));
}

// m_setForm exists here: the mode becomes Set only in setPw, which makes the form when there is
// none.
void PassWordSet::completeSet()
{
    GlobalFile& file = GlobalFile::getInstance();
    const QString newPw = typed(*m_setForm, 1);
    const QString failed =
        checkSet(file.passWord(), typed(*m_setForm, 0), newPw, typed(*m_setForm, 2));
    // A failed check changes nothing in the file and keeps the window open with the rows as typed.
    if (!failed.isEmpty()) {
        phone::PhoneUI::tip(failed);
        return;
    }
    // saveFile takes no password, so the new one must already be on the file when it runs.
    file.setPassWord(newPw);
    // A failed save gives its own tip; the password then waits in memory for the next save.
    if (file.saveFile())
        phone::PhoneUI::tip(SET_TIP);
    // Reached whether or not the save succeeded.
    homeScreen();
}

// Takes the asker before stepping back, for otherwise onLeave would answer "closed" in place of
// "cancel". In set mode setPw has already emptied the asker, so only the step back remains.
void PassWordSet::cancel()
{
    const IAskUser::OnAnswer callFun = std::exchange(m_callFun, {});
    backScreen();
    if (callFun)
        callFun(Answer::chosen(ButtonId::CANCEL));
}

void PassWordSet::answer(const Answer& end)
{
    // The asker may ask again at once: it keeps its own copy.
    if (const IAskUser::OnAnswer callFun = std::exchange(m_callFun, {}))
        callFun(end);
}

// With a password, row 0 is a masked input with its hint showing. Without one, it becomes plain
// text that cannot be typed into, and the hint is hidden so that it does not lie over the notice.
void PassWordSet::shapeOld(bool hasPw)
{
    const auto item = m_setForm->setToItem(0);
    if (!item)
        return;
    const auto content = std::dynamic_pointer_cast<platform::TextField>(item->getChildByName(QStringLiteral("contentTxt")));
    const auto tip = item->getChildByName(QStringLiteral("tipTxt"));
    content->setType(hasPw ? platform::TextFieldType::Input : platform::TextFieldType::Dynamic);
    // The mask has to go with the password, or the notice would appear as mask characters.
    content->setDisplayAsPassword(hasPw);
    content->setText(hasPw ? QString() : NO_PW);
    tip->setVisible(hasPw);
}

// Reads the row's record in the form's data, not the text field on the display; row must be an
// existing index.
QString PassWordSet::typed(phone::PhListGrid& form, int row)
{
    return form.data().at(row).get(QStringLiteral("content")).toString();
}

} // namespace app
