/*
 * Drives text fields the way a user would and checks text, caret, selection, events and focus.
 * Edits enter by two routes: keyPress() takes a key code, its text and modifiers, while
 * inputMethod() takes a preedit string, a commit string and, if needed, a range to replace. Typed
 * and committed text is first offered in a cancellable text input event, then inserted, then
 * announced by a change event; a preedit is shown but stays out of text(). The field must be an
 * input field and usually has the focus first, which focusedInput() arranges. Later tests cover
 * focus, the soft keyboard, pointer presses and what the field reports to an input method.
 */
#include "TextFieldFixture.h"
#include "platform/core/ScopedConnection.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/text/TextEvent.h"

using namespace platform;
using texttest::TextFieldFixture;

namespace {

class TextFieldEditingTest : public TextFieldFixture
{
};

using Log = std::vector<std::string>;

TEST_F(TextFieldEditingTest, ChangeFollowsUserEditsOnly)
{
    // The listener is attached before the calls from code, so that an event sent by one of them
    // would show up in log.
    auto field = focusedInput();
    Log log;
    record(*field, {Event::CHANGE, TextEvent::TEXT_INPUT}, log);

    field->setText(QStringLiteral("代码"));
    field->appendText(QStringLiteral("写的"));
    field->replaceText(0, 1, QStringLiteral("程"));
    field->setTextFormat(TextFormat{.bold = true});
    EXPECT_TRUE(log.empty()) << "text from code sends nothing";

    field->setSelection(field->length(), field->length());
    // Key code 0 stands for a key that matters only for the text it brings.
    field->keyPress(0, QStringLiteral("字"));
    EXPECT_EQ(log, (Log{"textInput", "change"}));
    log.clear();
    // Deleting has no text to offer, so Backspace sends a change without a text input event. It
    // accounts for the single entry expected after these three calls.
    field->keyPress(Keyboard::BACKSPACE, {});
    field->keyPress(Keyboard::LEFT, {});
    field->inputMethod(QStringLiteral("ri"), {});
    EXPECT_EQ(log, (Log{"change"})) << "moves and preedits are not edits";
    log.clear();
    field->inputMethod({}, QStringLiteral("日"));
    EXPECT_EQ(log, (Log{"textInput", "change"}));
}

TEST_F(TextFieldEditingTest, ChangeBubblesToTheStage)
{
    auto field = focusedInput();
    int heard = 0;
    // The listener sits on the stage, yet the target is still the field that was edited, so one
    // listener can serve many fields.
    stage->on(Event::CHANGE, [&](Event& event) {
        EXPECT_EQ(event.target(), field.get());
        ++heard;
    });
    field->keyPress(0, QStringLiteral("a"));
    EXPECT_EQ(heard, 1);
}

TEST_F(TextFieldEditingTest, CancelledTextInputInsertsNothing)
{
    auto field = focusedInput(QStringLiteral("ab"));
    field->setSelection(1, 1);
    QString offered;
    // The event comes before the insertion and carries the text about to go in. Cancelling it must
    // leave text and caret alone and also suppress the change event, for a key press and for a
    // commit alike.
    field->on<TextEvent>(TextEvent::TEXT_INPUT, [&](TextEvent& event) {
        offered = event.text();
        if (event.text() == QStringLiteral("x"))
            event.preventDefault();
    });
    Log log;
    record(*field, {Event::CHANGE}, log);

    field->keyPress(0, QStringLiteral("x"));
    EXPECT_EQ(offered, QStringLiteral("x"));
    field->inputMethod({}, QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    EXPECT_EQ(field->caretIndex(), 1);
    EXPECT_TRUE(log.empty());

    // The same listener lets "y" through: it goes in at index 1, giving "ayb", and the caret moves
    // behind it to 2.
    field->keyPress(0, QStringLiteral("y"));
    EXPECT_EQ(field->text(), QStringLiteral("ayb"));
    EXPECT_EQ(field->caretIndex(), 2);
}

TEST_F(TextFieldEditingTest, PreeditShowsWithoutEnteringTheText)
{
    auto field = focusedInput(QStringLiteral("今天"));
    // Automatic sizing lets the line grow, so the extra width of the preedit can be measured.
    field->setAutoSize(AutoSize::Left);
    field->setSelection(1, 1);
    const double plainWidth = field->textWidth();
    std::vector<std::string> log;
    record(*field, {TextField::COMPOSITION_CHANGE, Event::CHANGE}, log);

    field->inputMethod(QStringLiteral("tian"), {});
    EXPECT_EQ(field->text(), QStringLiteral("今天"));
    EXPECT_EQ(field->preeditText(), QStringLiteral("tian"));
    EXPECT_GT(field->textWidth(), plainWidth) << "the preedit is laid out in the line";
    // The caret index counts characters of the real text, so the four letters of the preedit do
    // not move it.
    EXPECT_EQ(field->caretIndex(), 1);

    field->inputMethod({}, QStringLiteral("天"));
    EXPECT_EQ(field->text(), QStringLiteral("今天天"));
    EXPECT_TRUE(field->preeditText().isEmpty());
    EXPECT_EQ(field->caretIndex(), 2);
    // The first entry is the preedit appearing. The commit then sends the change before the
    // composition change that clears the preedit, so a change listener runs ahead of that last
    // notice.
    EXPECT_EQ(log, (std::vector<std::string>{"compositionChange", "change", "compositionChange"}));

    // A commit can replace text around the caret, as input methods correct words.
    field->inputMethod({}, QStringLiteral("明"), -2, 1);
    // The offset counts from the caret: 2 - 2 = 0, and a length of 1 takes out the first character
    // before the new one goes in.
    EXPECT_EQ(field->text(), QStringLiteral("明天天"));

    // Losing the focus drops an unfinished composition.
    field->inputMethod(QStringLiteral("zi"), {});
    // Cleared after the preedit is set, so what remains is what losing the focus sends. No change
    // event is expected, because the dropped letters never were part of the text.
    log.clear();
    stage->setFocus(nullptr);
    EXPECT_TRUE(field->preeditText().isEmpty());
    EXPECT_EQ(field->text(), QStringLiteral("明天天"));
    EXPECT_EQ(log, (std::vector<std::string>{"compositionChange"}));
}

TEST_F(TextFieldEditingTest, DynamicFieldsTakeNoEdits)
{
    auto field = addField();
    field->setText(QStringLiteral("静态"));
    // The field does get the focus, so it is its type that turns the edits away and not a lack of
    // focus.
    stage->setFocus(field.get());
    EXPECT_FALSE(field->keyPress(0, QStringLiteral("a")));
    field->inputMethod(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(field->text(), QStringLiteral("静态"));
    EXPECT_TRUE(field->preeditText().isEmpty());
}

TEST_F(TextFieldEditingTest, PasswordShowsMasksAndKeepsTheText)
{
    auto field = focusedInput();
    field->setDisplayAsPassword(true);
    field->keyPress(0, QStringLiteral("秘"));
    field->inputMethod({}, QStringLiteral("ab1"));
    EXPECT_EQ(field->text(), QStringLiteral("秘ab1"));
    EXPECT_EQ(field->displayedText(), QStringLiteral("****"));
    // The input method is given the masks as well, since the surrounding text would otherwise
    // carry the password out of the field. There is one mask per character, which keeps caret
    // positions valid for both strings.
    EXPECT_EQ(field->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("****"));
    EXPECT_TRUE(
        Qt::InputMethodHints(field->inputMethodQuery(Qt::ImHints).toInt()).testFlag(Qt::ImhHiddenText));

    // Every mask is as wide as the next, whatever it hides.
    auto other = addField();
    other->setDisplayAsPassword(true);
    // Four narrow letters against a wide character and three others: equal widths show that the
    // layout measures the masks and gives no hint of the text.
    other->setText(QStringLiteral("iiii"));
    EXPECT_DOUBLE_EQ(other->textWidth(), field->textWidth());
}

TEST_F(TextFieldEditingTest, UserInputStopsAtMaxCharsAndRestrict)
{
    struct Case
    {
        const char* name;
        // 0 means no limit.
        int maxChars;
        // No value accepts any character, while an empty string accepts none, so the two must be
        // kept apart.
        std::optional<QString> restrict;
        QString typed;
        QString expected;
    };
    // Each case starts with "ab" and commits the typed string at its end. With a limit of 4 there
    // is room for two more, so "xyz" is cut to "xy". In a restriction, "^" switches to excluding
    // what follows: "a-z^q" lets "p" and "r" through but not "q". An escaped "^" is an ordinary
    // character. The "ab" already there stays even where the restriction would refuse it.
    const std::vector<Case> cases = {
        {"max chars cuts the commit", 4, std::nullopt, QStringLiteral("xyz"), QStringLiteral("abxy")},
        {"max chars full", 2, std::nullopt, QStringLiteral("x"), QStringLiteral("ab")},
        {"digits", 0, QStringLiteral("0-9"), QStringLiteral("1a2"), QStringLiteral("ab12")},
        {"all but digits", 0, QStringLiteral("^0-9"), QStringLiteral("1日2"), QStringLiteral("ab日")},
        {"escaped caret and ranges", 0, QStringLiteral("a-c\\^"), QStringLiteral("b^dz"),
         QStringLiteral("abb^")},
        {"exclusion inside a range", 0, QStringLiteral("a-z^q"), QStringLiteral("pqr"),
         QStringLiteral("abpr")},
        {"empty accepts nothing", 0, QString(), QStringLiteral("x"), QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = focusedInput(QStringLiteral("ab"));
        field->setMaxChars(c.maxChars);
        field->setRestrict(c.restrict);
        field->setSelection(2, 2);
        field->inputMethod({}, c.typed);
        EXPECT_EQ(field->text(), c.expected);
        // Removed so that the field of one case is not left on the stage for the next.
        stage->removeChild(*field);
    }

    // Code may go past the limit.
    auto field = focusedInput();
    field->setMaxChars(2);
    field->setText(QStringLiteral("abcdef"));
    EXPECT_EQ(field->length(), 6);
    // Typing over a selection makes room.
    field->setMaxChars(6);
    // The text is full at 6 characters. Replacing two of them leaves 4, so two of the three new
    // ones fit and "Z" is dropped.
    field->setSelection(0, 2);
    field->inputMethod({}, QStringLiteral("XYZ"));
    EXPECT_EQ(field->text(), QStringLiteral("XYcdef"));
}

TEST_F(TextFieldEditingTest, EditingKeys)
{
    struct Case
    {
        const char* name;
        int selectionBegin;
        int selectionEnd;
        quint32 key;
        Qt::KeyboardModifiers modifiers;
        QString expectedText;
        int expectedBegin;
        int expectedEnd;
    };
    // The line break is character 2, so the first line ends at index 2, the second begins at 3,
    // and the text ends at 5.
    const QString text = QStringLiteral("日历\n笔记");
    // An arrow without Shift collapses a selection to its edge and does not step further: Left on
    // 1 to 4 gives 1, not 0. With Shift the other end stays, so Left from 2 selects 1 to 2.
    const std::vector<Case> cases = {
        {"backspace", 2, 2, Keyboard::BACKSPACE, {}, QStringLiteral("日\n笔记"), 1, 1},
        {"backspace joins lines", 3, 3, Keyboard::BACKSPACE, {}, QStringLiteral("日历笔记"), 2, 2},
        {"backspace at the start", 0, 0, Keyboard::BACKSPACE, {}, text, 0, 0},
        {"backspace deletes the selection", 1, 4, Keyboard::BACKSPACE, {}, QStringLiteral("日记"), 1, 1},
        {"delete", 0, 0, Keyboard::DELETE, {}, QStringLiteral("历\n笔记"), 0, 0},
        {"delete at the end", 5, 5, Keyboard::DELETE, {}, text, 5, 5},
        {"left", 4, 4, Keyboard::LEFT, {}, text, 3, 3},
        {"left over the line break", 3, 3, Keyboard::LEFT, {}, text, 2, 2},
        {"left collapses a selection", 1, 4, Keyboard::LEFT, {}, text, 1, 1},
        {"shift left extends", 2, 2, Keyboard::LEFT, Qt::ShiftModifier, text, 1, 2},
        {"right", 2, 2, Keyboard::RIGHT, {}, text, 3, 3},
        {"right at the end", 5, 5, Keyboard::RIGHT, {}, text, 5, 5},
        {"home goes to the line start", 4, 4, Keyboard::HOME, {}, text, 3, 3},
        {"end goes to the line end", 0, 0, Keyboard::END, {}, text, 2, 2},
        {"shift end", 3, 3, Keyboard::END, Qt::ShiftModifier, text, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = focusedInput(text);
        field->setMultiline(true);
        field->setSelection(c.selectionBegin, c.selectionEnd);
        // The key counts as handled even when it has nothing to do, as with Backspace at the start
        // or Right at the end.
        EXPECT_TRUE(field->keyPress(c.key, {}, c.modifiers));
        EXPECT_EQ(field->text(), c.expectedText);
        EXPECT_EQ(field->selectionBeginIndex(), c.expectedBegin);
        EXPECT_EQ(field->selectionEndIndex(), c.expectedEnd);
        stage->removeChild(*field);
    }
}

TEST_F(TextFieldEditingTest, EnterBreaksLinesOnlyInMultilineFields)
{
    auto field = focusedInput(QStringLiteral("一二"));
    field->setSelection(1, 1);
    // A field with a single line refuses Enter and reports the key as not handled, so the caller
    // can tell that nothing was typed.
    EXPECT_FALSE(field->keyPress(Keyboard::ENTER, QStringLiteral("\r")));
    // A line break inside a commit is dropped on its own; the characters around it still go in.
    field->inputMethod({}, QStringLiteral("甲\n乙"));
    EXPECT_EQ(field->text(), QStringLiteral("一甲乙二"));
    EXPECT_EQ(field->numLines(), 1);

    field->setMultiline(true);
    EXPECT_TRUE(field->keyPress(Keyboard::ENTER, QStringLiteral("\r")));
    // The key brings "\r" but the text stores "\n". The caret was at 3 after the commit and now
    // stands at 4, at the start of the new line.
    EXPECT_EQ(field->text(), QStringLiteral("一甲乙\n二"));
    EXPECT_EQ(field->numLines(), 2);
    EXPECT_EQ(field->caretIndex(), 4);
}

TEST_F(TextFieldEditingTest, ControlKeysAndUnprintableTextAreNotTyped)
{
    auto field = focusedInput(QStringLiteral("a"));
    // The key brings a printable "c", so it is the Control modifier that keeps it out. Tab and
    // Escape bring control characters, which are refused without any modifier.
    EXPECT_FALSE(field->keyPress(0, QStringLiteral("c"), Qt::ControlModifier));
    EXPECT_FALSE(field->keyPress(Keyboard::TAB, QStringLiteral("\t")));
    EXPECT_FALSE(field->keyPress(Keyboard::ESCAPE, QString(QChar(0x1B))));
    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(TextFieldEditingTest, FocusEventsAndTheSoftKeyboard)
{
    auto input = addField(0, 0, TextFieldType::Input);
    auto label = addField(0, 200);
    Log log;
    record(*input, {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT}, log);
    std::vector<std::pair<std::string, DisplayObject*>> keyboard;
    for (const QString& type : {TextField::SOFT_KEYBOARD_ACTIVATE, TextField::SOFT_KEYBOARD_DEACTIVATE}) {
        // The type is captured by value because the list it comes from is gone once the loop ends,
        // while the listener runs later.
        stage->on(type, [&keyboard, type](Event& event) {
            keyboard.emplace_back(type.toStdString(), static_cast<DisplayObject*>(event.target()));
        });
    }

    stage->setFocus(input.get());
    // Moving on to the label must put the keyboard away, although something still has the focus.
    stage->setFocus(label.get());
    stage->setFocus(input.get());
    stage->setFocus(nullptr);
    EXPECT_EQ(log, (Log{"focusIn", "focusOut", "focusIn", "focusOut"}));
    using Entry = std::pair<std::string, DisplayObject*>;
    EXPECT_EQ(keyboard, (std::vector<Entry>{{"softKeyboardActivate", input.get()},
                                            {"softKeyboardDeactivate", input.get()},
                                            {"softKeyboardActivate", input.get()},
                                            {"softKeyboardDeactivate", input.get()}}))
        << "only the input field asks for the keyboard";
}

TEST_F(TextFieldEditingTest, APressFocusesAndPlacesTheCaret)
{
    auto field = addField(100, 100, TextFieldType::Input);
    field->setWidth(200);
    field->setText(QStringLiteral("日历笔记"));
    const double charWidth = field->textWidth() / 4;
    // The text starts 2 units inside the field and its four characters are equally wide. One unit
    // past the second character is still nearest to the boundary at index 2.
    const QPointF afterTwo = field->localToGlobal(QPointF(2 + 2 * charWidth + 1, 10));

    stage->pointerDown(afterTwo);
    stage->pointerUp(afterTwo);
    EXPECT_EQ(stage->focus(), field.get());
    EXPECT_EQ(field->caretIndex(), 2);

    // Past the end of the text and below the line: the end.
    stage->pointerDown(field->localToGlobal(QPointF(190, 90)));
    EXPECT_EQ(field->caretIndex(), 4);

    // Hit by its bounds, also where there is no text.
    EXPECT_EQ(stage->pointerTarget(field->localToGlobal(QPointF(190, 90))).get(), field.get());

    // A dynamic field that is selectable takes a caret position for its selection; one that is not
    // keeps its selection.
    auto label = addField(0, 300);
    label->setText(QStringLiteral("日历笔记"));
    stage->pointerDown(label->localToGlobal(QPointF(2 + 2 * charWidth + 1, 10)));
    EXPECT_EQ(stage->focus(), label.get());
    EXPECT_EQ(label->caretIndex(), 2);
    label->setSelectable(false);
    // This press is at the start of the text and would put the caret at 0 if the field still took
    // it, so an index of 2 shows that it was ignored.
    stage->pointerDown(label->localToGlobal(QPointF(2, 10)));
    EXPECT_EQ(label->caretIndex(), 2);
}

// A field handles focus and presses before the listeners others put on it, however early they came;
// one nobody listens to handles them all the same.
TEST_F(TextFieldEditingTest, TheFieldHandlesFocusAndPressesBeforeItsListeners)
{
    struct Case
    {
        TextFieldType type;
        bool selectable;
        // What the listeners log, in order. The number is the caret index read while the mouse
        // down listener runs: 2 means that the field had already moved its caret, 0 that it takes
        // no caret from a press. The input field is not selectable here and moves it all the same.
        Log heard;
    };
    const Case cases[] = {
        {TextFieldType::Input, false, {"keyboard", "focusIn", "mouseDown at 2"}},
        {TextFieldType::Dynamic, true, {"focusIn", "mouseDown at 2"}},
        {TextFieldType::Dynamic, false, {"focusIn", "mouseDown at 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard.back());
        Log log;
        // Declared after log and bound to this round, so the stage does not keep a listener that
        // writes to a log already destroyed.
        const ScopedConnection keyboard =
            stage->on(TextField::SOFT_KEYBOARD_ACTIVATE, [&](Event&) { log.push_back("keyboard"); });
        const auto made = [&](double y) {
            auto field = addField(0, y, c.type);
            field->setSelectable(c.selectable);
            field->setWidth(200);
            field->setText(QStringLiteral("日历笔记"));
            return field;
        };
        const auto heard = made(0);
        heard->on(FocusEvent::FOCUS_IN, [&](Event&) { log.push_back("focusIn"); });
        // The field is captured by reference. A shared pointer held by its own listener would keep
        // the field alive.
        heard->on(Event::MOUSE_DOWN,
                  [&](Event&) { log.push_back("mouseDown at " + std::to_string(heard->caretIndex())); });
        const QPointF afterTwo(2 + heard->textWidth() / 2 + 1, 10);
        stage->pointerDown(heard->localToGlobal(afterTwo));
        stage->pointerUp(heard->localToGlobal(afterTwo));
        EXPECT_EQ(log, c.heard);

        log.clear();
        const auto alone = made(100);
        // Clears the flags set while the field was built and filled, so the content flag checked
        // below can only come from the focus.
        stage->clearDirtyTree();
        stage->setFocus(alone.get());
        EXPECT_EQ(!log.empty(), c.type == TextFieldType::Input) << "the keyboard comes for input only";
        EXPECT_TRUE(alone->dirtyFlags().testFlag(DirtyFlag::Content)) << "repainted with the focus";
        stage->pointerDown(alone->localToGlobal(afterTwo));
        EXPECT_EQ(alone->caretIndex(), c.heard.back() == "mouseDown at 2" ? 2 : 0);
        stage->pointerUp(alone->localToGlobal(afterTwo));
        // The focus is given up before the fields leave the stage, so the next round begins with
        // nothing focused.
        stage->setFocus(nullptr);
        stage->removeChild(*heard);
        stage->removeChild(*alone);
    }
}

TEST_F(TextFieldEditingTest, CursorRectangleIsInStageCoordinates)
{
    auto holder = stage->addChild(make<Container>());
    holder->setX(50);
    holder->setY(70);
    auto field = holder->addChild(make<TextField>());
    field->setType(TextFieldType::Input);
    field->setX(10);
    field->setText(QStringLiteral("日历"));
    stage->setFocus(field.get());
    field->setSelection(0, 0);

    const QRectF atStart = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    // The offsets of holder and field and the inset of the text add up: 50 + 10 + 2 = 62 across
    // and 70 + 2 = 72 down. A value local to the field would be 2.
    EXPECT_NEAR(atStart.left(), 50 + 10 + 2, 0.5);
    EXPECT_NEAR(atStart.top(), 70 + 2, 0.5);
    EXPECT_GT(atStart.height(), 10);

    field->setSelection(2, 2);
    const QRectF atEnd = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    EXPECT_NEAR(atEnd.left(), atStart.left() + field->textWidth(), 0.5);
    EXPECT_EQ(field->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    EXPECT_TRUE(field->inputMethodQuery(Qt::ImEnabled).toBool());

    // During composition the caret stands behind the preedit string.
    field->inputMethod(QStringLiteral("ri"), {});
    EXPECT_GT(field->inputMethodQuery(Qt::ImCursorRectangle).toRectF().left(), atEnd.left() + 5);
}

TEST_F(TextFieldEditingTest, AListenerThatRemovesTheFieldEndsTheEditSafely)
{
    auto field = focusedInput();
    std::weak_ptr<TextField> watch = field;
    // The end index is inclusive, hence the minus one. The listener captures the fixture and not
    // the field, since a reference to the field held by its own listener would stop it from being
    // destroyed.
    field->on(TextEvent::TEXT_INPUT, [this](Event&) { stage->removeChildren(0, stage->numChildren() - 1); });
    TextField* raw = field.get();
    // Once this pointer is dropped, the stage keeps the field alive, so raw is valid when the call
    // begins. The listener then removes the field in the middle of keyPress(), which has to hold
    // on to it until it returns; afterwards no owner may be left.
    field.reset();
    raw->keyPress(0, QStringLiteral("a"));
    EXPECT_TRUE(watch.expired());
}

} // namespace
