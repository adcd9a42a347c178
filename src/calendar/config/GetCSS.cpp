/*
 * Loads a style sheet as text, parses it and serves text formats made from its classes on first
 * request. A load ends in onText or onFailed, and both report by an event on this object.
 */
#include "calendar/config/GetCSS.h"

#include "app/AppContext.h"
#include "platform/core/Callback.h"
#include "platform/core/Event.h"
#include "platform/core/Trace.h"

namespace calendar {

GetCSS& GetCSS::getInstance()
{
    return app::AppContext::instance().get<GetCSS>();
}

void GetCSS::setCssPath(const QString& path)
{
    _cssPath = path;
    _loader.get(path, platform::UrlLoader::asText(platform::Callback(this, &GetCSS::onText)),
                platform::Callback(this, &GetCSS::onFailed));
}

platform::TextFormat GetCSS::getTextFormat(const QString& name) const
{
    auto found = m_formats.find(name);
    if (found == m_formats.end())
        found = m_formats.insert(name, platform::StyleSheet::transform(_styleSheet.getStyle(name)));
    return *found;
}

void GetCSS::onText(const QString& text)
{
    // Formats cached from an earlier sheet would otherwise outlive it. The cache is emptied before
    // the event goes out because listeners may ask for formats at once.
    m_formats.clear();
    _styleSheet.parseCSS(text);
    dispatchEvent(platform::Event(platform::Event::COMPLETE));
    _textFormat = getTextFormat(QStringLiteral("globalTextFormat"));
}

void GetCSS::onFailed()
{
    platform::trace(
        QStringLiteral("Error: 日历表使用的CSS样式包路径不对，请在添加到舞台之前设置正确的路径！错误地址:") +
        _cssPath);
    dispatchEvent(platform::Event(platform::Event::IO_ERROR));
}

} // namespace calendar
