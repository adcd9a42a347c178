#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/text/CharacterRestriction.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextFieldLayout.h"
#include "platform/text/TextFormatRuns.h"

#include <QRectF>
#include <QString>
#include <QVariant>
#include <QtCore/qnamespace.h>
#include <memory>
#include <optional>

namespace platform {

class FocusEvent;
class MouseEvent;

enum class TextFieldType { Dynamic, Input };
// With a size that follows the text: which edge stays put. Only the height follows a wrapping field.
enum class AutoSize { None, Left, Center, Right };

// The runtime's text field: a box of a stored size (width and height resize it, they do not scale it)
// with a 2-pixel gutter inside each edge, showing text in runs of formats.
//
// Text set from code takes defaultTextFormat and never sends "change"; setTextFormat formats the text
// that is there. What the user types or an input method commits arrives through keyPress() and
// inputMethod() (called by the host): "textInput" (cancelable) before each insertion, "change" after
// every edit. The text is laid out lazily, when metrics, hit tests or painting ask for it.
//
// Focus is the stage's: a press on the field focuses it and puts the caret under the pointer. An
// input field gaining focus sends SOFT_KEYBOARD_ACTIVATE (bubbling) so that the host shows the
// keyboard, and SOFT_KEYBOARD_DEACTIVATE when it loses it. COMPOSITION_CHANGE follows every change of
// the preedit string, which shows in the field without being part of its text.
class TextField : public DisplayObject
{
public:
    static inline const QString SOFT_KEYBOARD_ACTIVATE = QStringLiteral("softKeyboardActivate");
    static inline const QString SOFT_KEYBOARD_DEACTIVATE = QStringLiteral("softKeyboardDeactivate");
    static inline const QString COMPOSITION_CHANGE = QStringLiteral("compositionChange");

    TextField();
    ~TextField() override;

    DisplayKind kind() const override { return DisplayKind::TextField; }
    void accept(DisplayVisitor& visitor) override;
    bool isInteractive() const override { return true; }
    // The box, gutters included.
    QRectF contentBounds() const override { return QRectF(0, 0, m_width, m_height); }

    double width() const override { return m_width; }
    void setWidth(double width) override;
    double height() const override { return m_height; }
    void setHeight(double height) override;

    TextFieldType type() const { return m_type; }
    void setType(TextFieldType type);
    // Shows one "*" per code unit; text() keeps the real text.
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool password);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    // Whether the user can enter line breaks (Enter; committed text keeps its line breaks).
    bool multiline() const { return m_multiline; }
    void setMultiline(bool multiline) { m_multiline = multiline; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap);
    AutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(AutoSize autoSize);
    // The most characters the user can bring the text to; 0 for no limit. Code may set more.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int maxChars) { m_maxChars = qMax(0, maxChars); }
    // The characters the user may enter (see CharacterRestriction); none for any.
    const std::optional<QString>& restrict() const { return m_restrict; }
    void setRestrict(const std::optional<QString>& restrict);

    bool border() const { return m_border; }
    void setBorder(bool border);
    quint32 borderColor() const { return m_borderColor; }
    void setBorderColor(quint32 color);
    bool background() const { return m_background; }
    void setBackground(bool background);
    quint32 backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(quint32 color);

    const QString& text() const { return m_text; }
    // The whole text, in defaultTextFormat.
    void setText(const QString& text);
    void appendText(const QString& text);
    // [begin, end) replaced by text in defaultTextFormat.
    void replaceText(int begin, int end, const QString& text);
    int length() const { return int(m_text.size()); }
    // The text as drawn: masked in a password field.
    QString displayedText() const;
    QString getLineText(int lineIndex) const;

    int selectionBeginIndex() const { return qMin(m_anchor, m_caret); }
    int selectionEndIndex() const { return qMax(m_anchor, m_caret); }
    int caretIndex() const { return m_caret; }
    // The caret goes to end.
    void setSelection(int begin, int end);

    // The extent of the text without the gutters.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The first line shown, from 1.
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    // How many pixels a line wider than the box is scrolled to the left; the caret of an edit is
    // kept in view.
    double scrollH() const;
    void setScrollH(double pixels);
    double maxScrollH() const;

    // Complete: every field set. Setting it changes the fields the format sets; the text there keeps
    // its formats.
    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // Over [begin, end): begin -1 for the whole text, end -1 for the one character at begin. Align,
    // leading, margins and indents apply to the whole paragraphs the range touches.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields that hold one value over the range (as setTextFormat's); the others unset.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;

    // Editing, for the host. keyCode is a Keyboard value; text the characters the key types. Handles
    // Backspace, Delete, Left, Right, Home, End (Shift extends the selection), Enter (a line break in a
    // multiline field) and printable text. Returns whether the key did something to the field.
    bool keyPress(quint32 keyCode, const QString& text, Qt::KeyboardModifiers modifiers = {});
    // An input method's event: first the commit string replaces the replacement range (relative to the
    // caret; the selection when the range is empty), then the preedit string shows at the caret,
    // underlined, outside text().
    void inputMethod(const QString& preeditText, const QString& commitText, int replacementStart = 0,
                     int replacementLength = 0);
    const QString& preeditText() const { return m_preedit; }
    // What the host answers the input method; the cursor rectangle is in stage coordinates.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;

    // The caret index nearest to a local point.
    int indexAtPoint(const QPointF& local) const;
    // The caret in local coordinates, scrolling included.
    QRectF caretRectangle() const;

    // For the painter.
    const TextFieldLayout& layout() const;
    // The same, shared: a holder keeps it from being aligned anew in place, so it stands for the
    // field's text pixels while held.
    std::shared_ptr<const TextFieldLayout> sharedLayout() const;
    // How far the text is scrolled left (x) and up (y).
    QPointF scrollOffset() const;

protected:
    void listenerAdding(const QString& type) override;
    void propagate(Event& event) override;

private:
    enum class Selection { Collapse, Extend };

    // Lays the text out again (now, if the size follows it) and marks the field for painting.
    void textChanged();
    void applyAutoSize();
    // The range that setTextFormat and getTextFormat mean.
    std::pair<int, int> formatRange(int begin, int end) const;
    int paragraphStart(int index) const;
    int paragraphEnd(int index) const;
    // Text from code or from the user: in defaultTextFormat, keeping the paragraph's alignment and
    // indents unless it replaces everything.
    void replaceRange(int begin, int end, const QString& text);
    void userInsert(QString text, int begin, int end);
    void userDelete(int begin, int end);
    void setPreedit(const QString& preedit);
    void moveCaret(int index, Selection selection);
    void selectionChanged();
    void scrollToCaret();
    bool focused() const;
    // What the layout is made from.
    TextFieldLayout::Source layoutSource() const;

    // Adds the field's own listeners, once, on the first listener or event of a type they hear: before
    // anyone else's and before such an event reaches it, so that they run as if added when it was made.
    void listenFor(const QString& type);
    void onFocusIn(FocusEvent& event);
    void onFocusOut(FocusEvent& event);
    void onMouseDown(MouseEvent& event);

    double m_width = 100;
    double m_height = 100;
    TextFieldType m_type = TextFieldType::Dynamic;
    bool m_password = false;
    bool m_selectable = true;
    bool m_multiline = false;
    bool m_wordWrap = false;
    AutoSize m_autoSize = AutoSize::None;
    int m_maxChars = 0;
    std::optional<QString> m_restrict;
    std::optional<CharacterRestriction> m_restriction;
    bool m_border = false;
    quint32 m_borderColor = 0x000000;
    bool m_background = false;
    quint32 m_backgroundColor = 0xFFFFFF;

    QString m_text;
    TextFormatRuns m_formats;
    TextFormat m_defaultFormat;
    int m_anchor = 0;
    int m_caret = 0;
    QString m_preedit;
    int m_scrollV = 1;
    double m_scrollH = 0;

    mutable std::shared_ptr<const TextFieldLayout> m_layout;
    bool m_listening = false;
};

} // namespace platform
