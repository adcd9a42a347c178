#pragma once

// What the benchmarks that draw with the app folder or run the browser engine share.

#include "AssetsFolder.h"
#include "_public/_net/FaceLibrary.h"
#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "platform/io/Folders.h"
#include "platform/web/WebEngineSetup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <memory>

namespace bench {

// An offscreen application that can run the browser engine.
inline QApplication& engineApplication()
{
    static int argc = 1;
    static char name[] = "brisloom-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        platform::WebEngineSetup::prepare();
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Runs the event loop until done() holds; false after a minute.
template <class Predicate> bool spinUntil(Predicate done)
{
    const QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline std::shared_ptr<pub::FaceLibrary> loadedLibrary(const QString& path)
{
    auto library = std::make_shared<pub::FaceLibrary>();
    library->load(path);
    while (!library->loaded() && library->errorText().isEmpty())
        QCoreApplication::processEvents();
    return library->loaded() ? library : nullptr;
}

// The shipped skin libraries, as the app searches them, while it lives.
struct ShippedSkins
{
    ShippedSkins()
    {
        platform::Folders::setInstallFolder(assetsFolder());
        pub::Skin::clearAll();
        main = loadedLibrary(QStringLiteral("face/default/skin.xml"));
        component = loadedLibrary(QStringLiteral("face/default/phcomponent.xml"));
        if (main && component) {
            pub::Skin::setFaceLibrary(main);
            pub::Skin::librarys().addLib(component);
        }
    }
    ~ShippedSkins()
    {
        pub::Skin::clearAll();
        platform::Folders::reset();
    }
    bool ok() const { return main && component; }

    std::shared_ptr<pub::FaceLibrary> main;
    std::shared_ptr<pub::FaceLibrary> component;
};

} // namespace bench
