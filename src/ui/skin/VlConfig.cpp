/*
 * Reads XML style entries into a map and loads them from text or through a chain of files. For a
 * list file the chain takes the libraries one by one, then the style files; each step starts the
 * next from its own completion, so one load runs at a time within a chain. The two queues hold
 * what is still to come, and "complete" is sent when both have run empty. Entries gather in the
 * same map, so the order of files decides which of two equal ids wins.
 */
#include "ui/skin/VlConfig.h"

#include "_public/_net/FaceLibrary.h"
#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "app/AppContext.h"
#include "platform/core/Callback.h"
#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <cmath>
#include <pugixml.hpp>
#include <utility>

namespace ui {

using platform::Error;
using platform::Event;
using platform::Style;

namespace {

// Ordinary text, so callers have to compare with it; an empty result means the attribute is there
// but empty.
const QString UNDEFINED = QStringLiteral("undefined");

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The root element of an XML text; throws for text that is not well-formed.
pugi::xml_node parseRoot(pugi::xml_document& document, const QString& data, const QString& source)
{
    // The parser works on its own copy, so these bytes may go at the end of the function. The
    // returned node points into the caller's document, which must outlive it.
    const QByteArray bytes = data.toUtf8();
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.constData(), std::size_t(bytes.size()));
    if (!parsed)
        throw Error(QStringLiteral("%1: damaged XML (%2)").arg(source, text(parsed.description())));
    return document.document_element();
}

} // namespace

VlConfig& VlConfig::getInstance()
{
    return app::AppContext::instance().get<VlConfig>();
}

const Style& VlConfig::getStyle(const QString& cssID) const
{
    // Static, so the returned reference stays valid after the call. A reference to a stored entry
    // holds only until the map changes.
    static const Style none;
    const auto entry = dataObj_.constFind(cssID);
    return entry == dataObj_.cend() ? none : *entry;
}

QString VlConfig::getStyleValue(const QString& cssID, const QString& cssValue) const
{
    return getStyle(cssID).value(cssValue, UNDEFINED);
}

platform::TextFormat VlConfig::transform(const Style& obj, int minSize)
{
    platform::TextFormat format = platform::StyleSheet::transform(obj);
    const auto fontSize = obj.constFind(QStringLiteral("fontSize"));
    // The minimum applies only to an entry that gives a size; otherwise the converted format is
    // returned as it is.
    if (fontSize == obj.cend())
        return format;
    const double number = platform::Value::stringToNumber(*fontSize);
    // Halves round up; an empty or unreadable size counts as 0, and so as the minimum.
    const double size = std::isfinite(number) ? std::floor(number + 0.5) : 0;
    // With a minimum of 16, "13" gives 16, "20.5" gives 21 and an unreadable size gives 16.
    format.size = std::max(size, double(minSize));
    return format;
}

void VlConfig::setConfigData(const QString& data)
{
    // The old entries go before the new text is read, so they are gone even when parse() throws.
    dataObj_.clear();
    parse(data, QStringLiteral("configData"));
}

void VlConfig::appendConfigData(const QString& data)
{
    parse(data, QStringLiteral("configData"));
}

void VlConfig::parse(const QString& data, const QString& source)
{
    pugi::xml_document document;
    const pugi::xml_node root = parseRoot(document, data, source);
    // Reached only by well-formed XML; damaged text has thrown by now and leaves this flag and the
    // map untouched.
    exist_ = true;
    for (const pugi::xml_node& element : root.children()) {
        if (element.type() != pugi::node_element)
            continue;
        Style entry;
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            const QString name = text(attribute.name());
            const QString value = text(attribute.value());
            // The text-format conversion takes colours in CSS form; one written so stays as it is.
            const bool bareColor = name == u"color" && !value.startsWith(QLatin1Char('#'));
            // "ff0000" becomes "#ff0000", while "#ff0000" is kept.
            entry.insert(name, bareColor ? QLatin1Char('#') + value : value);
        }
        dataObj_.insert(entry.value(QStringLiteral("id")), entry);
    }
}

void VlConfig::setSkinConfig(const QString& address)
{
    loader = std::make_unique<platform::UrlLoader>();
    loader->get(address,
                platform::UrlLoader::asText(platform::Callback<void(const QString&)>(
                    this, [this, address](const QString& list) { onListLoaded(address, list); })),
                [address] { loadFailed(address); });
}

void VlConfig::onListLoaded(const QString& address, const QString& list)
{
    pugi::xml_document document;
    const pugi::xml_node root = parseRoot(document, list, address);
    // Set before the first library of the list is loaded.
    pub::Skin::librarys().setImgDefaultPath(text(root.attribute("img").value()));
    // Leftovers of an earlier list must not mix with this one.
    _configList.clear();
    libraryList.clear();
    // Sorts the elements into two queues and skips other names. Order is kept within a queue, but
    // libraries go first: css A, xml B, css C load as B, A, C.
    for (const pugi::xml_node& element : root.children()) {
        const QString name = text(element.name());
        if (name == CSS_ELEMENT)
            _configList.append(text(element.attribute("path").value()));
        else if (name == LIBRARY_ELEMENT)
            libraryList.append(text(element.attribute("path").value()));
    }
    loadNextLibrary();
}

void VlConfig::loadNextLibrary()
{
    if (libraryList.isEmpty()) {
        nextStyleFile();
        return;
    }
    auto library = std::make_shared<pub::FaceLibrary>();
    pub::Skin::setFaceLibrary(library);
    // Both listeners are in place before load(), so an event sent during that call is heard too.
    library->addEventListener(Event::COMPLETE, this, &VlConfig::onLibraryComplete);
    library->addEventListener(pub::FaceLibrary::ERROR, this, &VlConfig::onLibraryError);
    library->load(libraryList.takeFirst());
}

void VlConfig::onLibraryComplete(Event& event)
{
    // Done before the chain moves on, so that this library cannot advance it twice.
    stopListening(*event.currentTarget());
    loadNextLibrary();
}

void VlConfig::onLibraryError(Event& event)
{
    stopListening(*event.currentTarget());
    // The chain ends here rather than wait for a library that never comes.
    loadFailed(static_cast<const pub::FaceLibrary&>(*event.currentTarget()).errorText());
}

void VlConfig::stopListening(platform::EventDispatcher& library)
{
    // Only one of the two events has come, but both listeners are still attached.
    library.removeEventListener(Event::COMPLETE, this, &VlConfig::onLibraryComplete);
    library.removeEventListener(pub::FaceLibrary::ERROR, this, &VlConfig::onLibraryError);
}

void VlConfig::setConfigPathList(const QStringList& list)
{
    // Takes the place of any style files still waiting.
    _configList = list;
    nextStyleFile();
}

void VlConfig::nextStyleFile()
{
    if (!_configList.isEmpty()) {
        setConfigPath(_configList.takeFirst());
        return;
    }
    // The loader goes before the event is sent; the other way round, a load started by a handler
    // would be dropped.
    loader.reset();
    dispatchEvent(Event(Event::COMPLETE));
}

void VlConfig::setConfigPath(const QString& address)
{
    // Also works alone: once the file is read the chain goes on, so with an empty queue "complete"
    // follows this one file.
    _configPath = address;
    loader = std::make_unique<platform::UrlLoader>();
    loader->get(address,
                platform::UrlLoader::asText(platform::Callback<void(const QString&)>(
                    this, [this, address](const QString& data) { onStyleLoaded(address, data); })),
                [address] { loadFailed(address); });
}

void VlConfig::onStyleLoaded(const QString& address, const QString& data)
{
    // If this throws, the next file is not asked for and "complete" is not sent; entries from
    // earlier files stay.
    parse(data, address);
    nextStyleFile();
}

void VlConfig::loadFailed(const QString& address)
{
    throw Error(QStringLiteral("加载失败，请设置正确的路径！错误地址:") + address);
}

} // namespace ui
