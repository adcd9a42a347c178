/*
 * Checks how a FaceLibrary loads a file of skin symbols and hands them out by name. load() returns
 * at once and the outcome arrives later as a COMPLETE or ERROR event, so the tests either wait for
 * a counter to rise or use SkinLibraries::load(), which returns the type of the event. Lookups
 * answer null until a load has completed, and also for a name that is unknown or of another kind.
 * The fixture's SkinLibraries writes the files each test then loads.
 */
#include "_public/_net/FaceLibrary.h"

#include "SkinLibraries.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/FrameClip.h"
#include "platform/display/StateButton.h"
#include "platform/media/Sound.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using pub::FaceLibrary;
using skintest::SkinLibraries;

namespace {

// One symbol for each kind a lookup exists for. The src paths are relative, and the picture for
// img/pic.png is written under face/default by the test that uses this text.
const QByteArray everyKind = R"(
<symbol name="Box" kind="container"><shape name="bg"><rect width="40" height="20" fill="#417A6B"/></shape></symbol>
<symbol name="Anim" kind="clip"><frame/><frame/></symbol>
<symbol name="Btn" kind="button"><up><shape><rect width="10" height="10"/></shape></up></symbol>
<symbol name="Pic" kind="bitmap" src="img/pic.png"/>
<symbol name="Beep" kind="sound" src="snd/beep.mp3"/>)";

class FaceLibraryTest : public ::testing::Test
{
protected:
    SkinLibraries files;
};

TEST_F(FaceLibraryTest, CompletesLaterAndOnlyThenMakesSymbols)
{
    files.writeSymbols(SkinLibraries::mainPath, R"(<symbol name="Box" kind="container"/>)");
    FaceLibrary library;
    // A counter rather than a flag, so that the test can tell one completion from several.
    int completions = 0;
    library.on(platform::Event::COMPLETE, [&](platform::Event&) { ++completions; });
    library.load(SkinLibraries::mainPath);
    // Nothing may be reported from inside load(), or an owner that adds its listener right after
    // the call would miss the event.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(library.loaded());
    EXPECT_EQ(library.filePath(), SkinLibraries::mainPath);
    EXPECT_EQ(library.getSprite(QStringLiteral("Box")), nullptr) << "a lookup before completion";
    EXPECT_EQ(library.getAsset(QStringLiteral("Box")), nullptr);
    EXPECT_EQ(library.loaderInfo(), nullptr);

    // The event can only arrive while the wait lets pending work run. Up to here the test has not
    // given it a chance to.
    ASSERT_TRUE(waitFor([&] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(library.loaded());
    ASSERT_NE(library.loaderInfo(), nullptr);
    EXPECT_TRUE(library.loaderInfo()->has(QStringLiteral("Box")));
    EXPECT_NE(library.getSprite(QStringLiteral("Box")), nullptr);
}

TEST_F(FaceLibraryTest, AMissingOrDamagedFileIsReportedWithItsName)
{
    struct Case
    {
        const char* what;
        QString path;
        QByteArray content; // empty: no file at all
        QString expectInText;
    };
    const QString damaged = QStringLiteral("face/default/damaged.xml");
    const std::vector<Case> cases = {
        {"missing",
         QStringLiteral("face/default/missing.xml"),
         {},
         QStringLiteral("face/default/missing.xml")},
        {"not XML", damaged, "<library><symbol name=\"A\" kind=\"container\">\n</library>",
         damaged + QStringLiteral(":")},
        {"unknown kind", damaged, "<library>\n<symbol name=\"A\" kind=\"sprite\"/>\n</library>",
         damaged + QStringLiteral(":2:")},
    };
    for (const Case& c : cases) {
        // Both damaged cases use the same path, so the second text replaces the first before a new
        // library loads it.
        if (!c.content.isEmpty())
            files.write(c.path, c.content);
        FaceLibrary library;
        EXPECT_EQ(SkinLibraries::load(library, c.path), FaceLibrary::ERROR) << c.what;
        EXPECT_TRUE(library.errorText().startsWith(c.expectInText))
            << c.what << ": " << library.errorText().toStdString();
        // A failed load must leave the library as if nothing had been loaded, so even symbol A,
        // which both damaged texts name, is not found.
        EXPECT_FALSE(library.loaded()) << c.what;
        EXPECT_EQ(library.getSprite(QStringLiteral("A")), nullptr) << c.what;
    }
}

TEST_F(FaceLibraryTest, EachLookupAnswersOnlyForItsKind)
{
    // The bitmap symbol refers to a picture file, so a real PNG is encoded in memory and written
    // before the library loads.
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 10, 10));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    files.write(QStringLiteral("face/default/img/pic.png"), png);
    files.writeSymbols(SkinLibraries::mainPath, everyKind);
    FaceLibrary library;
    ASSERT_EQ(SkinLibraries::load(library, SkinLibraries::mainPath), platform::Event::COMPLETE);

    struct Case
    {
        const char* name;
        bool sprite, clip, button, image, sound;
    };
    // The columns are the answers expected from getSprite, getFrameClip, getButton, getImage and
    // getSound. A button is not a sprite here, although a clip is.
    const std::vector<Case> cases = {
        {"Box", true, false, false, false, false},
        {"Anim", true, true, false, false, false}, // a clip is also a container
        {"Btn", false, false, true, false, false},
        {"Pic", false, false, false, true, false},
        {"Beep", false, false, false, false, true},
        {"Missing", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(library.getSprite(name) != nullptr, c.sprite) << c.name;
        EXPECT_EQ(library.getFrameClip(name) != nullptr, c.clip) << c.name;
        EXPECT_EQ(library.getButton(name) != nullptr, c.button) << c.name;
        EXPECT_EQ(library.getImage(name) != nullptr, c.image) << c.name;
        EXPECT_EQ(library.getSound(name) != nullptr, c.sound) << c.name;
        // Wrapping the literal in std::string compares the text; two char pointers would be
        // compared by address.
        EXPECT_EQ(library.getAsset(name) != nullptr, c.name != std::string("Missing")) << c.name;
    }
    // Both results live until the end of the statement, so different pointers prove that each call
    // makes a new object. A shared one would let two owners disturb each other.
    EXPECT_NE(library.getSound(QStringLiteral("Beep")), library.getSound(QStringLiteral("Beep")));
    // getAsset() answers with the symbol's description and its kind, not with a display object
    // made from it.
    EXPECT_EQ(library.getAsset(QStringLiteral("Btn"))->kind, platform::SymbolKind::Button);
    // Asking for a sprite does not reduce a clip to a plain container: the object made is still a
    // FrameClip.
    EXPECT_EQ(library.getSprite(QStringLiteral("Anim"))->kind(), platform::DisplayKind::FrameClip);
    EXPECT_NE(library.getSprite(QStringLiteral("Box")), library.getSprite(QStringLiteral("Box")));
}

TEST_F(FaceLibraryTest, ASecondLoadAnswersNothingUntilItCompletes)
{
    files.writeSymbols(SkinLibraries::mainPath, R"(<symbol name="Old" kind="container"/>)");
    files.writeSymbols(SkinLibraries::componentPath, R"(<symbol name="New" kind="container"/>)");
    FaceLibrary library;
    ASSERT_EQ(SkinLibraries::load(library, SkinLibraries::mainPath), platform::Event::COMPLETE);
    int completions = 0;
    // The listener is added after the first load has ended, so the counter sees only the second
    // one.
    library.on(platform::Event::COMPLETE, [&](platform::Event&) { ++completions; });
    library.load(SkinLibraries::componentPath);
    // The state changes with the call to load() itself, before any event. From then on the old
    // symbols are gone, even though the new ones are not there yet.
    EXPECT_FALSE(library.loaded());
    EXPECT_EQ(library.getSprite(QStringLiteral("Old")), nullptr);
    ASSERT_TRUE(waitFor([&] { return completions > 0; }));
    EXPECT_EQ(library.filePath(), SkinLibraries::componentPath);
    EXPECT_NE(library.getSprite(QStringLiteral("New")), nullptr);
    // The second file replaces the first; the symbols of the two are not merged.
    EXPECT_EQ(library.getSprite(QStringLiteral("Old")), nullptr);
}

} // namespace
