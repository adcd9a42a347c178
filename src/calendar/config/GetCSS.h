#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/css/StyleSheet.h"
#include "platform/io/UrlLoader.h"
#include "platform/text/TextFormat.h"

#include <QHash>
#include <QString>
#include <optional>

namespace app {
class AppContext;
}

namespace calendar {

// The calendar style sheet, from which the month calendar's graphics take their styles. Setting the
// path loads it; "complete" follows on this holder once the sheet is parsed. When the file cannot be
// read, the error is traced and "ioError" follows instead, so that whoever waits is not left waiting.
class GetCSS : public platform::EventDispatcher
{
public:
    static GetCSS& getInstance();

    const QString& cssPath() const { return _cssPath; }
    // A path inside the app folder; starts loading it.
    void setCssPath(const QString& path);

    const platform::StyleSheet& styleSheet() const { return _styleSheet; }
    // Made from the class "globalTextFormat" just after "complete" went out.
    const std::optional<platform::TextFormat>& textFormat() const { return _textFormat; }
    // Empty for a class the sheet lacks.
    platform::TextFormat getTextFormat(const QString& name) const;

private:
    friend class app::AppContext;
    GetCSS() = default;

    void onText(const QString& text);
    void onFailed();

    QString _cssPath;
    platform::StyleSheet _styleSheet;
    std::optional<platform::TextFormat> _textFormat;
    // The formats made from the sheet so far: every calendar cell asks for the same few.
    mutable QHash<QString, platform::TextFormat> m_formats;
    platform::UrlLoader _loader;
};

} // namespace calendar
