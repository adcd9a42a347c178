/*
 * Builds label-and-input forms from record lists on the shipped skins and checks their focus,
 * hints, layout and the data they give back. The fixture loads the skins before each test, keeps
 * the current form in a member that its helpers read, and takes that form off the stage in
 * TearDown. Text is typed into whichever input has the focus, so the tests tap a row first to
 * choose where the typing goes. Values come back through data(), which writes into the records
 * that the test passed in.
 */
#include "phone/ui/PhListGrid.h"

#include "_public/_net/ShippedSkins.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"
#include "support/QtPrinters.h"
#include "support/ValueBuilders.h"

#include <QDir>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using phone::PhListGrid;
using platform::TextField;
using platform::Value;

namespace {

// A form row record; no content means a row without an input.
Value row(const QString& label, const QString& name, std::optional<QString> content = QString(),
          const QString& type = {})
{
    Value record = Value::object();
    record.set(QStringLiteral("label"), label);
    record.set(QStringLiteral("name"), name);
    // An empty content is still stored and gives the row an input; only nullopt leaves the key
    // out.
    if (content)
        record.set(QStringLiteral("content"), *content);
    if (!type.isEmpty())
        record.set(QStringLiteral("type"), type);
    return record;
}

// Forms on the shipped skins, 440 wide with 80 px rows and 80 px labels, at (20, 100).
class PhListGridTest : public HeadlessStageFixture
{
protected:
    // The form is made from skin symbols and its constructor throws without them, so a failed load
    // ends the test here.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(skins.load()); }
    void TearDown() override
    {
        if (form)
            stage().removeChild(*form);
    }

    std::shared_ptr<PhListGrid> show(Value records)
    {
        form = platform::make<PhListGrid>(std::move(records), 440, 80, 80);
        form->setX(20);
        form->setY(100);
        stage().addChild(form);
        return form;
    }

    Value login()
    {
        // The name doubles as the hint, and the type "pw" makes the second input a masked one.
        return arrayOf({row(QStringLiteral("用户名"), QStringLiteral("请输入用户名")),
                        row(QStringLiteral("密 码"), QStringLiteral("请输入密码"), QString(), QStringLiteral("pw"))});
    }

    // Gives null for an index without a row, so input() and hint(), which dereference the result,
    // need a row that exists.
    std::shared_ptr<platform::Container> item(int index) const { return form->setToItem(index); }
    static std::shared_ptr<TextField> part(const platform::Container& row, const char* name)
    {
        return std::dynamic_pointer_cast<TextField>(row.getChildByName(QString::fromUtf8(name)));
    }
    std::shared_ptr<TextField> input(int index) const { return part(*item(index), "contentTxt"); }
    std::shared_ptr<TextField> hint(int index) const { return part(*item(index), "tipTxt"); }
    // The middle of a row's band on the stage.
    void tapRow(int index) { tap(240, 100 + 80 * index + 40); }

    skintest::ShippedSkins skins;
    std::shared_ptr<PhListGrid> form;
};

TEST_F(PhListGridTest, ALoginFormShowsHintsMasksThePasswordAndGivesBackWhatWasTyped)
{
    const Value records = login();
    show(records);
    ASSERT_TRUE(item(0));
    ASSERT_TRUE(item(1));
    EXPECT_FALSE(item(2));
    EXPECT_EQ(form->getChildByName(QStringLiteral("0")), item(0));
    EXPECT_EQ(form->getChildByName(QStringLiteral("1")), item(1));
    EXPECT_EQ(hint(0)->text(), "请输入用户名");
    EXPECT_EQ(hint(1)->text(), "请输入密码");
    EXPECT_FALSE(input(0)->displayAsPassword());
    EXPECT_TRUE(input(1)->displayAsPassword());

    EXPECT_EQ(stage().focus(), input(0).get()) << "the first input has the focus once on the stage";
    EXPECT_FALSE(hint(0)->visible());
    EXPECT_TRUE(hint(1)->visible());
    // No tap comes first: the text reaches row 0 because the form took the focus when it was
    // staged.
    headless().typeText(QStringLiteral("alice"));

    tapRow(1);
    EXPECT_EQ(stage().focus(), input(1).get());
    EXPECT_FALSE(hint(1)->visible());
    EXPECT_FALSE(hint(0)->visible()) << "a filled input keeps its hint hidden";
    headless().typeText(QStringLiteral("s3cret"));

    // Capturing starts before data() is called, so whatever that call traces is searched for the
    // password too.
    const platform::TraceCapture traces;
    const Value& data = form->data();
    EXPECT_EQ(data, records) << "the very list passed in";
    // The test's own handle sees the typed text, which shows that data() fills in the caller's
    // records and not copies of them.
    EXPECT_EQ(records.at(0).get(QStringLiteral("content")).toString(), "alice");
    EXPECT_EQ(records.at(1).get(QStringLiteral("content")).toString(), "s3cret");
    EXPECT_FALSE(headless().dumpTree().contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(traces.lines().filter(QStringLiteral("s3cret")).isEmpty());
}

TEST_F(PhListGridTest, AnEmptiedInputShowsItsHintAgain)
{
    show(login());
    headless().typeText(QStringLiteral("a"));
    tapRow(1);
    EXPECT_FALSE(hint(0)->visible()) << "left with text";

    // Composing a letter and then committing it must leave a single "b", not two.
    headless().preedit(QStringLiteral("b"));
    headless().commit(QStringLiteral("b"));
    EXPECT_EQ(input(1)->text(), "b");
    // The hint comes back even though this input still has the focus, which otherwise keeps the
    // hint hidden.
    form->clearItem(1);
    EXPECT_EQ(input(1)->text(), "");
    EXPECT_TRUE(hint(1)->visible());
    EXPECT_EQ(stage().focus(), input(1).get()) << "clearItem leaves the focus";
    // There is no row 5, and the call has to return quietly.
    form->clearItem(5);

    // Row 0 is emptied, gains the focus, which hides its hint, and loses it while still empty,
    // which brings the hint back.
    form->clearItem(0);
    tapRow(0);
    tapRow(1);
    EXPECT_TRUE(hint(0)->visible()) << "left empty";
}

TEST_F(PhListGridTest, RowsWithoutContentAndFixedRows)
{
    const Value records =
        arrayOf({row(QStringLiteral("用户名"), QStringLiteral("请输入用户名")),
                 row(QStringLiteral("提示"), QStringLiteral("只读"), std::nullopt),
                 row(QStringLiteral("账号"), QStringLiteral("guest@brisloom"), QString(), QStringLiteral("dynamic"))});
    show(records);
    // Row 1 has no content key: its item is made, so the indexes after it do not shift, but it
    // stays hidden.
    EXPECT_FALSE(item(1)->visible());
    tapRow(1);
    EXPECT_NE(stage().focus(), input(1).get()) << "a row without input takes no focus";

    // A "dynamic" row shows its name as fixed text instead of as a hint, and data() writes that
    // text into content.
    EXPECT_EQ(input(2)->text(), "guest@brisloom");
    EXPECT_EQ(input(2)->type(), platform::TextFieldType::Dynamic);
    EXPECT_FALSE(hint(2)->visible());
    form->data();
    EXPECT_EQ(records.at(2).get(QStringLiteral("content")).toString(), "guest@brisloom");
}

TEST_F(PhListGridTest, LabelsDividersAndRowsStandWhereTheLabelWidthSays)
{
    show(arrayOf({row(QStringLiteral("用户名"), QStringLiteral("a")), row(QString(), QStringLiteral("b"))}));
    // With a label the item starts 50 px past the 80 px label width, at 130, and the input is 440
    // - 150 = 290 wide. Without one the numbers are 10 and 440 - 20 = 420.
    EXPECT_EQ(item(0)->x(), 130);
    EXPECT_EQ(input(0)->width(), 440 - 150);
    EXPECT_EQ(item(1)->x(), 10) << "no label: the input starts at the left";
    EXPECT_EQ(input(1)->width(), 420);
    EXPECT_DOUBLE_EQ(item(1)->y(), 80 + (80 - item(1)->height()) / 2);

    const auto obj = platform::make<platform::Container>();
    form->addToItem(obj, 1, 5, 6);
    EXPECT_EQ(obj->parent(), form.get());
    // Row 1's band starts at 80, so the offset of 6 gives 86. Index 2 has no row, and the object
    // given for it stays without a parent.
    EXPECT_EQ(obj->y(), 86);
    const auto stray = platform::make<platform::Container>();
    form->addToItem(stray, 2);
    EXPECT_EQ(stray->parent(), nullptr);
}

TEST_F(PhListGridTest, AHintWiderThanItsRowShowsSmallerUntilItFits)
{
    struct Case
    {
        double width;
        QString hint;
        // The rows' sizes and texts grow by it: 2.25 at 1080 px wide.
        double scale;
        // The skin's size, 24 × scale, or a smaller one that fits.
        bool shrinks;
    };
    const QString mail = QStringLiteral("用于找回密码或当作登陆帐号");
    const std::vector<Case> cases = {
        {440, QStringLiteral("请输入用户名"), 1, false},
        {400, mail, 1, true},
        {380, QStringLiteral("新密码，留空为清除密码"), 1, true},
        {1000, mail, 1, false},
        {900, mail, 2.25, true},
        {1000, mail, 2.25, false},
        // Too long for any legible size: it stops at the smallest.
        {300, mail + mail, 1, true},
        {600, mail + mail, 2.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint.toStdString() + " in " + std::to_string(int(c.width)) + " at " +
                     std::to_string(c.scale));
        const double rowHeight = 60 * c.scale;
        form = platform::make<PhListGrid>(arrayOf({row(QStringLiteral("E-mail"), QStringLiteral("a")),
                                                   row(QStringLiteral("E-mail"), c.hint)}),
                                          c.width, rowHeight, 80 * c.scale, c.scale);
        stage().addChild(form);
        // At scale 1 the sizes are 24 and 14; at 2.25 they are 54 and 31.5 rounded up to 32.
        const double full = std::ceil(24 * c.scale);
        const double least = std::ceil(14 * c.scale);
        EXPECT_EQ(input(1)->defaultTextFormat().size, full);
        EXPECT_EQ(input(1)->height(), 40 * c.scale);
        // At scale 1 this is 60 + (60 - 40) / 2 = 70.
        EXPECT_DOUBLE_EQ(item(1)->y(), rowHeight + (rowHeight - input(1)->height()) / 2)
            << "centred in its band";

        const auto tip = hint(1);
        // A size that was never set reads as 0 and fails the comparisons in each branch below.
        const double size = tip->defaultTextFormat().size.value_or(0);
        EXPECT_EQ(tip->text(), c.hint);
        EXPECT_EQ(tip->width(), input(1)->width());
        if (!c.shrinks) {
            EXPECT_EQ(size, full);
        } else if (size > least) {
            EXPECT_LT(size, full);
            EXPECT_LE(tip->textWidth(), tip->width() - 4) << "the whole hint within the gutters";
            // One size up widens a character by about a pixel at most. A gap as wide as the number
            // of characters would therefore mean that a larger size had fitted as well.
            EXPECT_GT(tip->textWidth(), tip->width() - 4 - c.hint.size()) << "no smaller than it must";
        } else {
            EXPECT_EQ(size, least);
        }
        // The smaller hint stays on the line of the typed text.
        EXPECT_NEAR(tip->y() + tip->textHeight() / 2, input(1)->y() + input(1)->textHeight() / 2, 1);
        EXPECT_EQ(tip->getTextFormat().size, size) << "the text shows in the size";
        stage().removeChild(*form);
    }
    // The last form has already left the stage; without the reset TearDown would remove it a
    // second time.
    form.reset();
}

TEST_F(PhListGridTest, AFormWithNoRowsOrNotYetShownGivesItsRecordsBackAsTheyAre)
{
    show(Value::array());
    EXPECT_EQ(stage().focus(), nullptr);
    EXPECT_EQ(form->data().length(), 0);
    // Taps where the first row would be, which an empty form has to bear.
    tapRow(0);
    stage().removeChild(*form);

    const Value records = login();
    form = platform::make<PhListGrid>(records);
    EXPECT_EQ(form->data(), records);
    // Reading the data back adds no key that the record did not have.
    EXPECT_FALSE(records.at(0).has(QStringLiteral("type")));
    EXPECT_EQ(records.at(0).get(QStringLiteral("content")).toString(), "");
    // This form was never on the stage, so TearDown must not find it.
    form.reset();
}

TEST_F(PhListGridTest, AMissingSymbolStopsTheForm)
{
    // Drops the skins that SetUp loaded, so the form's symbols cannot be found. The constructor
    // throws before anything is assigned, and form stays null for TearDown.
    pub::Skin::clearAll();
    EXPECT_THROW(platform::make<PhListGrid>(login()), platform::Error);
}

TEST_F(PhListGridTest, Screenshot)
{
    // Added before the form, so it lies underneath as the background.
    const auto paper = stage().addChild(platform::make<platform::Container>());
    paper->graphics().beginFill(0xF7F5F0);
    paper->graphics().drawRect(0, 0, 480, 800);
    paper->graphics().endFill();
    show(login());
    headless().typeText(QStringLiteral("alice"));
    tapRow(1);
    headless().typeText(QStringLiteral("s3cret"));
    tapRow(0);
    // Leaves the picture with an empty first row that shows its hint above a filled, masked second
    // row.
    form->clearItem(0);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("phlistgrid.png")));
    const QImage shot(
        QDir(platform::HeadlessStage::artifactsFolder()).filePath(QStringLiteral("phlistgrid.png")));
    ASSERT_EQ(shot.size(), QSize(480, 800));
    // The sampled point is 10 px below the form's top edge, which stands at 100.
    EXPECT_EQ(shot.pixel(240, 110), qRgb(0xFF, 0xFF, 0xFF)) << "the white card";
    stage().removeChild(*paper);
}

} // namespace
