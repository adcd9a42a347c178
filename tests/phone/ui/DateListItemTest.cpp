/*
 * Checks that a date list row keeps its title centred, both after the row is resized and when the
 * title changes. The title is a label inside a panel, so its place is worked out from the label's
 * position and the measured text. Application state is reset before and after each test.
 */
#include "phone/ui/DateListItem.h"

#include "platform/core/Make.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/ValueBuilders.h"
#include "ui/controls/VlLabel.h"
#include "ui/controls/VlNumSel.h"

#include <gtest/gtest.h>

using phone::DateListItem;
using platform::Value;

namespace {

Value record(const QString& title)
{
    return objectOf({{"title", title}});
}

// Without a style configuration, as the app runs: the panel and the label have empty skins.
class DateListItemTest : public HeadlessStageFixture
{
protected:
    DateListItemTest() { resetApp(); }
    ~DateListItemTest() override { resetApp(); }

    // The label is the panel's last child; the cast to a reference throws if it is anything else.
    static const ui::VlLabel& label(const DateListItem& row)
    {
        const auto panel = std::dynamic_pointer_cast<platform::Container>(row.getChildAt(0));
        return dynamic_cast<const ui::VlLabel&>(*panel->getChildAt(panel->numChildren() - 1));
    }
};

TEST_F(DateListItemTest, TheTitleStaysCentredInTheRow)
{
    const auto row = platform::make<DateListItem>();
    stage().addChild(row);
    row->setData(record(QStringLiteral("2025")));
    row->setWidth(200);
    row->setHeight(60);
    frames(1);
    EXPECT_EQ(row->width(), 200);
    EXPECT_EQ(row->height(), 60);
    const ui::VlLabel& text = label(*row);
    EXPECT_EQ(text.text(), "2025");
    const platform::TextField& field = text.textField();
    // The middle of the text must fall on half the row, 200 / 2 = 100 across and 60 / 2 = 30 down,
    // within half a pixel.
    EXPECT_NEAR(text.x() + field.textWidth() / 2, 100, 0.5);
    EXPECT_NEAR(text.y() + field.textHeight() / 2, 30, 0.5);

    row->setData(record(QStringLiteral("08")));
    // No frame is run since the new title, so the centring is done by setData itself.
    EXPECT_NEAR(text.x() + field.textWidth() / 2, 100, 0.5) << "a new title is centred too";
    row->setData(Value::null());
    EXPECT_EQ(text.text(), "") << "an empty row";
    row->setIndex(-1);
    EXPECT_EQ(row->index(), -1);
}

} // namespace
