/*
 * Loads style sheet text into one lasting sheet and derives the shared default text format from
 * it.
 */
#include "_public/_net/GetCSS.h"

#include "_public/_utils/strUtil.h"
#include "app/AppContext.h"
#include "platform/core/Callback.h"
#include "platform/core/Error.h"

namespace pub {

GetCSS& GetCSS::getInstance()
{
    return app::AppContext::instance().get<GetCSS>();
}

platform::TextFormat GetCSS::getTextFormat(const QString& cssName) const
{
    return platform::StyleSheet::transform(sheet.getStyle(cssName));
}

void GetCSS::setCssPath(const QString& value)
{
    _cssPath = value;
    // The path is captured by value because the error callback can run after the argument is gone.
    loader.get(value, platform::UrlLoader::asText(platform::Callback(this, &GetCSS::onLoaded)), [value] {
        throw platform::Error(
            QStringLiteral("CSS样式包路径不对，请在添加到舞台之前设置正确的路径！错误地址:") + value);
    });
}

void GetCSS::onLoaded(const QString& text)
{
    sheet.parseCSS(text);
    // Sent before the default format is renewed, so textFormat() may still hold the earlier one
    // here.
    dispatchEvent(platform::Event(platform::Event::COMPLETE));
    _textFormat = getTextFormat(DEFAULT_FORMAT_CLASS);
    strUtil::setTextFormat(_textFormat);
}

} // namespace pub
