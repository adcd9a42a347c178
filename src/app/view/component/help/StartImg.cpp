/*
 * Runs the splash in steps that lie apart in time: init() arms a timer, loadPicture() chooses the
 * file by the stage's width, and onPicture() puts the result on view. The later steps look for the
 * stage again, as the splash may have left it meanwhile, and clear() undoes whichever step was
 * reached. showError() is independent of the picture and builds its card once. fillCentred() is
 * the drawing shared with the other picture views.
 */
#include "app/view/component/help/StartImg.h"

#include "_public/_net/LoadData.h"
#include "_public/_utils/MathUtil.h"
#include "app/data/GlobalFile.h"
#include "platform/core/Callback.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

#include <cmath>

namespace app {

namespace {

// The comparison is strict: a stage of exactly 580 still gets the smaller picture.
constexpr double BigPhoneWidth = 580;
constexpr double MessageMargin = 40;
constexpr double CardPadding = 18;
constexpr double CardRadius = 8;
constexpr quint32 Ink = 0x333333;
constexpr quint32 Card = 0xFFFFFF;
constexpr quint32 Line = 0xE2DDD3;

} // namespace

void StartImg::fillCentred(platform::Graphics& g, const std::shared_ptr<platform::BitmapData>& picture,
                           double width, double height, double scale)
{
    // The offset is half the spare room on each axis: 480 px in a width of 580 start at 50. A
    // larger picture gets a negative offset, so 600 px in 480 start at -60 and lose 60 on either
    // side.
    const QTransform placed(scale, 0, 0, scale, (width - picture->width() * scale) / 2,
                            (height - picture->height() * scale) / 2);
    g.beginBitmapFill(picture, placed, platform::Repeat::No,
                      scale == 1 ? platform::Smoothing::Off : platform::Smoothing::On);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

void StartImg::init()
{
    Container::init();
    // The handle is kept so that clear() can stop a load that has not begun.
    _delay = platform::callLater(LOAD_DELAY, platform::Callback(this, &StartImg::loadPicture));
}

void StartImg::loadPicture()
{
    const platform::Stage* onStage = stage();
    // Off the stage there is no width to judge by, so isBigPhone stays as it was and nothing is
    // loaded.
    if (!onStage)
        return;
    const bool big = onStage->stageWidth() > BigPhoneWidth;
    GlobalFile::getInstance().isBigPhone = big;
    _loader = pub::LoadData::getInstance();
    // No error callback: without its picture the splash stays empty.
    _loader->loadFile(QStringLiteral("data/img/%1.jpg").arg(big ? u"ph800x1100" : u"ph480x800"),
                      platform::Callback(this, &StartImg::onPicture));
}

void StartImg::onPicture(const std::shared_ptr<platform::Bitmap>& picture)
{
    // Dropped before the checks below, so clear() does not close a load that has already ended.
    _loader.reset();
    const platform::Stage* onStage = stage();
    if (_cleared || !onStage || !picture->bitmapData())
        return;
    _picture = picture;
    const double stageWidth = onStage->stageWidth();
    const double stageHeight = onStage->stageHeight();
    const double width = picture->bitmapData()->width();
    const double height = picture->bitmapData()->height();
    // A wider picture is painted at its own size and cut by the stage's edges; any other becomes a
    // child sized by limitSize(). Index 0 keeps that child beneath an error card shown earlier.
    if (width > stageWidth) {
        fillCentred(graphics(), picture->bitmapData(), stageWidth, stageHeight);
    } else {
        const QPointF size = pub::MathUtil::limitSize(width, height, stageWidth, stageHeight, false, true);
        picture->setWidth(size.x());
        picture->setHeight(size.y());
        picture->setX((stageWidth - size.x()) / 2);
        picture->setY((stageHeight - size.y()) / 2);
        addChildAt(picture, 0);
    }
}

void StartImg::clear()
{
    // Set first, so that a picture arriving after this is turned away by onPicture().
    _cleared = true;
    _delay.cancel();
    if (_loader) {
        _loader->close();
        _loader.reset();
    }
    if (_picture) {
        // A picture painted into the graphics was never added as a child, hence the check.
        if (_picture->parent() == this)
            removeChild(*_picture);
        _picture->setBitmapData(nullptr);
        _picture.reset();
    }
    if (graphicsIfAny())
        graphics().clear();
    // Leaving the parent comes last: it may release the last reference to the splash, and nothing
    // after it touches a member.
    if (platform::Container* holder = parent())
        holder->removeChild(*this);
}

void StartImg::showError(const QString& message)
{
    const platform::Stage* onStage = stage();
    // Off the stage the card is laid out for 480 x 800.
    const double stageWidth = onStage ? onStage->stageWidth() : 480;
    const double stageHeight = onStage ? onStage->stageHeight() : 800;
    if (!_message) {
        _message = platform::make<platform::Container>();
        _message->setName(QStringLiteral("errorBox"));
        // The order counts: the card must be child 0 and the text child 1, because the code below
        // fetches them by index and casts without a check.
        _message->addChild(platform::make<platform::Shape>())->setName(QStringLiteral("card"));
        auto text = _message->addChild(platform::make<platform::TextField>());
        text->setName(QStringLiteral("errorTxt"));
        text->setSelectable(false);
        text->setMultiline(true);
        text->setWordWrap(true);
        platform::TextFormat format;
        format.size = 20;
        format.color = Ink;
        format.align = platform::TextFormat::Align::Center;
        format.leading = 6;
        text->setDefaultTextFormat(format);
        text->setAutoSize(platform::AutoSize::Center);
        text->setX(CardPadding);
        text->setY(CardPadding);
        addChild(_message);
    }
    const double cardWidth = stageWidth - 2 * MessageMargin;
    const auto text = std::static_pointer_cast<platform::TextField>(_message->getChildAt(1));
    // Width and text are set before the card is drawn, since the wrapped text's height decides the
    // card's. On a 480 px stage the card is 400 wide and the text 364.
    text->setWidth(cardWidth - 2 * CardPadding);
    text->setText(message);
    platform::Graphics& card = std::static_pointer_cast<platform::Shape>(_message->getChildAt(0))->graphics();
    card.clear();
    card.lineStyle(1, Line);
    card.beginFill(Card);
    card.drawRoundRect(0, 0, cardWidth, text->height() + 2 * CardPadding, 2 * CardRadius);
    card.endFill();
    // Below the title of the picture.
    _message->setX(MessageMargin);
    _message->setY(std::round(stageHeight * 0.68));
}

} // namespace app
