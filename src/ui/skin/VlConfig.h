#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/css/StyleSheet.h"
#include "platform/io/UrlLoader.h"
#include "platform/text/TextFormat.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace ui {

// The style configuration: XML entries by id, each a map of attribute texts. Components copy
// exist() when they are made and take their looks from here only when it was true then.
//
// A list file names skin libraries and style files; setSkinConfig() loads the libraries one after
// the other (each becomes Skin's main library), then the style files, and sends "complete" after
// the last, at once when there are none. A file that cannot be read, or is not XML, and a library
// that fails to load, throw Error naming the address from the loader's callback (the event loop
// traces it) and the chain stops there.
class VlConfig : public platform::EventDispatcher
{
public:
    // The element of a list file that names a skin library, after the libraries' file format.
    static inline const QString LIBRARY_ELEMENT = QStringLiteral("xml");
    static inline const QString CSS_ELEMENT = QStringLiteral("css");

    static VlConfig& getInstance();

    // True from the first parse of any configuration on.
    bool exist() const { return exist_; }
    const QHash<QString, platform::Style>& dataObj() const { return dataObj_; }

    // The stored entry itself; an empty map for an id that has none.
    const platform::Style& getStyle(const QString& cssID) const;
    // "undefined" when the entry or the attribute is missing.
    QString getStyleValue(const QString& cssID, const QString& cssValue) const;
    // A text style entry as a format; a fontSize below minSize is raised to it.
    static platform::TextFormat transform(const platform::Style& obj, int minSize = 16);

    // Replaces every entry by those of the XML text.
    void setConfigData(const QString& data);
    // Adds the entries of the XML text, each replacing a stored entry of the same id whole.
    void appendConfigData(const QString& data);

    void setSkinConfig(const QString& address);
    // Loads the style files in order; the list is consumed.
    void setConfigPathList(const QStringList& list);
    const QString& configPath() const { return _configPath; }
    void setConfigPath(const QString& address);

protected:
    // One instance for the app; tests make their own.
    VlConfig() = default;

private:
    void parse(const QString& data, const QString& source);
    void onListLoaded(const QString& address, const QString& text);
    void loadNextLibrary();
    void onLibraryComplete(platform::Event& event);
    // Throws, with the library's file and what is wrong with it.
    void onLibraryError(platform::Event& event);
    void stopListening(platform::EventDispatcher& library);
    void onStyleLoaded(const QString& address, const QString& text);
    // The next style file of the chain, or "complete" when none is left.
    void nextStyleFile();
    // Throws: the chain stops at an address that cannot be read.
    [[noreturn]] static void loadFailed(const QString& address);

    QString _configPath;
    QStringList _configList;
    QStringList libraryList;
    bool exist_ = false;
    std::unique_ptr<platform::UrlLoader> loader;
    QHash<QString, platform::Style> dataObj_;
};

} // namespace ui
