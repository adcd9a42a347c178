// Draws the help pictures of the hand merge: how the rows of the sync-conflict screen read and what
// their ticks keep, on paper, with rows drawn as the screen draws them.
// Usage: make_synhelp OUTPUT_FOLDER (writes synhelp480.jpg and synhelp800.jpg there).

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Paints one help page at two sizes and saves each as a JPG, stopping at the first that cannot be
// written. help() sets the order from top to bottom and hands one painter to the row and text
// helpers, which leave their pen, brush and font set on it. The colours, the helpers and help()
// are repeated in tools/splash/make_splash.cpp, which writes the same two file names, so a change
// to the page must be made in both or the result depends on which tool ran last.
const QColor Paper(0xF7, 0xF5, 0xF0);
const QColor Ink(0x33, 0x33, 0x33);
const QColor Secondary(0x8A, 0x85, 0x80);
const QColor Lines(0xE2, 0xDD, 0xD3);
const QColor Accent(0x41, 0x7A, 0x6B);
const QColor Sand(0xD0, 0xB8, 0x92);
const QColor Brown(0x75, 0x60, 0x51);

QFont font(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // Qt takes whole pixel sizes above zero, and the cast drops the fraction: 19 at a width of 800
    // gives 31.67 and so 31.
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
    // Rows pass a radius of 24 * s, so one u equals the page scale and the icon grows with its
    // row.
    const double u = r / 24;
    if (net) {
        p.setBrush(Qt::white);
        p.drawEllipse(centre + QPointF(-6 * u, 4 * u), 7 * u, 7 * u);
        p.drawEllipse(centre + QPointF(2 * u, -2 * u), 9 * u, 9 * u);
        p.drawEllipse(centre + QPointF(8 * u, 5 * u), 6 * u, 6 * u);
        // The bar and the two outer circles all end 11 u below the centre, which makes the base
        // flat.
        p.drawRoundedRect(QRectF(centre + QPointF(-11 * u, 5 * u), QSizeF(23 * u, 6 * u)), 3 * u, 3 * u);
    } else {
        p.setPen(QPen(Qt::white, 2.5 * u));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(centre + QPointF(-7.5 * u, -12.5 * u), QSizeF(15 * u, 25 * u)), 3 * u, 3 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(centre + QPointF(0, 8 * u), 1.8 * u, 1.8 * u);
    }
}

// Draws the tick box at any size, with the tick's points and stroke taken from a 40-unit grid over
// the box width; the box must be square for the tick to sit right.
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
        const QPointF points[] = {o + QPointF(10 * u, 21 * u), o + QPointF(17 * u, 28 * u), o + QPointF(30 * u, 13 * u)};
        p.drawPolyline(points, 3);
    } else {
        p.setPen(QPen(Sand, box.width() / 20));
        p.setBrush(Qt::white);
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
    // Set on the lower row of a touching pair. The icon drawn next covers the bar's last 2 units,
    // so the bar seems to run into it.
    if (linked) {
        p.setPen(Qt::NoPen);
        p.setBrush(Sand);
        p.drawRect(QRectF(at + QPointF(36 * s, 0), QSizeF(4 * s, 20 * s)));
    }
    drawIcon(p, at + QPointF(38 * s, 42 * s), 24 * s, net);
    p.setFont(font(24 * s));
    p.setPen(Ink);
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
    // The measured height of the wrapped text, not the 200-unit box, decides where the next point
    // starts, so font and flags must match the drawing call.
    const QRectF used = p.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return used.bottom() + 10 * s;
}

// Scales everything by width / 480. The height only sizes the image, so nothing moves or shrinks
// to fit when text is added.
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
    drawRow(p, QPointF(left, 124 * s), s, false, false, false, QStringLiteral("开会 三楼"));
    // Starts exactly where the first row ends (124 + 84), which joins the two as versions of one
    // note; the third row is set apart by 11.
    drawRow(p, QPointF(left, 208 * s), s, true, true, true, QStringLiteral("开会 三楼 302 室"));
    drawRow(p, QPointF(left, 303 * s), s, false, false, true, QStringLiteral("只在本机的笔记"));

    double y = 408 * s;
    for (const QString& point : {QStringLiteral("手机图标为本机版本，云朵图标为云端版本。"),
                                 QStringLiteral("相连的两行是同一条笔记的两个版本。"),
                                 QStringLiteral("点一下某行即可勾选或取消，勾选的保留。"),
                                 QStringLiteral("两个版本都勾选：两条都保留。"),
                                 QStringLiteral("都不勾选：删除本机的这条，确定前会再问。"),
                                 QStringLiteral("「确定」合并并上传，「返回」放弃本次同步。")})
        y = drawPoint(p, y, s, width, point);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any font is used, and it removes the options Qt knows from argc, so the
    // count is checked after it.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_synhelp OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const QSize size : {QSize(480, 800), QSize(800, 1333)}) {
        // The name holds only the width, so a further size needs a width of its own or it would
        // overwrite a picture. The folder has to exist already.
        const QString name = folder.filePath(QStringLiteral("synhelp%1.jpg").arg(size.width()));
        if (!help(size.width(), size.height()).save(name, "JPG", 90)) {
            std::fprintf(stderr, "make_synhelp: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
