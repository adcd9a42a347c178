/*
 * Turns row descriptions into an input list and reads the typed text back from the same list. init
 * makes one record per row, and its "content" entry is what rowText later returns, so init has to
 * run before rows are read or cleared. A derived class adds the buttons through buildButtons, and
 * each click then reaches its onButton as the id of the chosen button.
 */
#include "app/view/component/user/UserForm.h"

#include "app/data/GlobalSet.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhListGrid.h"
#include "platform/core/Make.h"

namespace app {

namespace {

constexpr double kSideRoom = 80;
constexpr double kLabelWidth = 80;
constexpr double kButtonGap = 30;
constexpr double kButtonHeightShare = 0.15;

double formWidth()
{
    return phone::PhoneInfo::getInstance().scrWidth - kSideRoom;
}

double buttonGap()
{
    return GlobalSet::getInstance().renewNum(kButtonGap);
}

// A share of the real screen height, not a scaled size: a height of 800 gives 120.
double buttonHeight()
{
    return kButtonHeightShare * phone::PhoneInfo::getInstance().scrHeight;
}

} // namespace

// The row height is scaled once here; the list and rowsHeight both use the result as it is, so
// scaling it again would part the buttons from the rows.
UserForm::UserForm(QList<Row> rows, double rowHeight)
    : m_rows(std::move(rows)), m_rowHeight(GlobalSet::getInstance().renewNum(rowHeight))
{
}

UserForm::~UserForm() = default;

void UserForm::init()
{
    ComponentsBase::init();
    platform::Value records = platform::Value::array();
    for (const Row& row : m_rows) {
        platform::Value record = platform::Value::object();
        record.set(QStringLiteral("label"), row.label);
        record.set(QStringLiteral("name"), row.hint);
        record.set(QStringLiteral("content"), QString());
        record.set(QStringLiteral("type"), row.type);
        records.push(record);
    }
    const GlobalSet& set = GlobalSet::getInstance();
    m_list = addChild(platform::make<phone::PhListGrid>(records, formWidth(), m_rowHeight,
                                                        set.renewNum(kLabelWidth), set.sizeScale));
}

QString UserForm::rowText(int index) const
{
    const platform::Value& records = m_list->data();
    return index < records.length() ? records.at(index).get(QStringLiteral("content")).toString() : QString();
}

void UserForm::clearPasswords()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Row i of m_rows is also record i of the list, because init pushes the records in the
        // same order.
        if (m_rows[i].type == PASSWORD)
            m_list->clearItem(int(i));
    }
}

double UserForm::rowsHeight() const
{
    return m_rowHeight * double(m_rows.size());
}

// Worked out from the sizes alone, without m_btn: two rows of 100, a gap of 30 and a screen 800
// high give 200 + 30 + 120 = 350.
double UserForm::contentHeight() const
{
    return rowsHeight() + buttonGap() + buttonHeight();
}

void UserForm::buildButtons(const QList<std::pair<QString, QString>>& labelsAndIds)
{
    // A repeated call keeps the first button row, so no second row or click listener is added.
    if (m_btn)
        return;
    m_btn = platform::make<phone::ButtonGroud>(phone::ButtonGroud::records(labelsAndIds));
    m_btn->setWidth(formWidth());
    m_btn->setHeight(buttonHeight());
    m_btn->setY(rowsHeight() + buttonGap());
    addChild(m_btn);
    GlobalSet::getInstance().renewBtnGroud(m_btn.get());
    m_btn->addEventListener(platform::Event::CLICK, this, &UserForm::onClick);
}

void UserForm::onClick(platform::Event&)
{
    onButton(m_btn->selectObj.get(QStringLiteral("id")).toString());
}

} // namespace app
