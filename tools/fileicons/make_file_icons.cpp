// Draws the two file-type pictures of the server file strip, 128 x 128 on a clear ground: a sheet
// with a folded corner and ruled lines, green for a private note file, sand with a share mark for a
// shared one.
// Usage: make_file_icons OUTPUT_FOLDER (writes file_qxf.png and file_qxs.png there).

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor Accent(0x41, 0x7A, 0x6B);
const QColor Sand(0xD0, 0xB8, 0x92);
const QColor Brown(0x75, 0x60, 0x51);

constexpr int kSize = 128;

QImage sheet(const QColor& body, const QColor& fold, bool shared)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the clear ground has to be filled in first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The sheet reaches from 30, 14 to 98, 106; all else is placed from its edges, so moving or
    // resizing it carries the rest along.
    const QRectF page(30, 14, 68, 92);
    const double corner = 20;
    QPainterPath outline;
    outline.moveTo(page.left() + 6, page.top());
    outline.lineTo(page.right() - corner, page.top());
    outline.lineTo(page.right(), page.top() + corner);
    outline.lineTo(page.right(), page.bottom() - 6);
    outline.quadTo(page.right(), page.bottom(), page.right() - 6, page.bottom());
    outline.lineTo(page.left() + 6, page.bottom());
    outline.quadTo(page.left(), page.bottom(), page.left(), page.bottom() - 6);
    outline.lineTo(page.left(), page.top() + 6);
    outline.quadTo(page.left(), page.top(), page.left() + 6, page.top());
    p.fillPath(outline, body);

    // Fills the corner the outline cuts off between 78, 14 and 98, 34, with its inner corner
    // rounded over 4 units.
    QPainterPath dogEar;
    dogEar.moveTo(page.right() - corner, page.top());
    dogEar.lineTo(page.right() - corner, page.top() + corner - 4);
    dogEar.quadTo(page.right() - corner, page.top() + corner, page.right() - corner + 4, page.top() + corner);
    dogEar.lineTo(page.right(), page.top() + corner);
    dogEar.closeSubpath();
    p.fillPath(dogEar, fold);

    p.setPen(QPen(QColor(255, 255, 255, 220), 4, Qt::SolidLine, Qt::RoundCap));
    // The lines lie 14 apart from y = 52. Two end at 66 and leave room for the share mark, whose
    // dots begin at y = 70; four reach down to 94. The last one stops at x = 72 instead of 86,
    // like the end of a paragraph.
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
        p.drawLine(a, b);
        p.drawLine(a, c);
        // The links are drawn first and the dots over their ends, without a pen so that they stay
        // 12 wide.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (const QPointF& dot : {a, b, c})
            p.drawEllipse(dot, 6, 6);
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_file_icons OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // save() takes the PNG format from the file name and does not create the folder, which must
    // exist. If the first picture fails, the second is not drawn; if only the second fails, the
    // first stays on disk.
    const bool written = sheet(Accent, QColor(0x8F, 0xB5, 0xAA), false).save(out.filePath("file_qxf.png")) &&
                         sheet(Sand, Brown, true).save(out.filePath("file_qxs.png"));
    if (!written) {
        std::fprintf(stderr, "make_file_icons: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
