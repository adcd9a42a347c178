/*
 * Turns the outcome of a skin file load into one of two events and makes symbols from the loaded
 * domain. A completed load goes through setLoaderInfo, which a caller can also use directly with a
 * domain of its own. The lookups all pass through domain(), where the _loaded flag decides whether
 * there is anything to search.
 */
#include "_public/_net/FaceLibrary.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/FrameClip.h"
#include "platform/display/StateButton.h"
#include "platform/media/Sound.h"

namespace pub {

using platform::Event;

FaceLibrary::FaceLibrary()
{
    _loader.addEventListener(Event::COMPLETE, this, &FaceLibrary::onLoaderComplete);
    _loader.addEventListener(Event::IO_ERROR, this, &FaceLibrary::onLoaderError);
    // Both kinds of loader error share one handler, so a listener needs to watch just COMPLETE and
    // ERROR.
    _loader.addEventListener(platform::SkinLibrary::ERROR, this, &FaceLibrary::onLoaderError);
}

FaceLibrary::~FaceLibrary() = default;

void FaceLibrary::load(const QString& assetURL)
{
    // Closes the lookups during a reload. The previous domain stays in _loaderInfo, so
    // loaderInfo() still returns it while domain() gives null.
    _loaded = false;
    _libraryURL = assetURL;
    _loader.load(assetURL);
}

void FaceLibrary::onLoaderComplete(Event&)
{
    setLoaderInfo(_loader.domain());
}

void FaceLibrary::onLoaderError(Event&)
{
    dispatchEvent(Event(ERROR));
}

void FaceLibrary::setLoaderInfo(std::shared_ptr<const platform::SymbolDomain> info)
{
    // Domain and flag are set before the event goes out, so that a listener can look up symbols in
    // its handler.
    _loaderInfo = std::move(info);
    _loaded = true;
    dispatchEvent(Event(Event::COMPLETE));
}

const platform::SymbolDomain* FaceLibrary::domain() const
{
    return _loaded ? _loaderInfo.get() : nullptr;
}

// Null means either that the library is not loaded or that the domain made nothing for the name;
// the other create lookups work the same way.
std::shared_ptr<platform::Container> FaceLibrary::getSprite(const QString& className) const
{
    const platform::SymbolDomain* symbols = domain();
    return symbols ? symbols->createContainer(className) : nullptr;
}

std::shared_ptr<platform::FrameClip> FaceLibrary::getFrameClip(const QString& className) const
{
    const platform::SymbolDomain* symbols = domain();
    return symbols ? symbols->createFrameClip(className) : nullptr;
}

std::shared_ptr<platform::StateButton> FaceLibrary::getButton(const QString& className) const
{
    const platform::SymbolDomain* symbols = domain();
    return symbols ? symbols->createButton(className) : nullptr;
}

std::shared_ptr<platform::Bitmap> FaceLibrary::getImage(const QString& className) const
{
    const platform::SymbolDomain* symbols = domain();
    return symbols ? symbols->createBitmap(className) : nullptr;
}

std::shared_ptr<platform::Sound> FaceLibrary::getSound(const QString& className) const
{
    const platform::SymbolDomain* symbols = domain();
    return symbols ? symbols->createSound(className) : nullptr;
}

std::shared_ptr<const platform::SymbolDefinition> FaceLibrary::getAsset(const QString& className) const
{
    const platform::SymbolDomain* symbols = domain();
    const platform::SymbolDefinition* definition = symbols ? symbols->definition(className) : nullptr;
    // Points at the definition but shares ownership of the whole domain, so the result stays valid
    // after this library loads another file or is destroyed.
    return definition ? std::shared_ptr<const platform::SymbolDefinition>(_loaderInfo, definition) : nullptr;
}

} // namespace pub
