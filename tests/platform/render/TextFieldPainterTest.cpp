/*
 * Paints text fields into off-screen images and checks where the ink lands. The fixture's helpers
 * turn a field into an image and reduce that image to one fact, the box of its ink or its share of
 * dark pixels, which the tests hold against the field's own measurements. Where a drawing has too
 * much detail to describe, two fields are painted and their images must match pixel for pixel. The
 * position checks count on text starting 2 pixels inside the field, which is where their constant
 * 2 comes from.
 */
#include "platform/render/TextFieldPainter.h"

#include "platform/text/TextFieldFixture.h"

#include <QImage>
#include <QPainter>

using namespace platform;
using texttest::TextFieldFixture;

namespace {

class TextFieldPainterTest : public TextFieldFixture
{
protected:
    // The field painted at the origin of a white image of its size.
    static QImage paint(const TextField& field)
    {
        // The fill below is needed because a new QImage holds undefined pixels. Fractions of the
        // field's size are cut off here.
        QImage image(int(field.width()), int(field.height()), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintTextField(painter, field);
        return image;
    }

    // The share of nearly black pixels in the rectangle.
    static double darkShare(const QImage& image, const QRect& rect)
    {
        // The rectangle must lie inside the image and must not be empty, or the division has zero
        // below the line. QRect::right() and bottom() name the last pixel inside, hence the <= in
        // both loops. 30 dark pixels in a 10 x 4 rectangle give 0.75.
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 60;
        }
        return double(dark) / (rect.width() * rect.height());
    }

    // The box of the pixels that differ from white, or an empty one.
    static QRect inkBox(const QImage& image)
    {
        // A default QRect is null, and uniting it with a pixel gives just that pixel, so the first
        // hit needs no special case. Pixels at (2, 3) and (5, 4) give left 2, right 5 and width 4.
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
};

TEST_F(TextFieldPainterTest, InkLiesWhereTheTextIs)
{
    auto field = addField();
    field->setWidth(200);
    field->setHeight(40);
    EXPECT_TRUE(inkBox(paint(*field)).isEmpty()) << "an empty field draws nothing";

    field->setText(QStringLiteral("日历笔记"));
    const QRect ink = inkBox(paint(*field));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 2);
    // Ink filling the measured width would end in column 2 + textWidth() - 1, so this leaves two
    // columns of slack.
    EXPECT_LE(ink.right(), 2 + field->textWidth() + 1);
    EXPECT_GE(ink.top(), 2);
    EXPECT_LE(ink.bottom(), 2 + field->textHeight() + 1);
    EXPECT_GT(ink.width(), field->textWidth() / 2);

    TextFormat right;
    right.align = TextFormat::Align::Right;
    right.color = 0xFF0000;
    field->setTextFormat(right);
    const QImage image = paint(*field);
    const QRect moved = inkBox(image);
    EXPECT_GT(moved.left(), 100);
    EXPECT_LE(moved.right(), 198);
    bool red = false;
    for (int x = moved.left(); x <= moved.right(); ++x) {
        for (int y = moved.top(); y <= moved.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Antialiased edges blend into the white ground, so a single strongly red pixel is
            // enough.
            red = red || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
        }
    }
    EXPECT_TRUE(red) << "the text takes its colour";
}

TEST_F(TextFieldPainterTest, BackgroundBorderAndClip)
{
    auto field = addField();
    field->setWidth(30);
    field->setHeight(20);
    field->setBackground(true);
    field->setBackgroundColor(0x00FF00);
    field->setBorder(true);
    field->setBorderColor(0x0000FF);
    field->setText(QStringLiteral("很长很长很长的一行字"));

    // Larger than the 30 x 20 field, so that text running past the field would leave ink beside
    // it.
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        paintTextField(painter, *field);
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    // The last pixel of a 30 x 20 box: the border is drawn within the field's size, not around it.
    EXPECT_EQ(image.pixel(29, 19), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(15, 1), qRgb(0, 255, 0)) << "inside the border, above the text";
    EXPECT_TRUE(inkBox(image.copy(30, 0, 30, 40)).isEmpty()) << "the text is clipped to the box";
}

TEST_F(TextFieldPainterTest, CaretSelectionAndPreeditShowWhileFocused)
{
    auto field = addField(0, 0, TextFieldType::Input);
    field->setWidth(100);
    field->setHeight(24);
    const QRect unfocused = inkBox(paint(*field));
    EXPECT_TRUE(unfocused.isEmpty());

    stage->setFocus(field.get());
    const QRect caret = inkBox(paint(*field));
    ASSERT_FALSE(caret.isEmpty());
    EXPECT_LE(caret.width(), 2);
    EXPECT_NEAR(caret.left(), 2, 1);

    field->setText(QStringLiteral("日历"));
    field->setSelection(0, 2);
    // Taken after setText(), because the measured size depends on the text.
    const QRect textBox(2, 2, int(field->textWidth()), int(field->textHeight()));
    EXPECT_GT(darkShare(paint(*field), textBox), 0.5) << "the selection is inverted";

    // An empty selection at the end puts the caret behind the text, so textRight already counts it
    // and the extra 5 pixels below must come from the preedit string.
    field->setSelection(2, 2);
    const int textRight = inkBox(paint(*field)).right();
    field->inputMethod(QStringLiteral("bi"), {});
    EXPECT_EQ(field->text(), QStringLiteral("日历"));
    const QRect composing = inkBox(paint(*field));
    EXPECT_GT(composing.right(), textRight + 5) << "the preedit string is drawn after the text";

    stage->setFocus(nullptr);
    field->setSelection(0, 2);
    EXPECT_LT(darkShare(paint(*field), textBox), 0.5) << "no selection without focus";
}

TEST_F(TextFieldPainterTest, PasswordDrawsMasks)
{
    auto secret = addField();
    secret->setWidth(200);
    secret->setHeight(30);
    secret->setDisplayAsPassword(true);
    secret->setText(QStringLiteral("日历"));
    auto masks = addField();
    masks->setWidth(200);
    masks->setHeight(30);
    masks->setText(QStringLiteral("**"));
    // Equal images mean one asterisk for each character, in the same place and format as typed
    // asterisks.
    EXPECT_EQ(paint(*secret), paint(*masks));
}

TEST_F(TextFieldPainterTest, ScrolledFieldShowsItsLaterLines)
{
    // Fields from here share one size, so two drawings can differ only through text and scrolling.
    const auto lines = [this](const QString& text) {
        auto field = addField();
        field->setWidth(60);
        field->setHeight(24);
        field->setText(text);
        return field;
    };
    auto field = lines(QStringLiteral("一\n二\n三"));
    field->setScrollV(field->maxScrollV());
    // Lines count from 1. A maximum of 3 for three lines means that the box has room for one line
    // at a time.
    ASSERT_EQ(field->scrollV(), 3);
    // The last line shows where the first was, the others scrolled out of the box.
    EXPECT_EQ(paint(*field), paint(*lines(QStringLiteral("三"))));
}

TEST_F(TextFieldPainterTest, AFieldScrolledAcrossShowsTheLaterPartOfItsLine)
{
    const QString text = QStringLiteral("今天是农历三月初八宜出行");
    auto wide = addField();
    wide->setWidth(400);
    wide->setHeight(24);
    wide->setText(text);
    auto narrow = addField();
    narrow->setWidth(60);
    narrow->setHeight(24);
    narrow->setText(text);
    narrow->setScrollH(30);
    // With any other value the crop below would start at the wrong column.
    ASSERT_EQ(narrow->scrollH(), 30);
    // What the narrow box shows is the wide field's drawing 30 pixels further on.
    EXPECT_EQ(paint(*narrow), paint(*wide).copy(30, 0, 60, 24));
}

} // namespace
