#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/io/UrlLoader.h"
#include "platform/skin/SymbolDomain.h"

#include <QString>
#include <memory>

namespace platform {

// One skin library file, loaded from a path inside the install folder ("face/default/skin.xml").
// The outcome arrives later from the event loop, never inside load(): Event::COMPLETE once every
// symbol can be made; Event::IO_ERROR when the file cannot be read, or ERROR when it is not a good
// skin library, with errorText() naming the file and the line (both are traced too). Until it has
// completed, and after an error, the library answers null to every lookup: nothing is half-loaded.
class SkinLibrary : public EventDispatcher
{
public:
    static inline const QString ERROR = QStringLiteral("error");

    SkinLibrary();
    ~SkinLibrary() override;

    // Starts again from nothing; a load still under way is dropped.
    void load(const QString& path);
    bool loaded() const { return m_loaded; }
    // The path last given to load().
    const QString& path() const { return m_path; }
    // Empty unless the last load failed.
    const QString& errorText() const { return m_errorText; }

    // The loaded symbols; an empty domain until the library has completed. Held by the caller, it
    // stays as it was when the library loads another file.
    const std::shared_ptr<const SymbolDomain>& domain() const { return m_domain; }

    std::shared_ptr<Container> createContainer(const QString& name) const
    {
        return m_domain->createContainer(name);
    }
    std::shared_ptr<FrameClip> createFrameClip(const QString& name) const
    {
        return m_domain->createFrameClip(name);
    }
    std::shared_ptr<StateButton> createButton(const QString& name) const
    {
        return m_domain->createButton(name);
    }
    std::shared_ptr<Bitmap> createBitmap(const QString& name) const { return m_domain->createBitmap(name); }
    std::shared_ptr<Sound> createSound(const QString& name) const { return m_domain->createSound(name); }

private:
    void onBytes(const QByteArray& bytes);
    void onFailed();
    void fail(const QString& type, const QString& text);

    UrlLoader m_loader;
    QString m_path;
    // Pictures resolve inside the library's own folder.
    QString m_folder;
    bool m_loaded = false;
    QString m_errorText;
    std::shared_ptr<const SymbolDomain> m_domain;
};

} // namespace platform
