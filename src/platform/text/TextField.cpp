/*
 * Keeps a text with its format runs, selection, preedit string and scroll position, and derives a
 * cached layout from them on demand. Text edits from code and from the user meet in
 * replaceRange(), which moves text, formats and selection together and then has textChanged() drop
 * the layout. User edits come from keyPress() and inputMethod() through userInsert() or
 * userDelete(), which also place the caret and send events. Scroll positions are stored as set and
 * fitted to the current text and box when read.
 */
#include "platform/text/TextField.h"

#include "platform/display/DisplayVisitor.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextEvent.h"
#include "platform/text/TextFieldLayout.h"
#include "platform/text/TextLayoutCache.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Both gutters of one axis together: what the box measures beyond the room for text.
constexpr double kGutters = 2 * TextFieldLayout::GUTTER;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

TextField::TextField() : m_defaultFormat(TextFormat::defaults()) {}

TextField::~TextField() = default;

// A month shows hundreds of labels that never hear an event; they are spared the listeners.
void TextField::listenFor(const QString& type)
{
    if (m_listening ||
        (type != FocusEvent::FOCUS_IN && type != FocusEvent::FOCUS_OUT && type != Event::MOUSE_DOWN))
        return;
    // Set before the calls below, so that an addEventListener() that reports to listenerAdding()
    // finds the work done and does not start it again.
    m_listening = true;
    addEventListener(FocusEvent::FOCUS_IN, this, &TextField::onFocusIn);
    addEventListener(FocusEvent::FOCUS_OUT, this, &TextField::onFocusOut);
    addEventListener(Event::MOUSE_DOWN, this, &TextField::onMouseDown);
}

void TextField::listenerAdding(const QString& type)
{
    listenFor(type);
}

void TextField::propagate(Event& event)
{
    // Comes before the base class delivers the event, so that a field nobody listens to still
    // reacts to its first press or focus change.
    listenFor(event.type());
    DisplayObject::propagate(event);
}

void TextField::accept(DisplayVisitor& visitor)
{
    visitor.visit(*this);
}

void TextField::setWidth(double width)
{
    // NaN is refused up front because std::max(0.0, NaN) yields 0 and would collapse the box. A
    // negative width counts as 0.
    if (std::isnan(width) || std::max(0.0, width) == m_width)
        return;
    m_width = std::max(0.0, width);
    textChanged();
}

void TextField::setHeight(double height)
{
    if (std::isnan(height) || std::max(0.0, height) == m_height)
        return;
    // The layout does not depend on the height, so the cached one stays valid. With auto size on,
    // the height that was just set gives way to the text's again.
    m_height = std::max(0.0, height);
    markDirty(DirtyFlag::Content);
    applyAutoSize();
}

void TextField::setType(TextFieldType type)
{
    if (type == m_type)
        return;
    m_type = type;
    markDirty(DirtyFlag::Content);
}

void TextField::setDisplayAsPassword(bool password)
{
    if (password == m_password)
        return;
    m_password = password;
    textChanged();
}

void TextField::setSelectable(bool selectable)
{
    if (selectable == m_selectable)
        return;
    m_selectable = selectable;
    markDirty(DirtyFlag::Content);
}

void TextField::setWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    textChanged();
}

void TextField::setAutoSize(AutoSize autoSize)
{
    if (autoSize == m_autoSize)
        return;
    // Switching to None keeps the size that was last computed.
    m_autoSize = autoSize;
    applyAutoSize();
}

void TextField::setRestrict(const std::optional<QString>& restrict)
{
    // The parsed form has to follow the pattern. No pattern means no filter at all, while an empty
    // pattern builds a filter that lets nothing through.
    m_restrict = restrict;
    m_restriction.reset();
    if (restrict)
        m_restriction.emplace(*restrict);
}

void TextField::setBorder(bool border)
{
    if (border == m_border)
        return;
    m_border = border;
    markDirty(DirtyFlag::Content);
}

void TextField::setBorderColor(quint32 color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    markDirty(DirtyFlag::Content);
}

void TextField::setBackground(bool background)
{
    if (background == m_background)
        return;
    m_background = background;
    markDirty(DirtyFlag::Content);
}

void TextField::setBackgroundColor(quint32 color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    markDirty(DirtyFlag::Content);
}

QString TextField::displayedText() const
{
    if (!m_password)
        return m_text;
    // Masking keeps the length and the line breaks, so caret positions, format runs and paragraphs
    // of the real text fit the masked one too.
    QString masked = m_text;
    for (QChar& c : masked) {
        if (!isLineBreak(c))
            c = u'*';
    }
    return masked;
}

TextFieldLayout::Source TextField::layoutSource() const
{
    return TextFieldLayout::Source{
        .text = displayedText(),
        .formats = m_formats,
        .emptyFormat = m_defaultFormat,
        .wrapWidth = m_wordWrap ? std::optional<double>(m_width - kGutters) : std::nullopt,
        .preeditPosition = m_caret,
        .preedit = m_preedit,
    };
}

const TextFieldLayout& TextField::layout() const
{
    // Filled here and emptied by textChanged(). Callers must not keep the returned reference
    // across a change, since the field then gives up its share of the object.
    if (!m_layout)
        m_layout = TextLayoutCache::laidOut(layoutSource(), m_width);
    return *m_layout;
}

std::shared_ptr<const TextFieldLayout> TextField::sharedLayout() const
{
    // Called for its effect: it fills m_layout if a change has emptied it.
    layout();
    return m_layout;
}

void TextField::textChanged()
{
    // Has to go first: applyAutoSize() measures through layout() and would otherwise size the
    // field by the old text.
    m_layout.reset();
    markDirty(DirtyFlag::Content);
    applyAutoSize();
}

void TextField::applyAutoSize()
{
    if (m_autoSize == AutoSize::None)
        return;
    const TextFieldLayout& laidOut = layout();
    const double height = laidOut.textHeight() + kGutters;
    const double width = m_wordWrap ? m_width : laidOut.textWidth() + kGutters;
    if (width == m_width && height == m_height)
        return;
    // The shift moves x so that the right edge or the center stays in place. When a box 100 wide
    // shrinks to 60, Right moves it by 40 and Center by 20. A wrapping field keeps its width, so
    // its shift is 0.
    double shift = 0;
    if (m_autoSize == AutoSize::Center)
        shift = (m_width - width) / 2;
    else if (m_autoSize == AutoSize::Right)
        shift = m_width - width;
    m_width = width;
    m_height = height;
    // Alignment depends on the width, so the layout must follow the new one. laidOut may refer to
    // the replaced object and must not be used from here on.
    m_layout = TextLayoutCache::realigned(m_layout, layoutSource(), width);
    markDirty(DirtyFlag::Content);
    setX(x() + shift);
}

double TextField::textWidth() const
{
    return layout().textWidth();
}

double TextField::textHeight() const
{
    return layout().textHeight();
}

int TextField::numLines() const
{
    return layout().numLines();
}

QString TextField::getLineText(int lineIndex) const
{
    if (lineIndex < 0 || lineIndex >= numLines())
        return {};
    const TextFieldLayout::Line& line = layout().line(lineIndex);
    // Cut from the stored text, not the masked one.
    return m_text.mid(line.start, line.end - line.start);
}

int TextField::maxScrollV() const
{
    const TextFieldLayout& laidOut = layout();
    // Relies on the layout having at least one line, even for an empty text.
    const TextFieldLayout::Line& last = laidOut.line(laidOut.numLines() - 1);
    const double bottom = last.top + last.height;
    // Looks for the first line from which the rest fits. Ten lines of 12 pixels in a box 40 high
    // leave 36 for text, so the last three fit and the result is 8. If even the last line is too
    // tall, that line is the result.
    for (int i = 0; i < laidOut.numLines(); ++i) {
        if (bottom - laidOut.line(i).top <= m_height - kGutters)
            return i + 1;
    }
    return laidOut.numLines();
}

int TextField::scrollV() const
{
    // The text may have shrunk or the box grown since the value was stored, so it is fitted on
    // each read instead of on each such change.
    return std::clamp(m_scrollV, 1, maxScrollV());
}

void TextField::setScrollV(int line)
{
    line = std::clamp(line, 1, maxScrollV());
    if (line == scrollV())
        return;
    m_scrollV = line;
    markDirty(DirtyFlag::Content);
}

double TextField::maxScrollH() const
{
    return std::max(0.0, textWidth() - (m_width - kGutters));
}

double TextField::scrollH() const
{
    return std::clamp(m_scrollH, 0.0, maxScrollH());
}

void TextField::setScrollH(double pixels)
{
    if (std::isnan(pixels))
        return;
    pixels = std::clamp(pixels, 0.0, maxScrollH());
    if (pixels == scrollH())
        return;
    m_scrollH = pixels;
    markDirty(DirtyFlag::Content);
}

QPointF TextField::scrollOffset() const
{
    const TextFieldLayout& laidOut = layout();
    // Measured from the top of the first line, so that the offset is 0 at scrollV 1 wherever the
    // layout puts that line.
    return QPointF(scrollH(), laidOut.line(scrollV() - 1).top - laidOut.line(0).top);
}

void TextField::scrollToCaret()
{
    const TextFieldLayout& laidOut = layout();
    const int caretLine = laidOut.lineOf(m_caret);
    const auto bottom = [&](int i) { return laidOut.line(i).top + laidOut.line(i).height; };
    // Scrolls no further than needed: up to the caret's line if that is above the view, else down
    // until its bottom fits. With 12 pixel lines in a box 40 high shown from the top, a caret in
    // the fifth line makes the third line the first one shown. The loop stops at the caret's line
    // even if that is taller than the box.
    int first = std::min(scrollV() - 1, caretLine);
    while (first < caretLine && bottom(caretLine) - laidOut.line(first).top > m_height - kGutters)
        ++first;
    setScrollV(first + 1);
    // Across: the caret between the left and the right gutter.
    const double caret = laidOut.caretRect(m_caret).left();
    const double shown = scrollH();
    // With a box 100 wide, no scroll and the caret at 150, the scroll becomes 52 and the caret
    // shows at 98, as far as maxScrollH() allows.
    if (caret - shown < TextFieldLayout::GUTTER)
        setScrollH(caret - TextFieldLayout::GUTTER);
    else if (caret - shown > m_width - TextFieldLayout::GUTTER)
        setScrollH(caret - (m_width - TextFieldLayout::GUTTER));
}

int TextField::paragraphStart(int index) const
{
    // An index just behind a line break is already a start: in "ab\ncd", 4 goes back to 3 and 3
    // stays.
    while (index > 0 && !isLineBreak(m_text[index - 1]))
        --index;
    return index;
}

int TextField::paragraphEnd(int index) const
{
    // Stops on the line break, which is left out of the result.
    while (index < length() && !isLineBreak(m_text[index]))
        ++index;
    return index;
}

void TextField::replaceRange(int begin, int end, const QString& text)
{
    if (begin == end && text.isEmpty())
        return;
    // Worked out before the text and runs change, because it reads the paragraph that is there
    // now. An empty field counts as replaced whole, so its runs are not asked.
    const TextFormat format =
        begin == 0 && end == length()
            ? m_defaultFormat
            : m_defaultFormat.merged(m_formats.at(paragraphStart(begin)).paragraphPart());
    m_text.replace(begin, end - begin, text);
    m_formats.replace(begin, end, int(text.size()), format);
    const int shift = int(text.size()) - (end - begin);
    // Indexes up to begin stay, those from end on move with the tail, and those between go behind
    // the new text. Replacing [2, 5) by one character takes 7 to 5 and 4 to 3.
    const auto moved = [&](int index) {
        if (index <= begin)
            return index;
        return index >= end ? index + shift : begin + int(text.size());
    };
    m_anchor = moved(m_anchor);
    m_caret = moved(m_caret);
    textChanged();
}

void TextField::setText(const QString& text)
{
    // Setting the same text again still drops the formats set since.
    const auto& runs = m_formats.runs();
    if (text == m_text && (runs.empty() || (runs.size() == 1 && runs.front().format == m_defaultFormat)))
        return;
    // Anchor and caret are carried along: one at 0 stays there, any other ends up behind the new
    // text.
    replaceRange(0, length(), text);
}

void TextField::appendText(const QString& text)
{
    replaceRange(length(), length(), text);
}

void TextField::replaceText(int begin, int end, const QString& text)
{
    begin = std::clamp(begin, 0, length());
    // end is fitted against the clamped begin, so a reversed range turns into an insertion at
    // begin.
    replaceRange(begin, std::clamp(end, begin, length()), text);
}

void TextField::setSelection(int begin, int end)
{
    // begin may be greater than end; the caret then stands at the front of the selection, so the
    // two are not sorted here.
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, 0, length());
    if (begin == m_anchor && end == m_caret)
        return;
    m_anchor = begin;
    m_caret = end;
    selectionChanged();
}

void TextField::selectionChanged()
{
    // The preedit string stands at the caret.
    if (!m_preedit.isEmpty())
        textChanged();
    else if (focused())
        markDirty(DirtyFlag::Content);
}

void TextField::setDefaultTextFormat(const TextFormat& format)
{
    const TextFormat merged = m_defaultFormat.merged(format);
    if (merged == m_defaultFormat)
        return;
    m_defaultFormat = merged;
    // An empty field shows its caret and line in it.
    if (m_text.isEmpty())
        textChanged();
}

std::pair<int, int> TextField::formatRange(int begin, int end) const
{
    // In a text of 10 characters, a begin of -1 gives [0, 10) whatever end is, (3, -1) gives [3,
    // 4), and both (10, -1) and (6, 2) give empty ranges.
    if (begin < 0)
        return {0, length()};
    begin = std::min(begin, length());
    if (end < 0)
        end = begin + 1;
    return {begin, std::clamp(end, begin, length())};
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end)
{
    const auto [from, to] = formatRange(begin, end);
    if (from >= to)
        return;
    m_formats.apply(from, to, format.characterPart());
    // The last paragraph is looked up from the range's last character. Starting at to would take
    // in the following paragraph when the range ends with a line break; std::max keeps that break
    // in the range.
    m_formats.apply(paragraphStart(from), std::max(to, paragraphEnd(to - 1)), format.paragraphPart());
    textChanged();
}

TextFormat TextField::getTextFormat(int begin, int end) const
{
    if (m_text.isEmpty())
        return m_defaultFormat;
    const auto [from, to] = formatRange(begin, end);
    // An empty range has nothing to compare and gives the format at its position.
    return from < to ? m_formats.common(from, to) : m_formats.at(from);
}

bool TextField::focused() const
{
    return stage() && stage()->focus() == this;
}

void TextField::moveCaret(int index, Selection selection)
{
    // Extending leaves the anchor alone, so the selection stretches from there to the new caret.
    if (selection == Selection::Collapse)
        m_anchor = index;
    m_caret = index;
    // Comes before the scrolling: with a preedit string it drops the layout, and scrollToCaret()
    // must measure the one with the string at its new place.
    selectionChanged();
    scrollToCaret();
}

void TextField::userInsert(QString text, int begin, int end)
{
    if (!m_multiline)
        text.remove(u'\r').remove(u'\n');
    if (m_restriction)
        text = m_restriction->filtered(text);
    // Applied after the filters, so that dropped characters use up no room, while the replaced
    // ones free theirs: with a limit of 10, 9 characters present and 3 of them selected, 4 may
    // come in. A text already over the limit takes nothing.
    if (m_maxChars > 0)
        text.truncate(std::max(0, m_maxChars - (length() - (end - begin))));
    // When nothing is left, no event is sent and the selection is not deleted either.
    if (text.isEmpty())
        return;
    TextEvent event(TextEvent::TEXT_INPUT, text);
    if (!dispatchEvent(event))
        return;
    // A listener may have changed the text.
    begin = std::min(begin, length());
    end = std::clamp(end, begin, length());
    replaceRange(begin, end, text);
    // replaceRange() leaves a caret at begin in front of the new text, so it is put behind it
    // here, before listeners of the change event can look.
    moveCaret(begin + int(text.size()), Selection::Collapse);
    dispatchEvent(Event(Event::CHANGE, Bubbles::Yes));
}

void TextField::userDelete(int begin, int end)
{
    // An empty range ends here without a change event.
    if (begin >= end)
        return;
    replaceRange(begin, end, QString());
    moveCaret(begin, Selection::Collapse);
    dispatchEvent(Event(Event::CHANGE, Bubbles::Yes));
}

bool TextField::keyPress(quint32 keyCode, const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (m_type != TextFieldType::Input)
        return false;
    // A listener of the events below may drop the field.
    const std::shared_ptr<DisplayObject> self = shared_from_this();
    const int begin = selectionBeginIndex();
    const int end = selectionEndIndex();
    const bool hasSelection = begin != end;
    const Selection selection =
        modifiers.testFlag(Qt::ShiftModifier) ? Selection::Extend : Selection::Collapse;
    const bool collapsing = hasSelection && selection == Selection::Collapse;
    switch (keyCode) {
    case Keyboard::BACKSPACE:
        // Without a selection, end is the caret itself, so just the near bound comes from the
        // layout. Delete mirrors this.
        userDelete(hasSelection ? begin : layout().previousIndex(m_caret), end);
        return true;
    case Keyboard::DELETE:
        userDelete(begin, hasSelection ? end : layout().nextIndex(m_caret));
        return true;
    case Keyboard::LEFT:
        // Without Shift, a selection is first collapsed to its edge on the key's side: with [2, 5)
        // selected, Left goes to 2 and Right to 5, not a step beyond.
        moveCaret(collapsing ? begin : layout().previousIndex(m_caret), selection);
        return true;
    case Keyboard::RIGHT:
        moveCaret(collapsing ? end : layout().nextIndex(m_caret), selection);
        return true;
    case Keyboard::HOME:
        moveCaret(layout().line(layout().lineOf(m_caret)).start, selection);
        return true;
    case Keyboard::END:
        moveCaret(layout().line(layout().lineOf(m_caret)).end, selection);
        return true;
    case Keyboard::ENTER:
        if (!m_multiline)
            return false;
        userInsert(QStringLiteral("\n"), begin, end);
        return true;
    default:
        break;
    }
    // Characters outside the Basic Multilingual Plane arrive as two surrogates, which isPrint()
    // does not accept one by one. std::all_of is true for an empty text, hence the separate test
    // below.
    const bool printable =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
    if (text.isEmpty() || !printable || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    userInsert(text, begin, end);
    return true;
}

void TextField::inputMethod(const QString& preeditText, const QString& commitText, int replacementStart,
                            int replacementLength)
{
    if (m_type != TextFieldType::Input)
        return;
    // Keeps the field alive as in keyPress(), since setPreedit() still runs after the listeners of
    // the edit.
    const std::shared_ptr<DisplayObject> self = shared_from_this();
    if (!commitText.isEmpty() || replacementLength > 0) {
        int begin = selectionBeginIndex();
        int end = selectionEndIndex();
        // Counted from the caret: with the caret at 8, a start of -3 and a length of 3 replace [5,
        // 8). If both are 0, the selection is replaced.
        if (replacementStart != 0 || replacementLength != 0) {
            begin = std::clamp(m_caret + replacementStart, 0, length());
            end = std::clamp(begin + replacementLength, begin, length());
        }
        if (commitText.isEmpty())
            userDelete(begin, end);
        else
            userInsert(commitText, begin, end);
    }
    // Runs last, so that the preedit string stands at the caret the commit has left.
    setPreedit(preeditText);
}

void TextField::setPreedit(const QString& preedit)
{
    if (preedit == m_preedit)
        return;
    m_preedit = preedit;
    textChanged();
    scrollToCaret();
    dispatchEvent(Event(COMPOSITION_CHANGE));
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return m_type == TextFieldType::Input;
    case Qt::ImCursorRectangle:
        return concatenatedMatrix().mapRect(caretRectangle());
    case Qt::ImCursorPosition:
        return m_caret;
    case Qt::ImAnchorPosition:
        return m_anchor;
    case Qt::ImSurroundingText:
        // As long as the real text, so the cursor and anchor positions above fit it in a password
        // field too.
        return displayedText();
    case Qt::ImCurrentSelection:
        return m_password ? QString()
                          : m_text.mid(selectionBeginIndex(), selectionEndIndex() - selectionBeginIndex());
    case Qt::ImMaximumTextLength:
        // An invalid QVariant stands for no limit, where a 0 would be a number.
        return m_maxChars > 0 ? QVariant(m_maxChars) : QVariant();
    case Qt::ImHints: {
        Qt::InputMethodHints hints;
        if (m_password)
            hints |=
                Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
        if (m_multiline)
            hints |= Qt::ImhMultiLine;
        return int(hints);
    }
    default:
        return {};
    }
}

int TextField::indexAtPoint(const QPointF& local) const
{
    // Local points count from the visible box, the layout from its unscrolled text. The offset is
    // added here and subtracted again in caretRectangle().
    return layout().indexAt(local + scrollOffset());
}

QRectF TextField::caretRectangle() const
{
    return layout().caretRect(m_caret).translated(-scrollOffset());
}

void TextField::onFocusIn(FocusEvent&)
{
    // Selection changes made without focus may not have marked the field, so this makes up for
    // them.
    markDirty(DirtyFlag::Content);
    if (m_type == TextFieldType::Input)
        dispatchEvent(Event(SOFT_KEYBOARD_ACTIVATE, Bubbles::Yes));
}

void TextField::onFocusOut(FocusEvent&)
{
    // An unfinished composition goes with the focus.
    setPreedit(QString());
    // Needed besides setPreedit(), which returns early if there was no composition.
    markDirty(DirtyFlag::Content);
    if (m_type == TextFieldType::Input)
        dispatchEvent(Event(SOFT_KEYBOARD_DEACTIVATE, Bubbles::Yes));
}

void TextField::onMouseDown(MouseEvent& event)
{
    // An input field takes the press whatever its selectable flag says; a dynamic one needs the
    // flag.
    if (m_type != TextFieldType::Input && !m_selectable)
        return;
    moveCaret(indexAtPoint(event.localPosition()),
              event.shiftKey() ? Selection::Extend : Selection::Collapse);
}

} // namespace platform
