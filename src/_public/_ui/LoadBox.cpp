/*
 * Loads a picture into a fresh container and swaps that container in for the loading display.
 * setUrl() starts load(), whose request ends in onLoaded() or onError(); the latter may start
 * load() once more with the fallback address. The box holds its request only weakly, since the
 * request keeps itself alive until it reports. The placeholder shape doubles as the box's size and
 * as the mask that fit() applies.
 */
#include "_public/_ui/LoadBox.h"

#include "_public/_net/LoadData.h"
#include "_public/_utils/MathUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace pub {

namespace {

constexpr quint32 kPlaceholderColor = 0x999999;
constexpr double kPlaceholderAlpha = 0.4;
constexpr double kPlaceholderSide = 100;
// The share of the free space left of and above a fitted picture.
constexpr double kOffset = 0.2;

} // namespace

LoadBox::LoadBox(QString url, std::shared_ptr<platform::DisplayObject> loadTip,
                 std::shared_ptr<platform::DisplayObject> errTip)
    : m_initialUrl(std::move(url)), _loadTip(std::move(loadTip)), _errTip(std::move(errTip))
{
}

LoadBox::~LoadBox()
{
    // The request can outlive the box, so it is told to stop instead of finishing a load nobody
    // will show.
    if (const auto request = m_request.lock())
        request->close();
}

void LoadBox::init()
{
    Container::init();
    m_rect = addChild(platform::make<platform::Shape>());
    m_rect->graphics().beginFill(kPlaceholderColor, kPlaceholderAlpha);
    m_rect->graphics().drawRect(0, 0, kPlaceholderSide, kPlaceholderSide);
    // load() needs weak_from_this(), which is still empty during construction, so the address
    // waits in m_initialUrl until init().
    setUrl(m_initialUrl);
}

void LoadBox::setUrl(const QString& value)
{
    // A new address earns its own fallback.
    isLoadDefault = false;
    load(value);
}

void LoadBox::load(const QString& address)
{
    if (address.isEmpty())
        return;
    removeShown(errSpr);
    errSpr = nullptr;
    // Closed before the container is replaced, so a late picture from the old address cannot land
    // in the new one.
    if (const auto request = m_request.lock())
        request->close();
    removeShown(loader);
    loader = platform::make<platform::Container>();
    const auto request = LoadData::getInstance();
    m_request = request;
    // The request owns the callbacks, so a strong pointer here would keep a dropped box alive
    // until the load ended.
    const std::weak_ptr<platform::DisplayObject> self = weak_from_this();
    request->loadFile(
        address,
        [self](const std::shared_ptr<platform::Bitmap>& picture) {
            if (const auto box = self.lock())
                static_cast<LoadBox&>(*box).onLoaded(picture);
        },
        [self] {
            if (const auto box = self.lock())
                static_cast<LoadBox&>(*box).onError();
        });
}

void LoadBox::clear()
{
    if (!loader)
        return;
    if (const auto request = m_request.lock())
        request->close();
    m_request.reset();
    loader->removeChildren();
    loader = nullptr;
}

void LoadBox::onLoaded(const std::shared_ptr<platform::Bitmap>& picture)
{
    m_request.reset();
    loader->addChild(picture);
    removeShown(_loadTip);
    // From here fit() sizes and places the picture's container exactly as it did the loading
    // display.
    _loadTip = loader;
    fit();
    dispatchEvent(platform::Event(platform::Event::COMPLETE));
}

void LoadBox::onError()
{
    clear();
    if (!_defaultUrl.isEmpty() && !isLoadDefault) {
        // Raised before load(), which unlike setUrl() leaves it alone, so a failing fallback comes
        // back here and goes on to the error display.
        isLoadDefault = true;
        load(_defaultUrl);
        return;
    }
    removeShown(_loadTip);
    if (_errTip)
        errSpr = addChild(_errTip);
    dispatchEvent(platform::Event(platform::Event::IO_ERROR));
}

double LoadBox::width() const
{
    return loader ? loader->width() : m_rect->width();
}

void LoadBox::setWidth(double value)
{
    m_rect->setWidth(value);
    fit();
}

double LoadBox::height() const
{
    return loader ? loader->height() : m_rect->height();
}

void LoadBox::setHeight(double value)
{
    m_rect->setHeight(value);
    fit();
}

void LoadBox::removeShown(const std::shared_ptr<platform::DisplayObject>& object)
{
    if (object && object->parent() == this)
        removeChild(*object);
}

void LoadBox::fit()
{
    if (!_loadTip)
        return;
    const double boxWidth = m_rect->width();
    const double boxHeight = m_rect->height();
    _loadTip->setMask(m_rect);
    const QPointF size =
        MathUtil::limitSize(_loadTip->width(), _loadTip->height(), boxWidth, boxHeight, !fullShow);
    _loadTip->setWidth(size.x());
    _loadTip->setHeight(size.y());
    addChild(_loadTip);
    // The width is read again after fitting. In a box 100 wide, content 60 wide starts at (100 -
    // 60) * 0.2 = 8; content 150 wide starts at -10, so the mask cuts 10 on the left and 40 on the
    // right.
    _loadTip->setX((boxWidth - _loadTip->width()) * kOffset);
    _loadTip->setY((boxHeight - _loadTip->height()) * kOffset);
}

} // namespace pub
