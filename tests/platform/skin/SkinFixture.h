#pragma once

#include "platform/core/Event.h"
#include "platform/display/DisplayObject.h"
#include "platform/io/Folders.h"
#include "platform/skin/SkinLibrary.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace skintest {

// An install folder of its own for each test, a library loaded from a file written into it, and a
// check that every display object made in the test is gone at the end.
class SkinFixture : public ::testing::Test
{
protected:
    static inline const QString skinPath = QStringLiteral("face/default/skin.xml");

    void SetUp() override
    {
        platform::Folders::setInstallFolder(m_tmp.filePath(QStringLiteral("app")));
        m_baseline = platform::DisplayObject::liveCount();
    }

    void TearDown() override
    {
        library.reset();
        platform::Folders::reset();
        EXPECT_EQ(platform::DisplayObject::liveCount(), m_baseline) << "display objects outlived the test";
    }

    // Writes a file under the install folder.
    void write(const QString& relative, const QByteArray& bytes) const
    {
        m_tmp.write(QStringLiteral("app/") + relative, bytes);
    }

    void writePicture(const QString& relative, int width, int height, QRgb color) const
    {
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(color);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
        write(relative, png);
    }

    // Loads a file of the install folder into a new library and waits for its outcome: the type of
    // the event it sent.
    QString load(const QString& path = skinPath)
    {
        library = std::make_unique<platform::SkinLibrary>();
        outcome.clear();
        for (const QString& type :
             {platform::Event::COMPLETE, platform::Event::IO_ERROR, platform::SkinLibrary::ERROR})
            library->on(type, [this](platform::Event& event) { outcome = event.type(); });
        library->load(path);
        EXPECT_TRUE(outcome.isEmpty()) << "the library reported inside load()";
        EXPECT_TRUE(waitFor([this] { return !outcome.isEmpty(); }));
        return outcome;
    }

    // A library of the given symbols (and defs), written and loaded; the test fails unless it completes.
    void loadSymbols(const QByteArray& body)
    {
        write(skinPath, "<library>\n" + body + "\n</library>\n");
        ASSERT_EQ(load(), platform::Event::COMPLETE) << library->errorText().toStdString();
    }

    std::unique_ptr<platform::SkinLibrary> library;
    QString outcome;

private:
    TempFolder m_tmp;
    int m_baseline = 0;
};

} // namespace skintest
