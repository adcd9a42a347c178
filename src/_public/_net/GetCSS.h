#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/css/StyleSheet.h"
#include "platform/io/UrlLoader.h"
#include "platform/text/TextFormat.h"

#include <QString>
#include <optional>

namespace app {
class AppContext;
}

namespace pub {

// The holder of the component style sheet, one sheet for the life of the process: a component made
// before its text was parsed still sees the classes parsed later.
class GetCSS : public platform::EventDispatcher
{
public:
    // The class that becomes the shared default format when the holder loads a sheet itself.
    static inline const QString DEFAULT_FORMAT_CLASS = QStringLiteral("globDDalTextFormat");

    static GetCSS& getInstance();

    platform::StyleSheet& styleSheet() { return sheet; }
    // An empty format for a class the sheet lacks.
    platform::TextFormat getTextFormat(const QString& cssName) const;

    const QString& cssPath() const { return _cssPath; }
    // Loads a sheet's text into the sheet, then sends "complete" and sets the shared default format
    // (here and in strUtil). A file that cannot be read throws Error naming it from the loader's
    // callback.
    void setCssPath(const QString& value);
    const std::optional<platform::TextFormat>& textFormat() const { return _textFormat; }

protected:
    // One instance for the app; tests make their own.
    GetCSS() = default;

private:
    friend class app::AppContext;

    void onLoaded(const QString& text);

    std::optional<platform::TextFormat> _textFormat;
    QString _cssPath;
    platform::StyleSheet sheet;
    platform::UrlLoader loader;
};

} // namespace pub
