#pragma once

#include "_public/_net/XmlElement.h"
#include "platform/codec/ByteBuffer.h"
#include "platform/io/UrlLoader.h"

#include <QString>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Bitmap;
}

namespace pub {

// What a LoadData callback holds: a callable of its arguments, or of those and the request's id.
template <class F, class... Args>
concept LoadCallable = std::invocable<F&, Args...> || std::invocable<F&, Args..., const QString&>;

// One request by address: a path inside the install folder, a file URL, or an HTTP address whose
// query the caller has already written. Each request takes a loader of its own from getInstance();
// the request keeps its loader, and so its callbacks, alive until it has reported, so callers need
// not hold on to it. Results and errors arrive later from the event loop, never inside the call.
// Every failure (missing file, no connection, an error status, a reply that is not a picture, the
// platform's time-out of a hung request, a reply over its kind's size limit) calls the error callback
// with no argument but the id, for a callback that takes it.
class LoadData : public std::enable_shared_from_this<LoadData>
{
public:
    // A callback that takes the request's id as an extra last argument, or goes without it.
    template <class... Args> class Callback
    {
    public:
        Callback() = default;
        template <LoadCallable<Args...> F> Callback(F f)
        {
            if constexpr (std::invocable<F&, Args...>)
                m_plain = std::move(f);
            else
                m_tagged = std::move(f);
        }

        explicit operator bool() const { return m_plain || m_tagged; }
        // Nothing for an empty callback.
        void call(Args... args, const QString& id) const
        {
            if (m_tagged)
                m_tagged(std::forward<Args>(args)..., id);
            else if (m_plain)
                m_plain(std::forward<Args>(args)...);
        }

    private:
        std::function<void(Args...)> m_plain;
        std::function<void(Args..., const QString&)> m_tagged;
    };

    // Nullopt when XML was asked for and the reply was not XML; the error callback has run first.
    using XmlHandler = Callback<const std::optional<XmlElement>&>;
    using TextHandler = Callback<const QString&>;
    using FileHandler = Callback<const std::shared_ptr<platform::Bitmap>&>;
    using BytesHandler = Callback<platform::ByteBuffer>;
    using ErrorHandler = Callback<>;

    // What a text request does to the process-wide code page of loaded text before it starts; the
    // setting stays for every later request.
    enum class CodePage { Keep, Utf8, Legacy };
    enum class IsNew { Yes, No };

    // A new loader for every request. With IsNew::No the last one made, while its request keeps it;
    // a new one once it has gone.
    static std::shared_ptr<LoadData> getInstance(IsNew isNew = IsNew::Yes);

    // A tag of the requests started from now on, handed to the callbacks that take it; nothing sets it.
    QString id;

    // A GET, or with variables a POST of them as an HTML form. The reply is cut after its last ">"
    // (a reply without one becomes the empty text) and parsed, but only when there is a result
    // callback; an empty text parses as a null element.
    void loadXML(const QString& filePath, XmlHandler getXML = {}, CodePage gbCode = CodePage::Keep,
                 ErrorHandler errorFun = {}, std::optional<platform::FormFields> variables = {});
    // The same request, with the reply handed over as text, uncut.
    void loadXML(const QString& filePath, TextHandler getXML, CodePage gbCode = CodePage::Keep,
                 ErrorHandler errorFun = {}, std::optional<platform::FormFields> variables = {});
    // A picture (PNG, JPEG, GIF, BMP), handed over as a new bitmap display.
    void loadFile(const QString& filePath, FileHandler getFile = {}, ErrorHandler errorFun = {});
    // Every byte of the reply in a new buffer at position 0, in the given byte order.
    void loadByteArray(const QString& filePath, BytesHandler getFile = {}, ErrorHandler errorFun = {},
                       platform::ByteBuffer::Endian endian = platform::ByteBuffer::Endian::Big);

    // Abandons the request under way: nothing is reported for it any more.
    void close();

    // The largest reply a request takes, read when it starts: bytes and pictures (a note file), and
    // text and XML (a server's answer).
    static void setByteLimit(qint64 bytes);
    static qint64 byteLimit();
    static void setTextLimit(qint64 bytes);
    static qint64 textLimit();

private:
    LoadData() = default;

    static void applyCodePage(CodePage gbCode);

    // Holds this object in the loader's handlers until one of them has run or the request is closed.
    void request(const QString& filePath, const std::optional<platform::FormFields>& variables, qint64 limit,
                 platform::UrlLoader::BytesHandler done, ErrorHandler errorFun);

    platform::UrlLoader m_loader;
};

} // namespace pub
