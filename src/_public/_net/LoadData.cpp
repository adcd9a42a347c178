#include "_public/_net/LoadData.h"

#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

#include <QImage>

namespace pub {

using platform::UrlLoader;

namespace {

qint64 g_byteLimit = 64 * 1024 * 1024;
qint64 g_textLimit = 1024 * 1024;
// Weak: the slot keeps no request alive after it has reported.
std::weak_ptr<LoadData> g_last;

} // namespace

std::shared_ptr<LoadData> LoadData::getInstance(IsNew isNew)
{
    std::shared_ptr<LoadData> loader = isNew == IsNew::No ? g_last.lock() : nullptr;
    if (!loader) {
        loader = std::shared_ptr<LoadData>(new LoadData());
        g_last = loader;
    }
    return loader;
}

void LoadData::loadXML(const QString& filePath, XmlHandler getXML, CodePage gbCode, ErrorHandler errorFun,
                       std::optional<platform::FormFields> variables)
{
    applyCodePage(gbCode);
    auto done = [getXML = std::move(getXML), errorFun, id = id](const QByteArray& bytes) {
        if (!getXML)
            return;
        // Decoded now: the code page at arrival is the one that counts. Servers append footers
        // after the root element; whatever follows the last ">" is dropped.
        QString text = UrlLoader::decodeText(bytes);
        text.truncate(text.lastIndexOf(QLatin1Char('>')) + 1);
        const std::optional<XmlElement> xml = XmlElement::parse(text);
        // Callers rely on the order: the error callback starts a fallback, the result callback then
        // sees no XML.
        if (!xml)
            errorFun.call(id);
        getXML.call(xml, id);
    };
    request(filePath, variables, g_textLimit, std::move(done), std::move(errorFun));
}

void LoadData::loadXML(const QString& filePath, TextHandler getXML, CodePage gbCode, ErrorHandler errorFun,
                       std::optional<platform::FormFields> variables)
{
    applyCodePage(gbCode);
    request(filePath, variables, g_textLimit,
            UrlLoader::asText(
                [getXML = std::move(getXML), id = id](const QString& text) { getXML.call(text, id); }),
            std::move(errorFun));
}

void LoadData::loadFile(const QString& filePath, FileHandler getFile, ErrorHandler errorFun)
{
    auto done = [getFile = std::move(getFile), errorFun, id = id](const QByteArray& bytes) {
        const QImage image = QImage::fromData(bytes);
        std::shared_ptr<platform::BitmapData> data;
        try {
            data = std::make_shared<platform::BitmapData>(image);
        } catch (const platform::Error&) {
            // Not a picture, or one larger than a bitmap can be.
            errorFun.call(id);
            return;
        }
        if (getFile)
            getFile.call(platform::make<platform::Bitmap>(std::move(data)), id);
    };
    request(filePath, std::nullopt, g_byteLimit, std::move(done), std::move(errorFun));
}

void LoadData::loadByteArray(const QString& filePath, BytesHandler getFile, ErrorHandler errorFun,
                             platform::ByteBuffer::Endian endian)
{
    auto done = [getFile = std::move(getFile), endian, id = id](const QByteArray& bytes) {
        if (!getFile)
            return;
        platform::ByteBuffer buffer(bytes);
        buffer.setEndian(endian);
        getFile.call(std::move(buffer), id);
    };
    request(filePath, std::nullopt, g_byteLimit, std::move(done), std::move(errorFun));
}

void LoadData::close()
{
    // The loader's handlers may hold the last reference.
    const auto keep = shared_from_this();
    m_loader.abort();
}

void LoadData::setByteLimit(qint64 bytes)
{
    g_byteLimit = bytes;
}

qint64 LoadData::byteLimit()
{
    return g_byteLimit;
}

void LoadData::setTextLimit(qint64 bytes)
{
    g_textLimit = bytes;
}

qint64 LoadData::textLimit()
{
    return g_textLimit;
}

void LoadData::applyCodePage(CodePage gbCode)
{
    if (gbCode != CodePage::Keep)
        UrlLoader::setLegacyCodePage(gbCode == CodePage::Legacy);
}

void LoadData::request(const QString& filePath, const std::optional<platform::FormFields>& variables,
                       qint64 limit, UrlLoader::BytesHandler done, ErrorHandler errorFun)
{
    m_loader.setReplyLimit(limit);
    // Nobody else need hold the loader while its request runs; the cycle ends when the loader drops
    // its handlers, after reporting or on close().
    auto self = shared_from_this();
    auto onDone = [self, done = std::move(done)](const QByteArray& bytes) { done(bytes); };
    auto onError = [self, errorFun = std::move(errorFun), id = id] { errorFun.call(id); };
    if (variables)
        m_loader.postForm(filePath, *variables, std::move(onDone), std::move(onError));
    else
        m_loader.get(filePath, std::move(onDone), std::move(onError));
}

} // namespace pub
