#pragma once

#include "platform/text/TextFormat.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace platform {

class TextFormatRuns;

// A field's text laid out: one QTextLayout per paragraph (paragraphs end at "\r\n", "\r" or "\n"), the
// lines stacked down from the top gutter and placed across the field by their paragraph's alignment.
// Coordinates are the field's local ones before scrolling; indexes are the field's text indexes. An
// input method's preedit string is shown at its position but takes no index.
class TextFieldLayout
{
public:
    // The blank border inside a field, on each side.
    static constexpr double GUTTER = 2;

    struct Source
    {
        // What is shown: the field's text, or a mask of the same length.
        QString text;
        // The formats over the text.
        const TextFormatRuns& formats;
        // The format of a field that has no text.
        TextFormat emptyFormat;
        // The width lines break at, gutters excluded; none for lines that break only at line ends.
        std::optional<double> wrapWidth;
        int preeditPosition = 0;
        QString preedit;
    };

    struct Line
    {
        int paragraph;
        int start;
        int end;
        double top;
        double height;
    };

    explicit TextFieldLayout(const Source& source);
    ~TextFieldLayout();
    TextFieldLayout(const TextFieldLayout&) = delete;
    TextFieldLayout& operator=(const TextFieldLayout&) = delete;

    // Places the lines across a field of this width.
    void align(double fieldWidth);

    // The extent of the text, gutters excluded (margins and indents included).
    double textWidth() const { return m_textWidth; }
    double textHeight() const { return m_textHeight; }
    // An empty text still has one line.
    int numLines() const { return int(m_lines.size()); }
    const Line& line(int number) const { return m_lines[std::size_t(number)]; }
    // The line that shows the caret at the index.
    int lineOf(int index) const;

    // The caret index nearest to a point.
    int indexAt(const QPointF& point) const;
    // The caret at the index, one pixel wide; behind the preedit string when that stands there.
    QRectF caretRect(int index) const;
    // The caret index one step on (a character, a paragraph end) and back.
    int nextIndex(int index) const;
    int previousIndex(int index) const;

    // Draws the lines, moved by the offset, that meet the clip (in the painter's coordinates); the
    // selection [selectionBegin, selectionEnd) inverted.
    void draw(QPainter& painter, const QPointF& offset, const QRectF& clip, int selectionBegin,
              int selectionEnd) const;

private:
    struct Paragraph;

    const Paragraph& paragraphOf(int index) const;
    void layOut(Paragraph& paragraph, const Source& source, double& top);

    std::vector<Paragraph> m_paragraphs;
    std::vector<Line> m_lines;
    double m_textWidth = 0;
    double m_textHeight = 0;
};

} // namespace platform
