/*
 * Checks how a search list of skin libraries answers lookups by name and kind, and how style
 * values turn into display parts. The fixture installs a main and a component library before each
 * test; their symbols share names but differ in kind or in the name of their child, so a result
 * shows which library made it. Most tests go through the one list that Skin hands out, so what
 * they add or clear is seen by later lookups in the same test. The last test builds a list and a
 * style configuration of its own instead.
 */
#include "_public/_net/Librarys.h"

#include "SkinLibraries.h"
#include "_public/_net/Skin.h"
#include "pc/BitmapDataPool.h"
#include "pc/ImgRepeatLoader.h"
#include "pc/ImgSkinLoader.h"
#include "pc/SkinCanvas.h"
#include "platform/core/Trace.h"
#include "platform/display/Container.h"
#include "platform/display/FrameClip.h"
#include "platform/display/StateButton.h"
#include "platform/media/Sound.h"
#include "ui/skin/VlConfig.h"

#include <gtest/gtest.h>

using pub::FaceLibrary;
using pub::Librarys;
using pub::Skin;
using skintest::SkinLibraries;

namespace {

// Each symbol tells its library by the name of its one child.
const QByteArray mainSymbols = R"(
<symbol name="Both" kind="container"><shape name="fromMain"><rect width="10" height="10"/></shape></symbol>
<symbol name="Dual" kind="button"><up><shape name="fromMain"><rect width="10" height="10"/></shape></up></symbol>
<symbol name="Anim" kind="clip"><frame><shape name="fromMain"><rect width="10" height="10"/></shape></frame></symbol>
<symbol name="FileBorder" kind="container"><shape name="fromMain"><rect width="128" height="128"/></shape></symbol>
<symbol name="Ding" kind="sound" src="snd/main.wav"/>
<symbol name="Clash" kind="container"/>)";
// Overlaps with the main library on purpose. Both has the same kind in each, Dual and Clash change
// kind, and OnlyHere exists in this one alone, so the tests can tell a match by name from a match
// by name and kind.
const QByteArray componentSymbols = R"(
<symbol name="Both" kind="container"><shape name="fromComponent"><rect width="10" height="10"/></shape></symbol>
<symbol name="Dual" kind="container"><shape name="fromComponent"><rect width="10" height="10"/></shape></symbol>
<symbol name="OnlyHere" kind="container"><shape name="fromComponent"><rect width="10" height="10"/></shape></symbol>
<symbol name="Ding" kind="sound" src="snd/component.wav"/>
<symbol name="Clash" kind="sound" src="snd/clash.wav"/>)";

// Gives the name of the first child. A null symbol and a symbol without children both read as
// "none", so a check against "none" does not tell the two apart.
QString origin(const std::shared_ptr<platform::Container>& symbol)
{
    return symbol && symbol->numChildren() > 0 ? symbol->getChildAt(0)->name() : QStringLiteral("none");
}

class LibrarysTest : public ::testing::Test
{
protected:
    // A fatal failure inside install only leaves install itself. The wrapper passes it on to
    // SetUp, and gtest then skips the test body instead of running it on half a setup.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(files.install(mainSymbols, componentSymbols)); }

    Librarys& librarys() { return Skin::librarys(); }

    SkinLibraries files;
};

TEST_F(LibrarysTest, TheFirstLibraryAddedWinsForEachKind)
{
    struct Case
    {
        const char* name;
        const char* sprite;
    };
    const std::vector<Case> cases = {
        {"Both", "fromMain"},
        {"OnlyHere", "fromComponent"},
        // The main library defines it as a button, so the container comes from the other one.
        {"Dual", "fromComponent"},
        {"Missing", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(origin(librarys().getSprite(QString::fromLatin1(c.name))), QString::fromLatin1(c.sprite))
            << c.name;

    // The main library is asked first and holds Dual as a button, so this lookup ends there, while
    // the sprite lookup of the same name above had to go on to the second library.
    const auto button = librarys().getButton(QStringLiteral("Dual"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->upState()->kind(), platform::DisplayKind::Container);
    // Both is a container in each library. A name that exists only under another kind gives null,
    // just as an unknown name does.
    EXPECT_EQ(librarys().getButton(QStringLiteral("Both")), nullptr);
    EXPECT_EQ(librarys().getFrameClip(QStringLiteral("Both")), nullptr);
}

TEST_F(LibrarysTest, SoundsAreFoundLikeEveryOtherKind)
{
    const auto ding = librarys().getSound(QStringLiteral("Ding"));
    ASSERT_NE(ding, nullptr);
    // Both libraries define Ding, so the file name at the end of the path shows which definition
    // was used.
    EXPECT_TRUE(ding->path().endsWith(QStringLiteral("/face/default/snd/main.wav")))
        << ding->path().toStdString();
    // The first sound is still held here, so a different pointer really means a second object and
    // not a reused address.
    EXPECT_NE(ding, librarys().getSound(QStringLiteral("Ding")));
    // A container in the main library: the sound comes from the component library.
    const auto clash = librarys().getSound(QStringLiteral("Clash"));
    ASSERT_NE(clash, nullptr);
    EXPECT_TRUE(clash->path().endsWith(QStringLiteral("/snd/clash.wav")));
    EXPECT_EQ(librarys().getSound(QStringLiteral("Both")), nullptr);
    EXPECT_EQ(librarys().getSound(QStringLiteral("Missing")), nullptr);
}

TEST_F(LibrarysTest, AClipIsFoundAsASprite)
{
    const auto clip = librarys().getSprite(QStringLiteral("Anim"));
    ASSERT_NE(clip, nullptr);
    // A sprite lookup also accepts a clip and leaves its kind as it is, so a caller of getSprite
    // cannot count on a plain container.
    EXPECT_EQ(clip->kind(), platform::DisplayKind::FrameClip);
    EXPECT_NE(librarys().getFrameClip(QStringLiteral("Anim")), nullptr);
}

TEST_F(LibrarysTest, TwoLookupsGiveIndependentInstances)
{
    const auto a = librarys().getSprite(QStringLiteral("Both"));
    const auto b = librarys().getSprite(QStringLiteral("Both"));
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    // The child is moved before it is removed. A child shared between the instances would show in
    // the x of b, a shared child list in its count.
    a->getChildAt(0)->setX(30);
    a->removeChildren();
    EXPECT_EQ(b->numChildren(), 1);
    EXPECT_EQ(b->getChildAt(0)->x(), 0);
    // A third lookup after the changes shows that they did not reach the definition the instances
    // are made from.
    EXPECT_EQ(librarys().getSprite(QStringLiteral("Both"))->numChildren(), 1);
}

TEST_F(LibrarysTest, ALibraryStillLoadingOrAnEmptySlotIsPassedOver)
{
    files.writeSymbols(QStringLiteral("face/late.xml"),
                       R"(<symbol name="Late" kind="container"><shape name="late"/></symbol>)");
    auto late = std::make_shared<FaceLibrary>();
    // Setting a null main library still takes a place in the search. With the two installed
    // libraries and the late one that makes the four entries counted below.
    Skin::setFaceLibrary(nullptr);
    late->load(QStringLiteral("face/late.xml"));
    librarys().addLib(late);
    ASSERT_EQ(librarys().libs().size(), 4u);
    // This search has to step over the null entry and the library that has only begun to load.
    // Nothing has waited for the load yet, so the answer is null and not a delay.
    EXPECT_EQ(librarys().getSprite(QStringLiteral("Late")), nullptr);
    EXPECT_EQ(origin(librarys().getSprite(QStringLiteral("OnlyHere"))), "fromComponent");
    ASSERT_TRUE(waitFor([&] { return late->loaded(); }));
    // The library was not added again: the entry already in the list starts to answer once its
    // load is done.
    EXPECT_EQ(origin(librarys().getSprite(QStringLiteral("Late"))), "late");
}

TEST_F(LibrarysTest, SettingTheMainLibraryAgainKeepsTheFirstInTheSearch)
{
    // Removes the libraries the fixture put in, so that the list compared below holds just the two
    // set here.
    Skin::clearAll();
    auto first = std::make_shared<FaceLibrary>();
    auto second = std::make_shared<FaceLibrary>();
    Skin::setFaceLibrary(first);
    Skin::setFaceLibrary(second);
    EXPECT_EQ(Skin::faceLibrary(), second);
    // Each call replaces the stored library but appends to the search. As the first match wins, a
    // symbol found in both would still come from the first.
    EXPECT_EQ(librarys().libs(), (std::vector<std::shared_ptr<FaceLibrary>>{first, second}));
    Skin::clearAll();
    EXPECT_TRUE(librarys().libs().empty());
    EXPECT_EQ(Skin::faceLibrary(), second) << "clearing the search keeps the stored library";
}

TEST_F(LibrarysTest, ALinkageNameIsASkinPart)
{
    const auto border = librarys().loadImgSkin(QStringLiteral("FileBorder"));
    ASSERT_NE(border, nullptr);
    // The part comes back under a more general type, hence the cast. Were it no container, the
    // cast would give null and origin would read "none".
    EXPECT_EQ(origin(std::dynamic_pointer_cast<platform::Container>(border)), "fromMain");
    EXPECT_NE(border, librarys().loadImgSkin(QStringLiteral("FileBorder")));
}

// The app loads no style configuration: every style part and text style is empty.
TEST_F(LibrarysTest, WithoutAStyleConfigurationStylesAreEmpty)
{
    // Crossed with themselves these make nine pairs of entry and attribute, among them the word
    // "undefined", which is also what a missing value reads as.
    const QStringList names = {QString(), QStringLiteral("titleBar"), QStringLiteral("undefined")};
    for (const QString& entry : names) {
        for (const QString& attribute : names) {
            EXPECT_EQ(librarys().getSkin(entry, attribute), nullptr);
            EXPECT_EQ(librarys().getTextFormat(entry, attribute), platform::TextFormat());
            EXPECT_TRUE(librarys().getClassObj(entry, attribute).isEmpty());
            // The answer for a missing value depends on the accessor: null for a skin, a default
            // text format, an empty object, and here the word "undefined" as text.
            EXPECT_EQ(librarys().getClassValue(entry, attribute), "undefined");
        }
    }
}

class OwnConfig : public ui::VlConfig
{
};

// Parts named by descriptors without the image marker: the skins are made, nothing is loaded.
TEST_F(LibrarysTest, StyleValuesBecomeSymbolsImageSkinsOrComposites)
{
    // Declared before the Librarys that is given its address, so it is destroyed after it.
    OwnConfig config;
    // The raw string needs its own delimiter because the address value ends in a bracket and a
    // quote, which would close a plain raw string. The id is the entry and each further attribute
    // is one style value to look up.
    config.setConfigData(QStringLiteral(R"xml(<s><e id="btn"
        symbol="FileBorder" image="a.png|(120,40)|9" tiled="a.png|(120,40)|r" composite="FileBorder:a.png|(20,10)|BR"
        address="http://host/a.png|(20,10)" trailing="FileBorder:" nothing="Nowhere"/></s>)xml"));
    Librarys own;
    own.setSheet(&config);
    own.addLib(files.main);
    platform::TraceCapture traces;

    const auto symbol = own.getSkin(QStringLiteral("btn"), QStringLiteral("symbol"));
    EXPECT_EQ(origin(std::dynamic_pointer_cast<platform::Container>(symbol)), "fromMain");
    const auto image = std::dynamic_pointer_cast<pc::ImgSkinLoader>(
        own.getSkin(QStringLiteral("btn"), QStringLiteral("image")));
    // The ending picks the class: "|9" gives this one and "|r" the repeating one. Both take their
    // width of 120 from the "(120,40)" in the descriptor, as no image is there to measure.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 120);
    const auto tiled = std::dynamic_pointer_cast<pc::ImgRepeatLoader>(
        own.getSkin(QStringLiteral("btn"), QStringLiteral("tiled")));
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->width(), 120);

    const auto composite = std::dynamic_pointer_cast<pc::SkinCanvas>(
        own.getSkin(QStringLiteral("btn"), QStringLiteral("composite")));
    ASSERT_NE(composite, nullptr);
    // The value is split at ":" into "FileBorder" and "a.png|(20,10)|BR". Each piece becomes one
    // child, in written order, so the symbol is child 0 and the image child 1.
    ASSERT_EQ(composite->numChildren(), 2);
    EXPECT_EQ(origin(std::dynamic_pointer_cast<platform::Container>(composite->getChildAt(0))), "fromMain");
    EXPECT_NE(std::dynamic_pointer_cast<pc::ImgSkinLoader>(composite->getChildAt(1)), nullptr);

    // A web address holds ":", so as a style value it is split; only a direct part lookup keeps it whole.
    const auto split = std::dynamic_pointer_cast<pc::SkinCanvas>(
        own.getSkin(QStringLiteral("btn"), QStringLiteral("address")));
    // The pieces are "http" and "//host/a.png|(20,10)". A composite is still returned, so a caller
    // gets an object without width here and not null.
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->width(), 0) << "no symbol \"http\"";
    const auto whole = std::dynamic_pointer_cast<pc::ImgSkinLoader>(
        own.loadImgSkin(QStringLiteral("http://host/a.png|(20,10)")));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->imgName(), "http://host/a.png");

    const auto trailing = std::dynamic_pointer_cast<pc::SkinCanvas>(
        own.getSkin(QStringLiteral("btn"), QStringLiteral("trailing")));
    ASSERT_NE(trailing, nullptr);
    EXPECT_EQ(trailing->numChildren(), 1) << "an empty part gives nothing";
    // The attribute exists but names no symbol, while "missing" is no attribute at all. Both give
    // null, unlike a composite with an empty piece, which is still made.
    EXPECT_EQ(own.getSkin(QStringLiteral("btn"), QStringLiteral("nothing")), nullptr);
    EXPECT_EQ(own.getSkin(QStringLiteral("btn"), QStringLiteral("missing")), nullptr);
    EXPECT_EQ(own.loadImgSkin(QString()), nullptr);
}

} // namespace
