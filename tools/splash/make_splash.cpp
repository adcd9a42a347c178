// Draws the pictures of the app folder: the two splash pictures (paper, a calendar mark in the accent
// green and the title), the quiet ground of the about screen, and the help pictures of the hand merge
// (how the rows of the sync-conflict screen read and what their ticks keep); with a second folder also
// the three pictures of the first-run intro (the month, the notes on it, the sync), and with a second
// folder also the file-type pictures of the server file strip (a sheet with a folded corner, green for
// a private note file, sand with a share mark for a shared one).
// Usage: make_splash OUTPUT_FOLDER [SKIN_IMG_FOLDER] (writes ph480x800.jpg, ph800x1100.jpg, bg.jpg,
// synhelp480.jpg, synhelp800.jpg and h0.jpg to h2.jpg into the first, file_qxf.png and file_qxs.png
// into the second).

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Paints each picture in memory with QPainter and saves it under a fixed name, stopping at the
// first one that cannot be written. main() calls the page functions in turn; each makes its own
// image and painter, fills the ground and hands the painter to small draw helpers. Apart from the
// colours and texts below nothing is shared between pages, but the helpers leave their pen, brush
// and font set on the painter, so code after a helper call must set what it needs. Page measures
// are written for a width of 480 and multiplied by width / 480; only the file icons use fixed
// pixels.
const QColor Paper(0xF7, 0xF5, 0xF0);
const QColor Ink(0x33, 0x33, 0x33);
const QColor Secondary(0x8A, 0x85, 0x80);
const QColor Lines(0xE2, 0xDD, 0xD3);
const QColor Accent(0x41, 0x7A, 0x6B);
const QColor Sand(0xD0, 0xB8, 0x92);
const QColor Brown(0x75, 0x60, 0x51);

const QString Title = QStringLiteral("记事日历");
const QString Subtitle = QStringLiteral("日程 · 笔记 · 农历");

// A page of a wall calendar: a green head with two rings, a grid of days, one day marked in sand.
void drawMark(QPainter& p, const QRectF& box)
{
    // Measures are parts of a tenth of the box width, so the height only stretches the page and
    // its day cells. For a box of 150 x 135 a unit is 15, the head is 36 high and a day cell comes
    // out at 23.625 x 18.
    const double unit = box.width() / 10;
    const double radius = unit * 0.8;
    QPainterPath page;
    page.addRoundedRect(box, radius, radius);
    p.fillPath(page, Qt::white);
    p.setPen(QPen(Lines, unit * 0.12));
    // drawPath() also fills with the painter's current brush. The callers pass a fresh painter,
    // which has no brush; with one set, this would paint over the white page.
    p.drawPath(page);

    const QRectF head(box.left(), box.top(), box.width(), unit * 2.4);
    QPainterPath headPath;
    headPath.addRoundedRect(head, radius, radius);
    // The rectangle starts one radius below the top, so the union keeps the head's upper corners
    // round and makes the lower ones square against the grid. Adding both shapes to one path
    // instead would leave their overlap empty under the default odd-even fill.
    QPainterPath square;
    square.addRect(head.adjusted(0, radius, 0, 0));
    p.fillPath(headPath.united(square), Accent);

    p.setPen(Qt::NoPen);
    for (double x : {box.left() + unit * 3, box.right() - unit * 3}) {
        p.setBrush(Paper);
        // Each ring reaches from 0.7 units above the page to 0.9 units below its top edge, so the
        // mark needs free room above the box it is given.
        p.drawRoundedRect(QRectF(x - unit * 0.35, box.top() - unit * 0.7, unit * 0.7, unit * 1.6),
                          unit * 0.35, unit * 0.35);
    }

    const int columns = 4;
    const int rows = 3;
    const double gap = unit * 0.5;
    const QRectF grid = QRectF(box.left(), head.bottom(), box.width(), box.bottom() - head.bottom())
                            .adjusted(unit * 1.1, unit * 1.0, -unit * 1.1, -unit * 1.0);
    // Only the gaps between cells are taken off, three across and two down, so the outer cells end
    // exactly on the grid's edges.
    const double cellW = (grid.width() - gap * (columns - 1)) / columns;
    const double cellH = (grid.height() - gap * (rows - 1)) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF cell(grid.left() + column * (cellW + gap), grid.top() + row * (cellH + gap), cellW,
                              cellH);
            p.setBrush(row == 1 && column == 2 ? Sand : Lines);
            p.drawRoundedRect(cell, unit * 0.2, unit * 0.2);
        }
    }
}

// Lays the splash out from top to bottom: the mark's place follows the height, the title hangs
// from the mark, the subtitle from the title, and the thin line is measured up from the bottom
// edge. Moving the mark therefore moves both texts but not the line.
QImage splash(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill has to come before any drawing. The painter
    // is declared after the image and so is destroyed before it, as Qt requires.
    image.fill(Paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const double scale = width / 480.0;
    const double markSize = 150 * scale;
    // At 480 x 800 the mark spans y 240 to 375, the title box 415 to 475 and the subtitle box 483
    // to 513. At 800 x 1100 the scale is 1.667, and the mark spans 330 to 555.
    const QRectF mark((width - markSize) / 2, height * 0.30, markSize, markSize * 0.9);
    drawMark(p, mark);

    QFont title(QStringLiteral("Noto Sans CJK SC"));
    // Pixel sizes are whole numbers and the cast cuts the fraction off: 40 at a width of 800 gives
    // 66.67 and so 66.
    title.setPixelSize(int(40 * scale));
    title.setLetterSpacing(QFont::AbsoluteSpacing, 6 * scale);
    p.setFont(title);
    p.setPen(Ink);
    const QRectF titleBox(0, mark.bottom() + 40 * scale, width, 60 * scale);
    p.drawText(titleBox, Qt::AlignCenter, Title);

    QFont small(QStringLiteral("Noto Sans CJK SC"));
    small.setPixelSize(int(17 * scale));
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2 * scale);
    p.setFont(small);
    p.setPen(Secondary);
    p.drawText(QRectF(0, titleBox.bottom() + 8 * scale, width, 30 * scale), Qt::AlignCenter, Subtitle);

    p.setPen(QPen(Lines, 1 * scale));
    const double lineY = height - 90 * scale;
    p.drawLine(QPointF(width * 0.38, lineY), QPointF(width * 0.62, lineY));
    return image;
}

// The about screen's ground: a pale green wash with a soft lower edge at the top, a few sand dots,
// and the faint rows of a month near the bottom; the name and the buttons stand on a card over it.
QImage background(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = width / 480.0;

    QPainterPath wash;
    wash.moveTo(0, 0);
    wash.lineTo(width, 0);
    // The lower edge runs back from right to left, from y 230 to y 260 at scale 1. Its control
    // points at 300 and 180 pull it down on the right and up on the left, which makes the wave.
    wash.lineTo(width, 230 * scale);
    wash.cubicTo(width * 0.7, 300 * scale, width * 0.3, 180 * scale, 0, 260 * scale);
    wash.closeSubpath();
    QColor pale = Accent;
    // The image has no alpha channel, so translucent colours are blended into the paper as they
    // are drawn, and the saved JPG holds the mixed result.
    pale.setAlphaF(0.08);
    p.fillPath(wash, pale);

    p.setPen(Qt::NoPen);
    QColor dot = Sand;
    dot.setAlphaF(0.55);
    p.setBrush(dot);
    // The centres are given for a width of 480 and are scaled together with the radius.
    for (const QPointF centre : {QPointF(60, 62), QPointF(412, 40), QPointF(440, 150)})
        p.drawEllipse(centre * scale, 5 * scale, 5 * scale);

    QColor faint = Lines;
    faint.setAlphaF(0.6);
    const int columns = 7;
    const int rows = 3;
    const double cell = 44 * scale;
    const double gap = 10 * scale;
    // Seven cells and six gaps make 7 * 44 + 6 * 10 = 368 at scale 1, which leaves 56 on either
    // side. The top is measured from the bottom edge: at a height of 800 the rows span y 470 to
    // 622.
    const double gridWidth = columns * cell + (columns - 1) * gap;
    const double left = (width - gridWidth) / 2;
    const double top = height - 330 * scale;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            p.setBrush(row == 1 && column == 4 ? dot : faint);
            p.drawRoundedRect(QRectF(left + column * (cell + gap), top + row * (cell + gap), cell, cell),
                              8 * scale, 8 * scale);
        }
    }
    return image;
}

// Gives the text font for the help and intro pages. The size is cut to whole pixels, so 19 at a
// width of 800 (31.67) becomes 31; callers must pass at least 1, since Qt takes only sizes above
// zero.
QFont font(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(int(pixels));
    f.setBold(bold);
    return f;
}

// The side icon: a phone on brown for this phone, a cloud on green for the server.
void drawIcon(QPainter& p, const QPointF& centre, double r, bool net)
{
    p.setPen(Qt::NoPen);
    p.setBrush(net ? Accent : Brown);
    p.drawEllipse(centre, r, r);
    // The shapes are designed for a radius of 24, so one u is one pixel at that size and the whole
    // icon follows r.
    const double u = r / 24;
    if (net) {
        p.setBrush(Qt::white);
        p.drawEllipse(centre + QPointF(-6 * u, 4 * u), 7 * u, 7 * u);
        p.drawEllipse(centre + QPointF(2 * u, -2 * u), 9 * u, 9 * u);
        p.drawEllipse(centre + QPointF(8 * u, 5 * u), 6 * u, 6 * u);
        // The bar ends 11 u below the centre, as do the two outer circles (4 + 7 and 5 + 6), which
        // gives the cloud a flat base. Without a pen no outlines show where the shapes overlap.
        p.drawRoundedRect(QRectF(centre + QPointF(-11 * u, 5 * u), QSizeF(23 * u, 6 * u)), 3 * u, 3 * u);
    } else {
        p.setPen(QPen(Qt::white, 2.5 * u));
        // The phone is only an outline; without a brush the brown disc shows through as its
        // screen.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(centre + QPointF(-7.5 * u, -12.5 * u), QSizeF(15 * u, 25 * u)), 3 * u, 3 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(centre + QPointF(0, 8 * u), 1.8 * u, 1.8 * u);
    }
}

// Draws a tick box that scales with its width: a filled green square with a white tick, or a white
// square with a sand border. The box is taken to be square, as both the corner radius and the tick
// come from the width alone.
void drawTick(QPainter& p, const QRectF& box, bool ticked)
{
    const double r = box.width() / 5;
    if (ticked) {
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawRoundedRect(box, r, r);
        const double u = box.width() / 40;
        p.setPen(QPen(Qt::white, 4 * u, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        const QPointF o = box.topLeft();
        // The tick's points lie on a 40 x 40 grid from the box's upper left corner: down from (10,
        // 21) to (17, 28), then up to (30, 13). drawPolyline() does not fill, so the green brush
        // has no effect on it.
        const QPointF points[] = {o + QPointF(10 * u, 21 * u), o + QPointF(17 * u, 28 * u), o + QPointF(30 * u, 13 * u)};
        p.drawPolyline(points, 3);
    } else {
        p.setPen(QPen(Sand, box.width() / 20));
        p.setBrush(Qt::white);
        // The border is drawn half outside its rectangle. For a box 40 wide it is 2 thick, so the
        // inset of one pixel keeps the outer half within the box.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), r, r);
    }
}

// One row of the screen, 460 x 84 at scale 1.
void drawRow(QPainter& p, const QPointF& at, double s, bool net, bool linked, bool ticked, const QString& text)
{
    const QRectF card(at, QSizeF(460 * s, 84 * s));
    p.setPen(QPen(Lines, s));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 8 * s, 8 * s);
    // The bar covers just the top 20 units of this row, so linked belongs on the lower row of a
    // pair that touch. It is centred on the icon's x (38), and the icon, which starts at y 18,
    // must be drawn after it to cover its end.
    if (linked) {
        p.setPen(Qt::NoPen);
        p.setBrush(Sand);
        p.drawRect(QRectF(at + QPointF(36 * s, 0), QSizeF(4 * s, 20 * s)));
    }
    drawIcon(p, at + QPointF(38 * s, 42 * s), 24 * s, net);
    p.setFont(font(24 * s));
    p.setPen(Ink);
    // The text ends at x 380 and so stays clear of the tick box, which starts at 404.
    p.drawText(QRectF(at + QPointF(76 * s, 8 * s), QSizeF(304 * s, 38 * s)), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setFont(font(18 * s));
    p.setPen(Secondary);
    p.drawText(QRectF(at + QPointF(76 * s, 46 * s), QSizeF(200 * s, 30 * s)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("3.9"));
    drawTick(p, QRectF(at + QPointF(404 * s, 22 * s), QSizeF(40 * s, 40 * s)), ticked);
}

// A line of explanation with a sand dot before it; returns the y below it.
double drawPoint(QPainter& p, double y, double s, double width, const QString& text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Sand);
    p.drawEllipse(QPointF(34 * s, y + 15 * s), 5 * s, 5 * s);
    p.setFont(font(19 * s));
    p.setPen(Ink);
    const QRectF box(52 * s, y, width - 70 * s, 200 * s);
    // Measuring with the same box, font and flags as the drawing gives the height the wrapped text
    // really takes; the 200 units of the box are only room to wrap in. If the flags differ between
    // the two calls, the next point may overlap this one.
    const QRectF used = p.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return used.bottom() + 10 * s;
}

// Draws title, subtitle, three sample rows and then the explanations. All places derive from the
// width; the height sets only the size of the image, so added text can run past the lower edge
// unnoticed.
QImage help(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = width / 480.0;

    p.setFont(font(30 * s, true));
    p.setPen(Accent);
    p.drawText(QRectF(0, 28 * s, width, 50 * s), Qt::AlignCenter, QStringLiteral("手动处理同步冲突"));
    p.setFont(font(18 * s));
    p.setPen(Secondary);
    p.drawText(QRectF(0, 78 * s, width, 30 * s), Qt::AlignCenter, QStringLiteral("本机和云端都改过的笔记，逐条选择保留哪个版本"));

    // Above the page's back button, which sits 50 px over the bottom edge.
    const double left = 10 * s;
    // A row is 84 high, so the first two touch (124 + 84 = 208) and read as one linked pair. The
    // third starts at 303, 11 below the pair's end at 292, and so stands alone.
    drawRow(p, QPointF(left, 124 * s), s, false, false, false, QStringLiteral("开会 三楼"));
    drawRow(p, QPointF(left, 208 * s), s, true, true, true, QStringLiteral("开会 三楼 302 室"));
    drawRow(p, QPointF(left, 303 * s), s, false, false, true, QStringLiteral("只在本机的笔记"));

    double y = 408 * s;
    // Each call returns where the next point starts, so a text that wraps onto more lines pushes
    // the later ones down.
    for (const QString& point : {QStringLiteral("手机图标为本机版本，云朵图标为云端版本。"),
                                 QStringLiteral("相连的两行是同一条笔记的两个版本。"),
                                 QStringLiteral("点一下某行即可勾选或取消，勾选的保留。"),
                                 QStringLiteral("两个版本都勾选：两条都保留。"),
                                 QStringLiteral("都不勾选：删除本机的这条，确定前会再问。"),
                                 QStringLiteral("「确定」合并并上传，「返回」放弃本次同步。")})
        y = drawPoint(p, y, s, width, point);
    return image;
}

// A headline in the accent green and a line of secondary text under it, centred.
void drawCaption(QPainter& p, double top, double s, double width, const QString& head, const QString& line)
{
    p.setFont(font(34 * s, true));
    p.setPen(Accent);
    p.drawText(QRectF(0, top, width, 56 * s), Qt::AlignCenter, head);
    p.setFont(font(19 * s));
    p.setPen(Secondary);
    // The line may wrap within its box, which ends 128 units below top. With top at 496 on a page
    // 800 high, that leaves the last 176 pixels free.
    p.drawText(QRectF(30 * s, top + 64 * s, width - 60 * s, 64 * s), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               line);
}

// A white card with a thin line round it.
void drawCard(QPainter& p, const QRectF& box, double s)
{
    p.setPen(QPen(Lines, 1.5 * s));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 8 * s, 8 * s);
}

// A day of the month with coloured note bars under its number.
void drawDay(QPainter& p, const QRectF& box, double s, int day, const QList<QColor>& bars)
{
    drawCard(p, box, s);
    p.setFont(font(20 * s, true));
    p.setPen(Ink);
    p.drawText(QRectF(box.left() + 10 * s, box.top() + 6 * s, box.width(), 28 * s), Qt::AlignLeft, QString::number(day));
    p.setPen(Qt::NoPen);
    // Bars are 12 high and start 18 apart from 42 down. In a day 120 high the third ends at 90 and
    // a fourth at 108, but a fifth would end at 126, outside the card; nothing here limits the
    // count. An empty list leaves just the number.
    double y = box.top() + 42 * s;
    for (const QColor& bar : bars) {
        p.setBrush(bar);
        p.drawRoundedRect(QRectF(box.left() + 8 * s, y, box.width() - 16 * s, 12 * s), 4 * s, 4 * s);
        y += 18 * s;
    }
}

// Page k of the intro: 0 the month calendar, 1 notes laid over the days, 2 the phone and the server
// keeping one file. The lower edge stays clear for the pager's dots.
QImage intro(int page, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = width / 480.0;
    // Shared by the three pages, so the headline does not jump when one page follows another. The
    // drawings above it must end before 62 percent of the height.
    const double captionTop = height * 0.62;

    if (page == 0) {
        const double markSize = 220 * s;
        drawMark(p, QRectF((width - markSize) / 2, height * 0.16, markSize, markSize * 0.9));
        drawCaption(p, captionTop, s, width, QStringLiteral("月历一目了然"),
                    QStringLiteral("农历、节气和节日都在日期上"));
    } else if (page == 1) {
        const double cell = 120 * s;
        const double gap = 14 * s;
        const double left = (width - 3 * cell - 2 * gap) / 2;
        const double top = height * 0.14;
        const QList<QList<QColor>> days = {{Accent}, {Sand, Accent}, {}, {Brown}, {Accent, Sand, Brown}, {Sand}};
        // The index gives the column by remainder and the row by division, three days to a row.
        // For i = 4 that is column 1, row 1, day 12, and at scale 1 the card's corner lies at
        // (180, 246).
        for (int i = 0; i < days.size(); ++i)
            drawDay(p, QRectF(left + (i % 3) * (cell + gap), top + (i / 3) * (cell + gap), cell, cell), s, 8 + i,
                    days[i]);
        drawCaption(p, captionTop, s, width, QStringLiteral("随手记下安排"),
                    QStringLiteral("点一下日期就能记事，彩色条标出每一件事"));
    } else {
        // The phone on the left, the server's cloud on the right, two arrows between them.
        const QRectF phone(90 * s, height * 0.17, 110 * s, 190 * s);
        drawCard(p, phone, s);
        // The pen stays off for the phone's content and the cloud, so the cloud's overlapping
        // parts merge into one shape without seams.
        p.setPen(Qt::NoPen);
        p.setBrush(Lines);
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(phone.left() + 16 * s, phone.top() + (30 + i * 30) * s, phone.width() - 32 * s,
                                     14 * s),
                              4 * s, 4 * s);
        p.setBrush(Accent);
        p.drawEllipse(QPointF(phone.center().x(), phone.bottom() - 20 * s), 8 * s, 8 * s);

        const QPointF cloud(350 * s, phone.center().y());
        p.setBrush(Accent);
        p.drawEllipse(cloud + QPointF(-34 * s, 10 * s), 34 * s, 30 * s);
        p.drawEllipse(cloud + QPointF(8 * s, -12 * s), 44 * s, 40 * s);
        p.drawEllipse(cloud + QPointF(46 * s, 12 * s), 30 * s, 28 * s);
        p.drawRoundedRect(QRectF(cloud.x() - 60 * s, cloud.y() + 6 * s, 130 * s, 36 * s), 18 * s, 18 * s);

        p.setPen(QPen(Sand, 5 * s, Qt::SolidLine, Qt::RoundCap));
        const double x0 = phone.right() + 18 * s;
        // At scale 1 the arrows run from x 218 to 270, which ends 12 short of the cloud's leftmost
        // point at 282.
        const double x1 = cloud.x() - 80 * s;
        for (const double dy : {-18 * s, 18 * s}) {
            const double y = phone.center().y() + dy;
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
            // The sign of dy picks the direction: the upper arrow has its tip at the cloud, the
            // lower one at the phone. The two strokes of the head go back from the tip, so back
            // has the opposite sign to the pointing direction.
            const double tip = dy < 0 ? x1 : x0;
            const double back = dy < 0 ? -10 * s : 10 * s;
            p.drawLine(QPointF(tip, y), QPointF(tip + back, y - 8 * s));
            p.drawLine(QPointF(tip, y), QPointF(tip + back, y + 8 * s));
        }
        drawCaption(p, captionTop, s, width, QStringLiteral("云端同步"),
                    QStringLiteral("登录后笔记与云端保持一致，换了手机也不丢"));
    }
    return image;
}

// 128 x 128 on a clear ground: the sheet, its ruled lines and, when shared, three linked dots.
QImage fileSheet(const QColor& body, const QColor& fold, bool shared)
{
    constexpr int kSize = 128;
    // The alpha channel keeps the ground around the sheet clear, and the fill must come first
    // because a new image is not cleared.
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF page(30, 14, 68, 92);
    const double corner = 20;
    QPainterPath outline;
    outline.moveTo(page.left() + 6, page.top());
    // The upper right corner is cut along the diagonal from (78, 14) to (98, 34); the other three
    // corners are rounded by 6.
    outline.lineTo(page.right() - corner, page.top());
    outline.lineTo(page.right(), page.top() + corner);
    outline.lineTo(page.right(), page.bottom() - 6);
    outline.quadTo(page.right(), page.bottom(), page.right() - 6, page.bottom());
    outline.lineTo(page.left() + 6, page.bottom());
    outline.quadTo(page.left(), page.bottom(), page.left(), page.bottom() - 6);
    outline.lineTo(page.left(), page.top() + 6);
    outline.quadTo(page.left(), page.top(), page.left() + 6, page.top());
    p.fillPath(outline, body);

    // The fold is the triangle below that diagonal, with its inner corner rounded by 4. It lies on
    // the sheet, so it has to be painted after the body, and both use corner so that their edges
    // meet.
    QPainterPath dogEar;
    dogEar.moveTo(page.right() - corner, page.top());
    dogEar.lineTo(page.right() - corner, page.top() + corner - 4);
    dogEar.quadTo(page.right() - corner, page.top() + corner, page.right() - corner + 4, page.top() + corner);
    dogEar.lineTo(page.right(), page.top() + corner);
    dogEar.closeSubpath();
    p.fillPath(dogEar, fold);

    p.setPen(QPen(QColor(255, 255, 255, 220), 4, Qt::SolidLine, Qt::RoundCap));
    // A shared sheet has only the lines at y 52 and 66, because the highest dot starts at y 70; a
    // private one goes on to 94. The last line ends 14 earlier than the others, like the end of a
    // paragraph.
    const int lines = shared ? 2 : 4;
    for (int i = 0; i < lines; ++i) {
        const double y = page.top() + 38 + i * 14;
        p.drawLine(QPointF(page.left() + 12, y), QPointF(page.right() - (i == lines - 1 ? 26 : 12), y));
    }
    if (shared) {
        // Three linked dots: the file is shared.
        const QPointF a(page.left() + 22, page.bottom() - 20);
        const QPointF b(page.right() - 16, page.bottom() - 30);
        const QPointF c(page.right() - 16, page.bottom() - 10);
        p.setPen(QPen(Qt::white, 3));
        // The links go first so that the dots cover their ends.
        p.drawLine(a, b);
        p.drawLine(a, c);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (const QPointF& dot : {a, b, c})
            p.drawEllipse(dot, 6, 6);
    }
    return image;
}

} // namespace

// Returns 0 when all pictures are written, 1 at the first that cannot be saved and 2 for a wrong
// number of arguments. After a failure the pictures already written stay in place. The folders are
// not created here, so they must exist.
int main(int argc, char** argv)
{
    // Qt needs the application object before fonts can be used. Its constructor also takes the
    // options it knows out of argc and argv, which is why the arguments are counted only
    // afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_splash OUTPUT_FOLDER [SKIN_IMG_FOLDER]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const QSize size : {QSize(480, 800), QSize(800, 1100)}) {
        const QString name =
            folder.filePath(QStringLiteral("ph%1x%2.jpg").arg(size.width()).arg(size.height()));
        if (!splash(size.width(), size.height()).save(name, "JPG", 90)) {
            std::fprintf(stderr, "make_splash: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    const QString ground = folder.filePath(QStringLiteral("bg.jpg"));
    if (!background(480, 800).save(ground, "JPG", 90)) {
        std::fprintf(stderr, "make_splash: cannot write %s\n", qPrintable(ground));
        return 1;
    }
    for (const QSize size : {QSize(480, 800), QSize(800, 1333)}) {
        const QString name = folder.filePath(QStringLiteral("synhelp%1.jpg").arg(size.width()));
        if (!help(size.width(), size.height()).save(name, "JPG", 90)) {
            std::fprintf(stderr, "make_splash: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    for (int page = 0; page < 3; ++page) {
        const QString name = folder.filePath(QStringLiteral("h%1.jpg").arg(page));
        if (!intro(page, 480, 800).save(name, "JPG", 90)) {
            std::fprintf(stderr, "make_splash: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    if (argc == 3) {
        const QDir skinFolder(QString::fromLocal8Bit(argv[2]));
        // Both icons are drawn while the array is set up, before the first is saved.
        const struct
        {
            const char* name;
            QImage image;
        } icons[] = {{"file_qxf.png", fileSheet(Accent, QColor(0x8F, 0xB5, 0xAA), false)},
                     {"file_qxs.png", fileSheet(Sand, Brown, true)}};
        for (const auto& icon : icons) {
            const QString name = skinFolder.filePath(QString::fromLatin1(icon.name));
            // With no format given, QImage picks it from the file suffix; PNG is needed here to
            // keep the clear ground, which JPG cannot hold.
            if (!icon.image.save(name)) {
                std::fprintf(stderr, "make_splash: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
