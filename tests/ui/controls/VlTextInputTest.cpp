/*
 * Drives a text input through taps, typing and input-method events of the headless host, and
 * checks its text, hint, focus, change events and pixels. The hint is a second text field beside
 * the editable one, and it appears or goes in the update pass, so the tests step a frame between
 * changing the text and looking for it. Changes are counted on the input and on the stage, which
 * shows both that user edits are announced and that setting the text from code is not.
 */
#include "ui/controls/VlTextInput.h"

#include "LabelSkinDouble.h"
#include "platform/display/Keyboard.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"

#include <QImage>
#include <gtest/gtest.h>

using controltest::InputSkin;
using platform::Event;
using platform::make;
using platform::TextField;
using ui::VlTextInput;

namespace {

class VlTextInputTest : public HeadlessStageFixture
{
protected:
    // An input on the stage at (40, 100), sized as the phone's text input sizes it.
    std::shared_ptr<VlTextInput> input(double width = 200, double height = 40)
    {
        auto made = stage().addChild(make<VlTextInput>());
        made->setSkinID(QStringLiteral("undefined"));
        made->setX(40);
        made->setY(100);
        made->setWidth(width);
        made->setHeight(height);
        made->setHint(QStringLiteral("请输入标题"));
        frames(1);
        return made;
    }

    // Searches the direct children for a text field other than the editable one that carries the
    // hint's text. It judges by presence and text, and does not look at visibility or alpha.
    static bool showsHint(const VlTextInput& field)
    {
        const auto hint =
            std::find_if(field.children().begin(), field.children().end(), [&](const auto& child) {
                const auto* txt = dynamic_cast<const TextField*>(child.get());
                return txt && txt != &field.textField() && txt->text() == field.hint();
            });
        return hint != field.children().end();
    }

    // Counts "change" on the input and on the stage.
    void countChanges(VlTextInput& field)
    {
        connections.push_back(field.on(Event::CHANGE, [this](Event&) { ++changes; }));
        connections.push_back(stage().on(Event::CHANGE, [this](Event&) { ++changesAtStage; }));
    }

    int changes = 0;
    int changesAtStage = 0;
    // Holds the connections whose handlers write to the counters above. Declared after them, it is
    // destroyed before them.
    std::vector<platform::Connection> connections;
};

TEST_F(VlTextInputTest, TheHintShowsBelowTheFieldWhileTheTextIsEmpty)
{
    const auto field = input();
    ASSERT_TRUE(showsHint(*field));
    const auto& kids = field->children();
    // Gives the child's index, or the number of children when nothing matches. If the first child
    // were no text field, the cast would give null and the comparison below would fail instead of
    // passing by chance.
    const auto at = [&](const TextField* txt) {
        return std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == txt; }) -
               kids.begin();
    };
    EXPECT_LT(at(dynamic_cast<const TextField*>(kids[0].get())), at(&field->textField()));
    EXPECT_TRUE(field->textField().text().isEmpty());

    // From code: no "change", and the hint goes in the next pass.
    countChanges(*field);
    field->setText(QStringLiteral("周会"));
    EXPECT_TRUE(showsHint(*field));
    frames(1);
    EXPECT_FALSE(showsHint(*field));
    EXPECT_EQ(changes, 0);

    field->setText(QString());
    frames(1);
    EXPECT_TRUE(showsHint(*field));
    field->setHint(QStringLiteral("地点"));
    EXPECT_EQ(field->hint(), "地点");
}

TEST_F(VlTextInputTest, TypingSendsOneChangeAndTakesTheHintAway)
{
    const auto field = input();
    countChanges(*field);
    // The input covers x 40 to 240 and y 100 to 140, so the tap lands inside it.
    tap(60, 110);
    ASSERT_EQ(stage().focus(), &field->textField());

    headless().typeText(QStringLiteral("会"));
    EXPECT_EQ(field->text(), "会");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(changesAtStage, 1) << "heard once above the input too";
    frames(1);
    EXPECT_FALSE(showsHint(*field));

    // As the host hands a key to the focused field.
    field->textField().keyPress(platform::Keyboard::BACKSPACE, {});
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, 2);
    frames(1);
    EXPECT_TRUE(showsHint(*field));
}

TEST_F(VlTextInputTest, ChineseComesThroughTheInputMethod)
{
    const auto field = input();
    countChanges(*field);
    tap(60, 110);

    // While a composition shows, the hint does not stand under it.
    headless().preedit(QStringLiteral("ri"));
    EXPECT_EQ(field->text(), "");
    frames(1);
    EXPECT_FALSE(showsHint(*field));
    EXPECT_EQ(changes, 0);

    // Only commits count as changes: the first brings the count to 1, the composition after it
    // adds nothing, and the second commit makes it 2.
    headless().commit(QStringLiteral("日"));
    headless().preedit(QStringLiteral("cheng"));
    headless().commit(QStringLiteral("程"));
    EXPECT_EQ(field->text(), "日程");
    EXPECT_EQ(changes, 2);

    // A composition given up on an empty input brings the hint back.
    field->setText(QString());
    // The text is already empty here, so the composition alone has to keep the hint away in the
    // next pass.
    headless().preedit(QStringLiteral("hui"));
    frames(1);
    EXPECT_FALSE(showsHint(*field));
    // An empty preedit ends the composition without committing anything.
    headless().preedit(QString());
    frames(1);
    EXPECT_TRUE(showsHint(*field));
}

TEST_F(VlTextInputTest, APressAnywhereOnTheInputFocusesItsField)
{
    const auto field = stage().addChild(make<VlTextInput>());
    field->setSkin(std::make_shared<InputSkin>(300, 60, 10, 10, 10, 10));
    field->setY(100);
    frames(1);
    // Guards the premise of the next tap: if the field reached x 295, the tap would hit it
    // directly and prove nothing about the background.
    ASSERT_LT(field->textField().x() + field->textField().width(), 295);

    // On the background, right of the field.
    tap(295, 150);
    EXPECT_EQ(stage().focus(), &field->textField());
    // Focus is dropped first, or the second check would pass on the focus left by the first tap.
    stage().setFocus(nullptr);
    // The hint takes no press: it goes to the input.
    tap(20, 120);
    EXPECT_EQ(stage().focus(), &field->textField());
}

TEST_F(VlTextInputTest, ALongLineScrollsSoThatTheCaretStaysInTheBox)
{
    // Fourteen characters in a box 80 wide leave less than 6 pixels for each, so the line is
    // expected to overflow and scroll.
    const auto field = input(80, 30);
    tap(50, 110);
    const QString text = QStringLiteral("今天是农历三月初八宜出行会友");
    headless().typeText(text);
    frames(1);
    const TextField& txt = field->textField();
    EXPECT_EQ(field->text(), text);
    EXPECT_EQ(txt.numLines(), 1);
    EXPECT_GT(txt.scrollH(), 0);
    // The caret is compared with the range from 0 to the field's width, so its rectangle must
    // already have the scroll offset taken off.
    const QRectF caret = txt.caretRectangle();
    EXPECT_GE(caret.left(), 0);
    EXPECT_LE(caret.right(), txt.width());

    // The last characters are drawn inside the input's box, and nothing beyond it.
    const QImage& image = headless().image();
    // QRect's right() is left plus width minus one, here 119. The ink scan therefore covers x 103
    // to 118, and the scan outside the box x 121 to 158.
    const QRect box(40, 100, 80, 30);
    // A pixel counts as ink when its grey value is under 128, which relies on dark text over a
    // lighter ground.
    bool inkAtRight = false;
    for (int x = box.right() - 16; x < box.right(); ++x) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            inkAtRight = inkAtRight || qGray(image.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(inkAtRight);
    // Each pixel is compared with the one at x 159 in the same row, so the stage's colour need not
    // be known. The assertion ends the test at the first difference, which avoids a failure for
    // each stray pixel.
    for (int x = box.right() + 2; x < box.right() + 40; ++x) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            ASSERT_EQ(image.pixel(x, y), image.pixel(box.right() + 40, y)) << x << "," << y;
    }
}

TEST_F(VlTextInputTest, AnInputThatIsNotEditableTakesNoTyping)
{
    const auto field = input();
    EXPECT_TRUE(field->editable());
    EXPECT_TRUE(field->textField().selectable());
    field->setEditable(false);
    EXPECT_FALSE(field->editable());
    EXPECT_EQ(field->textField().type(), platform::TextFieldType::Dynamic);
    tap(60, 110);
    headless().typeText(QStringLiteral("会"));
    EXPECT_EQ(field->text(), "");
}

TEST_F(VlTextInputTest, TheSkinsHintStyleDressesTheHintAndTheSizeComesFromTheCaller)
{
    const auto field = stage().addChild(make<VlTextInput>());
    auto skin = std::make_shared<InputSkin>(300, 60, 6, 4, 6, 4);
    platform::TextFormat grey;
    grey.color = 0x8A8580;
    skin->hint = ui::TextStyle(grey);
    field->setHint(QStringLiteral("请输入"));
    // The hint text was set before the skin, so binding has to style a hint that was already
    // given.
    field->setSkin(skin);
    field->setWidth(240);
    field->setHeight(44);
    frames(1);

    const TextField* hint = nullptr;
    for (const auto& child : field->children()) {
        const auto* txt = dynamic_cast<const TextField*>(child.get());
        // The hint field has no accessor in use here, so it is found as the text field that is not
        // the editable one.
        if (txt && txt != &field->textField())
            hint = txt;
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getTextFormat().color, 0x8A8580u);
    EXPECT_EQ(hint->defaultTextFormat().color, 0x8A8580u);
    // The skin's insets of 6 left and 6 right come off the caller's 240, giving 228; the skin's
    // own width of 300 plays no part.
    EXPECT_EQ(field->textField().width(), 240 - 12);
    EXPECT_EQ(hint->width(), field->textField().width());
    EXPECT_EQ(hint->height(), field->textField().height());
    EXPECT_EQ(hint->x(), 6);
    EXPECT_EQ(hint->y(), field->textField().y());
    EXPECT_FALSE(hint->mouseEnabled());
    EXPECT_EQ(field->getChildAt(0), skin->bg()) << "the background at the bottom";
}

} // namespace
