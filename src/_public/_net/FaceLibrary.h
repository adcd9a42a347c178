#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/skin/SkinLibrary.h"
#include "platform/skin/SymbolDomain.h"

#include <QString>
#include <memory>

namespace platform {
class Bitmap;
class Container;
class FrameClip;
class Sound;
class StateButton;
struct SymbolDefinition;
} // namespace platform

namespace pub {

// One skin library file, handing out a new instance of a symbol for each lookup. The outcome of
// load() arrives later from the event loop: "complete" once the symbols can be made, or "error"
// when the file is missing or damaged, with errorText() naming the file (and the line), so that
// nobody waits for a library that will never come. Until it has completed every lookup gives none.
class FaceLibrary : public platform::EventDispatcher
{
public:
    static inline const QString ERROR = QStringLiteral("error");

    FaceLibrary();
    ~FaceLibrary() override;

    // A path inside the install folder ("face/default/skin.xml").
    void load(const QString& assetURL);
    bool loaded() const { return _loaded; }
    const QString& filePath() const { return _libraryURL; }
    // Empty unless the last load failed.
    const QString& errorText() const { return _loader.errorText(); }

    // A clip counts as a container.
    std::shared_ptr<platform::Container> getSprite(const QString& className) const;
    std::shared_ptr<platform::FrameClip> getFrameClip(const QString& className) const;
    std::shared_ptr<platform::StateButton> getButton(const QString& className) const;
    std::shared_ptr<platform::Bitmap> getImage(const QString& className) const;
    // A new sound of the symbol's audio file.
    std::shared_ptr<platform::Sound> getSound(const QString& className) const;
    // The definition of the name in the symbol domain, which it keeps alive.
    std::shared_ptr<const platform::SymbolDefinition> getAsset(const QString& className) const;

    // The symbol domain of the completed file; none before the first completion.
    const std::shared_ptr<const platform::SymbolDomain>& loaderInfo() const { return _loaderInfo; }
    // Marks the library loaded and sends "complete".
    void setLoaderInfo(std::shared_ptr<const platform::SymbolDomain> info);

private:
    void onLoaderComplete(platform::Event& event);
    void onLoaderError(platform::Event& event);
    // The domain to make symbols from; none while not loaded.
    const platform::SymbolDomain* domain() const;

    QString _libraryURL;
    bool _loaded = false;
    platform::SkinLibrary _loader;
    std::shared_ptr<const platform::SymbolDomain> _loaderInfo;
};

} // namespace pub
