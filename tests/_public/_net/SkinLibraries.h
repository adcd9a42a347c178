#pragma once

#include "_public/_net/FaceLibrary.h"
#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "platform/core/Event.h"
#include "platform/core/ScopedConnection.h"
#include "platform/io/Folders.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace skintest {

// Skin libraries written into an install folder of their own and loaded for real. While it lives
// the search list starts empty, and it is emptied again at the end.
class SkinLibraries
{
public:
    static inline const QString mainPath = QStringLiteral("face/default/skin.xml");
    static inline const QString componentPath = QStringLiteral("face/default/phcomponent.xml");

    SkinLibraries()
    {
        platform::Folders::setInstallFolder(m_tmp.filePath(QStringLiteral("app")));
        pub::Skin::clearAll();
    }
    ~SkinLibraries()
    {
        pub::Skin::clearAll();
        platform::Folders::reset();
    }
    SkinLibraries(const SkinLibraries&) = delete;
    SkinLibraries& operator=(const SkinLibraries&) = delete;

    void write(const QString& relative, const QByteArray& bytes) const
    {
        m_tmp.write(QStringLiteral("app/") + relative, bytes);
    }

    // A library file of these symbols.
    void writeSymbols(const QString& path, const QByteArray& symbols) const
    {
        write(path, "<library>\n" + symbols + "\n</library>\n");
    }

    // Loads a file of the install folder and waits for its outcome: the type of the event sent.
    static QString load(pub::FaceLibrary& library, const QString& path)
    {
        QString outcome;
        std::vector<platform::ScopedConnection> listening;
        for (const QString& type : {platform::Event::COMPLETE, pub::FaceLibrary::ERROR})
            listening.emplace_back(
                library.on(type, [&outcome](platform::Event& event) { outcome = event.type(); }));
        library.load(path);
        EXPECT_TRUE(outcome.isEmpty()) << "the library reported inside load()";
        EXPECT_TRUE(waitFor([&] { return !outcome.isEmpty(); }));
        return outcome;
    }

    // The app's arrangement: the main library as Skin.faceLibrary, the component library behind it.
    void install(const QByteArray& mainSymbols, const QByteArray& componentSymbols = {})
    {
        writeSymbols(mainPath, mainSymbols);
        writeSymbols(componentPath, componentSymbols);
        main = std::make_shared<pub::FaceLibrary>();
        pub::Skin::setFaceLibrary(main);
        ASSERT_EQ(load(*main, mainPath), platform::Event::COMPLETE) << main->errorText().toStdString();
        component = std::make_shared<pub::FaceLibrary>();
        pub::Skin::librarys().addLib(component);
        ASSERT_EQ(load(*component, componentPath), platform::Event::COMPLETE)
            << component->errorText().toStdString();
    }

    std::shared_ptr<pub::FaceLibrary> main;
    std::shared_ptr<pub::FaceLibrary> component;

private:
    TempFolder m_tmp;
};

} // namespace skintest
