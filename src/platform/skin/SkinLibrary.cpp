/*
 * Loads a skin file and publishes its symbols as one domain, or reports why it could not. load
 * clears the old state and starts the request; onBytes or onFailed finishes it later, using the
 * path and folder that load stored.
 */
#include "platform/skin/SkinLibrary.h"

#include "platform/core/Callback.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"
#include "platform/skin/SkinReader.h"

#include <QFileInfo>

namespace platform {

namespace {

std::shared_ptr<const SymbolDomain> emptyDomain()
{
    // One empty domain serves all libraries, so m_domain is never null and lookups need no check.
    static const auto empty = std::make_shared<const SymbolDomain>();
    return empty;
}

} // namespace

SkinLibrary::SkinLibrary() : m_domain(emptyDomain()) {}

SkinLibrary::~SkinLibrary() = default;

void SkinLibrary::load(const QString& path)
{
    m_path = path;
    m_loaded = false;
    m_errorText.clear();
    m_domain = emptyDomain();
    // An address the loader refuses gets no folder; it fails before pictures matter.
    const std::optional<QString> file = Paths::resolveInside(Folders::installFolder(), path);
    m_folder = file ? QFileInfo(*file).path() : QString();
    m_loader.get(path, Callback(this, &SkinLibrary::onBytes), Callback(this, &SkinLibrary::onFailed));
}

void SkinLibrary::onBytes(const QByteArray& bytes)
{
    std::shared_ptr<const SymbolDomain> domain;
    try {
        domain = std::make_shared<const SymbolDomain>(SkinReader::read(bytes, m_path, m_folder));
    } catch (const Error& error) {
        fail(ERROR, error.message());
        return;
    }
    // Replaced only after the whole file was read, and before the event, so that listeners can
    // look symbols up at once.
    m_domain = std::move(domain);
    m_loaded = true;
    dispatchEvent(Event(Event::COMPLETE));
}

void SkinLibrary::onFailed()
{
    fail(Event::IO_ERROR, QStringLiteral("%1: cannot be read").arg(m_path));
}

void SkinLibrary::fail(const QString& type, const QString& text)
{
    m_errorText = text;
    trace(QStringLiteral("skin library: %1").arg(text));
    dispatchEvent(Event(type));
}

} // namespace platform
