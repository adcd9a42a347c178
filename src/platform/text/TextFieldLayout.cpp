/*
 * Breaks a field's text into paragraphs, shapes them with Qt and answers caret, hit and drawing
 * questions from the result. The constructor finds all paragraphs, then lays them out downwards
 * into m_lines; align() afterwards sets the x of the lines and can run again for another width
 * without new shaping. Text indexes become indexes local to a paragraph, then positions in the
 * layout's string, which also contains the preedit string; toLayout(), charToLayout() and
 * fromLayout() convert between the last two.
 */
#include "platform/text/TextFieldLayout.h"

#include "platform/text/TextFont.h"
#include "platform/text/TextFormatRuns.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <memory>

namespace platform {

namespace {

// The line width of a field that does not wrap: wide enough for any text.
constexpr double kUnbounded = 1e6;

QTextCharFormat charFormat(const TextFormat& format)
{
    QTextCharFormat result;
    result.setFont(textFont(format));
    result.setForeground(QColor::fromRgb(QRgb(0xFF000000u | format.color.value_or(0))));
    return result;
}

// Margin and indent on the left of a line.
double leftInset(const TextFormat& format, bool firstLine)
{
    return format.leftMargin.value_or(0) + format.blockIndent.value_or(0) +
           (firstLine ? format.indent.value_or(0) : 0);
}

double insets(const TextFormat& format, bool firstLine)
{
    return leftInset(format, firstLine) + format.rightMargin.value_or(0);
}

} // namespace

struct TextFieldLayout::Paragraph
{
    int start = 0;
    int end = 0;
    // The format of the paragraph's first character.
    TextFormat format;
    std::unique_ptr<QTextLayout> layout;
    // The number in m_lines of the paragraph's first line. Its other lines follow directly, so a
    // line number minus this is the line's number in the layout.
    int firstLine = 0;
    // Where the preedit string stands, relative to start; -1 when elsewhere.
    int preeditAt = -1;
    int preeditLength = 0;

    int length() const { return end - start; }
    // A caret index, relative to start, to a position in the layout's string (a caret at the preedit
    // stands before it) and back.
    int toLayout(int local) const
    {
        return preeditAt >= 0 && local > preeditAt ? local + preeditLength : local;
    }
    // Where the character at a local index stands in the layout's string.
    int charToLayout(int local) const
    {
        return preeditAt >= 0 && local >= preeditAt ? local + preeditLength : local;
    }
    // Positions within the preedit or at its edges fall on its index. With preeditAt 2 and
    // preeditLength 3, positions 2 to 5 give 2 and position 6 gives 3.
    int fromLayout(int position) const
    {
        if (preeditAt < 0 || position <= preeditAt)
            return position;
        return std::max(preeditAt, position - preeditLength);
    }
};

TextFieldLayout::TextFieldLayout(const Source& source)
{
    const QString& text = source.text;
    // The loop ends when a paragraph reaches the end of the text, so an empty text gives one empty
    // paragraph and a trailing line break gives an empty last one.
    for (int start = 0;;) {
        int end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        Paragraph paragraph;
        paragraph.start = start;
        paragraph.end = end;
        m_paragraphs.push_back(std::move(paragraph));
        if (end == text.size())
            break;
        // A "\r\n" counts as one break: "a\r\nb" has the paragraphs [0, 1) and [3, 4).
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    double top = GUTTER;
    // Runs after the vector is complete: layOut() takes a paragraph's number from its address,
    // which growth of the vector could change, and numbers lines in the order of the calls.
    for (Paragraph& paragraph : m_paragraphs)
        layOut(paragraph, source, top);
    const Line& last = m_lines.back();
    m_textHeight = last.top + last.height - GUTTER;
}

// Defined here because destroying m_paragraphs needs the full Paragraph type, which the header
// only declares.
TextFieldLayout::~TextFieldLayout() = default;

// Shapes one paragraph and appends its lines. On return, top is the bottom of its last line, where
// the next paragraph goes on.
void TextFieldLayout::layOut(Paragraph& paragraph, const Source& source, double& top)
{
    const bool hasText = source.formats.length() > 0;
    // at() clamps its index, so an empty paragraph behind a final line break takes the format of
    // the text's last character.
    paragraph.format = hasText ? source.formats.at(paragraph.start) : source.emptyFormat;
    QString shown = source.text.mid(paragraph.start, paragraph.length());
    const int preeditLocal = source.preeditPosition - paragraph.start;
    // Both ends count, so a preedit can stand before the first or behind the last character. At
    // least one line break unit parts two paragraphs, so no position fits both.
    if (!source.preedit.isEmpty() && preeditLocal >= 0 && preeditLocal <= paragraph.length()) {
        paragraph.preeditAt = preeditLocal;
        paragraph.preeditLength = int(source.preedit.size());
        shown.insert(preeditLocal, source.preedit);
    }
    QList<QTextLayout::FormatRange> ranges;
    if (hasText) {
        for (const auto& run : source.formats.runs()) {
            const int begin = std::max(run.begin, paragraph.start) - paragraph.start;
            const int end = std::min(run.end, paragraph.end) - paragraph.start;
            if (begin >= end)
                continue;
            const QTextCharFormat format = charFormat(run.format);
            // With a run over [0, 5), preeditAt 2 and preeditLength 3, the ranges are 2 characters
            // from 0 and 3 from 5.
            if (paragraph.preeditAt > begin && paragraph.preeditAt < end) {
                // The run goes on behind the preedit string.
                ranges.append({begin, paragraph.preeditAt - begin, format});
                ranges.append(
                    {paragraph.charToLayout(paragraph.preeditAt), end - paragraph.preeditAt, format});
            } else {
                ranges.append({paragraph.charToLayout(begin), end - begin, format});
            }
        }
    }
    if (paragraph.preeditAt >= 0) {
        TextFormat around =
            hasText ? source.formats.at(std::max(0, source.preeditPosition - 1)) : source.emptyFormat;
        around.underline = true;
        ranges.append({paragraph.preeditAt, paragraph.preeditLength, charFormat(around)});
    }

    paragraph.layout = std::make_unique<QTextLayout>(shown, textFont(paragraph.format));
    // Qt otherwise drops most of the shaping data at endLayout() and has to make it again for
    // drawing.
    paragraph.layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(source.wrapWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Justifying needs a wrap width to stretch to. Center and Right are laid out as left here,
    // because align() shifts those lines itself.
    const bool justify = source.wrapWidth && paragraph.format.align == TextFormat::Align::Justify;
    option.setAlignment(justify ? Qt::AlignJustify : Qt::AlignLeft);
    paragraph.layout->setTextOption(option);
    paragraph.layout->setFormats(ranges);

    paragraph.firstLine = int(m_lines.size());
    const double leading = paragraph.format.leading.value_or(0);
    paragraph.layout->beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = paragraph.layout->createLine();
        if (!line.isValid())
            break;
        // The leading goes between lines, not after the last.
        if (!m_lines.empty())
            top += leading;
        const double inset = insets(paragraph.format, first);
        // At wrapWidth 100 with leftMargin 10 and indent 20, the first line gets 70 and the others
        // 90. Insets wider than the field still leave a width of 1.
        line.setLineWidth(source.wrapWidth ? std::max(1.0, *source.wrapWidth - inset) : kUnbounded);
        line.setPosition(QPointF(0, top));
        const int lineStart = paragraph.start + paragraph.fromLayout(line.textStart());
        const int lineEnd = paragraph.start + paragraph.fromLayout(line.textStart() + line.textLength());
        m_lines.push_back(
            Line{int(&paragraph - m_paragraphs.data()), lineStart, lineEnd, top, line.height()});
        // The natural width is taken, since the line's own width may be kUnbounded.
        m_textWidth = std::max(m_textWidth, line.naturalTextWidth() + inset);
        top += line.height();
    }
    paragraph.layout->endLayout();
}

void TextFieldLayout::align(double fieldWidth)
{
    for (Paragraph& paragraph : m_paragraphs) {
        for (int i = 0; i < paragraph.layout->lineCount(); ++i) {
            QTextLine line = paragraph.layout->lineAt(i);
            const bool first = i == 0;
            // A line wider than the field starts at its left edge, so that scrolling reaches all of it.
            const double free = std::max(0.0, fieldWidth - 2 * GUTTER - insets(paragraph.format, first) -
                                                  line.naturalTextWidth());
            double x = GUTTER + leftInset(paragraph.format, first);
            if (paragraph.format.align == TextFormat::Align::Center)
                x += free / 2;
            else if (paragraph.format.align == TextFormat::Align::Right)
                x += free;
            line.setPosition(QPointF(x, line.y()));
        }
    }
}

const TextFieldLayout::Paragraph& TextFieldLayout::paragraphOf(int index) const
{
    // The first paragraph that ends at or after the index; an index inside a "\r\n" is the line's end.
    const auto found = std::lower_bound(m_paragraphs.begin(), m_paragraphs.end(), index,
                                        [](const Paragraph& p, int i) { return p.end < i; });
    return found == m_paragraphs.end() ? m_paragraphs.back() : *found;
}

int TextFieldLayout::lineOf(int index) const
{
    const Paragraph& paragraph = paragraphOf(index);
    const int local = std::clamp(index - paragraph.start, 0, paragraph.length());
    const QTextLine line = paragraph.layout->lineForTextPosition(paragraph.toLayout(local));
    const int inParagraph = line.isValid() ? line.lineNumber() : paragraph.layout->lineCount() - 1;
    return paragraph.firstLine + inParagraph;
}

int TextFieldLayout::indexAt(const QPointF& point) const
{
    std::size_t number = 0;
    // Points above the text hit the first line and points below it the last; the leading between
    // two lines belongs to the upper one.
    while (number + 1 < m_lines.size() && point.y() >= m_lines[number + 1].top)
        ++number;
    const Line& found = m_lines[number];
    const Paragraph& paragraph = m_paragraphs[std::size_t(found.paragraph)];
    const QTextLine line = paragraph.layout->lineAt(int(number) - paragraph.firstLine);
    const int position = line.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
    return paragraph.start + paragraph.fromLayout(position);
}

QRectF TextFieldLayout::caretRect(int index) const
{
    const Paragraph& paragraph = paragraphOf(index);
    const int local = std::clamp(index - paragraph.start, 0, paragraph.length());
    int position = paragraph.toLayout(local);
    // toLayout() stops before the preedit, so its length is added here. Without a preedit,
    // preeditAt is -1 and cannot equal the clamped local index.
    if (local == paragraph.preeditAt)
        position += paragraph.preeditLength;
    QTextLine line = paragraph.layout->lineForTextPosition(position);
    if (!line.isValid())
        line = paragraph.layout->lineAt(paragraph.layout->lineCount() - 1);
    return QRectF(line.cursorToX(position), line.y(), 1, line.height());
}

int TextFieldLayout::nextIndex(int index) const
{
    const Paragraph& paragraph = paragraphOf(index);
    // Steps over the whole line break: in "a\r\nb", 1 goes to 3. At the end of the text the index
    // stays.
    if (index >= paragraph.end) {
        const auto next = std::size_t(&paragraph - m_paragraphs.data()) + 1;
        return next < m_paragraphs.size() ? m_paragraphs[next].start : paragraph.end;
    }
    const int position = paragraph.layout->nextCursorPosition(paragraph.toLayout(index - paragraph.start));
    return paragraph.start + paragraph.fromLayout(position);
}

int TextFieldLayout::previousIndex(int index) const
{
    const Paragraph& paragraph = paragraphOf(index);
    if (index <= paragraph.start) {
        const auto number = std::size_t(&paragraph - m_paragraphs.data());
        return number > 0 ? m_paragraphs[number - 1].end : paragraph.start;
    }
    const int position =
        paragraph.layout->previousCursorPosition(paragraph.toLayout(index - paragraph.start));
    return paragraph.start + paragraph.fromLayout(position);
}

void TextFieldLayout::draw(QPainter& painter, const QPointF& offset, const QRectF& clip, int selectionBegin,
                           int selectionEnd) const
{
    for (const Paragraph& paragraph : m_paragraphs) {
        QList<QTextLayout::FormatRange> selection;
        const int begin = std::max(selectionBegin, paragraph.start) - paragraph.start;
        const int end = std::min(selectionEnd, paragraph.end) - paragraph.start;
        if (begin < end) {
            QTextCharFormat inverted;
            inverted.setBackground(Qt::black);
            inverted.setForeground(Qt::white);
            // Using charToLayout() for the start and toLayout() for the end keeps a preedit at
            // either edge out of the highlight: with preeditAt 2 and preeditLength 3, [2, 4)
            // becomes 2 characters from 5.
            const int from = paragraph.charToLayout(begin);
            selection.append({from, paragraph.toLayout(end) - from, inverted});
        }
        paragraph.layout->draw(&painter, offset, selection, clip);
    }
}

} // namespace platform
