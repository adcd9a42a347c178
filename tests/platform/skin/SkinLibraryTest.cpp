/*
 * Loads skin files written by each test and checks what the library reports and hands out. A load
 * ends in one event, sent later from the event loop: completion, an I/O error for a file that
 * cannot be read, or the library's own error for a file whose content is wrong. After completion,
 * symbols are looked up by name and kind, and each lookup builds a new instance. The tests also
 * check that a failed or restarted load leaves no symbols from before in the library.
 */
#include "platform/skin/SkinLibrary.h"

#include "SkinFixture.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FrameClip.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/media/Sound.h"

using namespace platform;
using skintest::SkinFixture;

namespace {

class SkinLibraryTest : public SkinFixture
{
protected:
    // One symbol of each kind.
    void loadEveryKind()
    {
        // Written before the load, because a bitmap symbol whose picture cannot be read makes the
        // whole file fail. The src paths start from the folder of the skin file, so img/pic.png is
        // this file. No sound file is written, as loading does not need one.
        writePicture(QStringLiteral("face/default/img/pic.png"), 4, 3, qRgb(200, 10, 10));
        loadSymbols(R"svg(
<symbol name="Box" kind="container"><shape name="bg"><rect width="40" height="20" fill="#417A6B"/></shape></symbol>
<symbol name="Anim" kind="clip"><frame label="a"/><frame/></symbol>
<symbol name="Btn" kind="button"><up><shape><rect width="10" height="10"/></shape></up></symbol>
<symbol name="Pic" kind="bitmap" src="img/pic.png"/>
<symbol name="Beep" kind="sound" src="snd/beep.mp3"/>)svg");
    }
};

TEST_F(SkinLibraryTest, CompletesLaterFromTheEventLoop)
{
    write(skinPath, "<library><symbol name=\"Box\" kind=\"container\"/></library>");
    library = std::make_unique<SkinLibrary>();
    int completions = 0;
    // Registered before load(), so that an event sent too early, inside the call, would be counted
    // by the check right after it.
    library->on(Event::COMPLETE, [&](Event&) { ++completions; });
    library->load(skinPath);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(library->loaded());
    EXPECT_EQ(library->createContainer(QStringLiteral("Box")), nullptr) << "a lookup before completion";
    ASSERT_TRUE(waitFor([&] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(library->loaded());
    // The path comes back as it was given, relative to the install folder.
    EXPECT_EQ(library->path(), skinPath);
    EXPECT_TRUE(library->errorText().isEmpty());
    EXPECT_NE(library->createContainer(QStringLiteral("Box")), nullptr);
}

TEST_F(SkinLibraryTest, AFileThatCannotBeReadIsAnIoError)
{
    // One path names no file and the other climbs out of the install folder; both count as
    // unreadable, not as bad content.
    for (const QString& path :
         {QStringLiteral("face/default/missing.xml"), QStringLiteral("../outside.xml")}) {
        // A new capture for each path, so that the trace of the first cannot satisfy the check for
        // the second.
        TraceCapture traces;
        EXPECT_EQ(load(path), Event::IO_ERROR) << path.toStdString();
        EXPECT_FALSE(library->loaded());
        EXPECT_TRUE(library->errorText().startsWith(path)) << library->errorText().toStdString();
        EXPECT_TRUE(traces.lines().join('\n').contains(library->errorText()));
    }
}

TEST_F(SkinLibraryTest, LookupsAnswerOnlyForTheirKind)
{
    loadEveryKind();
    struct Case
    {
        const char* name;
        // Empty where the library must not know the name. "box" beside "Box" shows that names are
        // case-sensitive.
        std::optional<SymbolKind> kind;
        bool container, clip, button, bitmap, sound;
    };
    const std::vector<Case> cases = {
        {"Box", SymbolKind::Container, true, false, false, false, false},
        // A clip counts as a container.
        {"Anim", SymbolKind::Clip, true, true, false, false, false},
        {"Btn", SymbolKind::Button, false, false, true, false, false},
        {"Pic", SymbolKind::Bitmap, false, false, false, true, false},
        {"Beep", SymbolKind::Sound, false, false, false, false, true},
        {"Missing", std::nullopt, false, false, false, false, false},
        {"box", std::nullopt, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(library->domain()->has(name), c.kind.has_value()) << c.name;
        EXPECT_EQ(library->domain()->kind(name), c.kind) << c.name;
        // A lookup of the wrong kind answers null, just as an unknown name does.
        EXPECT_EQ(library->createContainer(name) != nullptr, c.container) << c.name;
        EXPECT_EQ(library->createFrameClip(name) != nullptr, c.clip) << c.name;
        EXPECT_EQ(library->createButton(name) != nullptr, c.button) << c.name;
        EXPECT_EQ(library->createBitmap(name) != nullptr, c.bitmap) << c.name;
        EXPECT_EQ(library->createSound(name) != nullptr, c.sound) << c.name;
    }
    // The sound's file lies in the skin folder; it is read only when played.
    EXPECT_TRUE(library->createSound(QStringLiteral("Beep"))
                    ->path()
                    .endsWith(QStringLiteral("/face/default/snd/beep.mp3")));
    // Names come in the order of their definition in the file.
    EXPECT_EQ(library->domain()->names(), QStringList({"Box", "Anim", "Btn", "Pic", "Beep"}));
    // Asked for as a container, the clip is still built as a FrameClip and not as a plain
    // container.
    EXPECT_EQ(library->createContainer(QStringLiteral("Anim"))->kind(), DisplayKind::FrameClip);
    const auto bitmap = library->createBitmap(QStringLiteral("Pic"));
    EXPECT_EQ(bitmap->bitmapData()->width(), 4);
    // 200, 10, 10 in hex, without the alpha byte.
    EXPECT_EQ(bitmap->bitmapData()->getPixel(1, 1), 0xC80A0Au);
}

TEST_F(SkinLibraryTest, EachLookupIsAFreshIndependentInstance)
{
    loadEveryKind();
    const auto a = library->createContainer(QStringLiteral("Box"));
    const auto b = library->createContainer(QStringLiteral("Box"));
    ASSERT_NE(a, b);
    const auto bgA = std::dynamic_pointer_cast<Shape>(a->getChildByName(QStringLiteral("bg")));
    const auto bgB = std::dynamic_pointer_cast<Shape>(b->getChildByName(QStringLiteral("bg")));
    ASSERT_TRUE(bgA && bgB);
    ASSERT_NE(bgA, bgB);
    // Three kinds of change to one instance: a property, the drawing and the list of children.
    // Neither the other instance nor one made afterwards may show them.
    bgA->setX(33);
    bgA->graphics().clear();
    a->addChild(make<Shape>());
    EXPECT_EQ(bgB->x(), 0);
    EXPECT_EQ(bgB->graphics().rect(), QRectF(0, 0, 40, 20));
    EXPECT_EQ(b->numChildren(), 1);
    // Built after the changes, so it would show damage to the stored definition that b, built
    // before them, could not.
    EXPECT_EQ(library->createContainer(QStringLiteral("Box"))->numChildren(), 1) << "the definition changed";

    const auto picA = library->createBitmap(QStringLiteral("Pic"));
    const auto picB = library->createBitmap(QStringLiteral("Pic"));
    // Bitmaps must not share their pixel data, or setPixel() below would show up in the other
    // picture and in later ones.
    ASSERT_NE(picA->bitmapData(), picB->bitmapData());
    picA->bitmapData()->setPixel(0, 0, 0x00FF00);
    EXPECT_EQ(picB->bitmapData()->getPixel(0, 0), 0xC80A0Au);
    EXPECT_EQ(library->createBitmap(QStringLiteral("Pic"))->bitmapData()->getPixel(0, 0), 0xC80A0Au);

    const auto clipA = library->createFrameClip(QStringLiteral("Anim"));
    const auto clipB = library->createFrameClip(QStringLiteral("Anim"));
    clipA->gotoAndStop(2);
    // Frames count from 1, so the untouched clip still stands on its first frame while the other
    // is on its second.
    EXPECT_EQ(clipB->currentFrame(), 1);
}

TEST_F(SkinLibraryTest, LoadingAgainStartsFromNothing)
{
    loadEveryKind();
    // Shared ownership keeps the old symbols alive after the library has moved on to another file.
    const std::shared_ptr<const SymbolDomain> first = library->domain();
    write(QStringLiteral("face/other.xml"), "<library><symbol name=\"Other\" kind=\"container\"/></library>");
    // A flag of its own, because the fixture's outcome still holds the event of the first load and
    // would end the wait at once.
    bool completed = false;
    library->on(Event::COMPLETE, [&](Event&) { completed = true; });
    // Called on the same library; the fixture's load() would make a new one and show nothing about
    // reuse.
    library->load(QStringLiteral("face/other.xml"));
    // The old symbols are gone as soon as load() returns, not only when the new file completes.
    EXPECT_FALSE(library->loaded());
    EXPECT_EQ(library->createContainer(QStringLiteral("Box")), nullptr);
    ASSERT_TRUE(waitFor([&] { return completed; }));
    EXPECT_EQ(library->domain()->names(), QStringList({"Other"}));
    // A domain held from before stays as it was.
    EXPECT_NE(first->createContainer(QStringLiteral("Box")), nullptr);
}

// Each broken file fails as a whole, naming the file and the line.
TEST_F(SkinLibraryTest, BrokenFilesFailWithFileAndLine)
{
    // A real picture, but beside the skin folder rather than in it.
    writePicture(QStringLiteral("face/outside.png"), 2, 2, qRgb(0, 0, 0));
    // A valid picture of which just the width is too large. Its row therefore expects "cannot be
    // shown", while a missing or undecodable picture "cannot be read".
    writePicture(QStringLiteral("face/default/img/wide.png"), 8192, 1, qRgb(0, 0, 0));
    // Nesting is bounded, in elements and in symbols that use symbols.
    QByteArray deepGroups = "<symbol name=\"A\" kind=\"container\">";
    // 70 levels go past the limit of 64 named in the expected message, and each group is closed
    // again so that the XML itself is sound.
    for (int i = 0; i < 70; ++i)
        deepGroups += "<group>";
    for (int i = 0; i < 70; ++i)
        deepGroups += "</group>";
    deepGroups += "</symbol>";
    // S0 uses S1, S1 uses S2 and so on up to S69, which uses S70. The last one is added empty
    // below, so that depth is the chain's only fault and not a missing symbol.
    QByteArray longChain;
    for (int i = 0; i < 70; ++i)
        longChain += QStringLiteral("<symbol name=\"S%1\" kind=\"container\"><use symbol=\"S%2\"/></symbol>")
                         .arg(i)
                         .arg(i + 1)
                         .toLatin1();
    longChain += "<symbol name=\"S70\" kind=\"container\"/>";

    struct Case
    {
        const char* what;
        QByteArray body; // inside <library>, which starts on line 1
        int line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"damaged XML", "<symbol name=\"A\" kind=\"container\">\n<shape>\n</symbol>", 3, "damaged XML"},
        {"unknown element", "<symbol name=\"A\" kind=\"container\">\n<circle r=\"3\"/>\n</symbol>", 2,
         "unknown element <circle>"},
        {"unknown element in a shape",
         "<symbol name=\"A\" kind=\"container\"><shape>\n<star/></shape></symbol>", 2,
         "unknown element <star> in a <shape>"},
        {"unknown element at the top", "\n<style/>", 2, "unknown element <style>"},
        {"unknown kind", "\n<symbol name=\"A\" kind=\"movie\"/>", 2,
         "bad value \"movie\" of the attribute kind"},
        {"no kind", "\n<symbol name=\"A\"/>", 2, "needs the attribute kind"},
        {"bad number", "<symbol name=\"A\" kind=\"container\">\n<group x=\"12px\"/></symbol>", 2,
         "bad value \"12px\" of the attribute x"},
        {"bad colour", "<symbol name=\"A\" kind=\"container\"><shape>\n<rect fill=\"red\"/></shape></symbol>",
         2, "bad value \"red\" of the attribute fill"},
        {"bad boolean", "<symbol name=\"A\" kind=\"container\">\n<text visible=\"yes\"/></symbol>", 2,
         "bad value \"yes\" of the attribute visible"},
        {"bad path", "<symbol name=\"A\" kind=\"container\"><shape>\n<path d=\"M0 0 L\"/></shape></symbol>",
         2, "bad path data"},
        {"missing gradient",
         "<symbol name=\"A\" kind=\"container\"><shape>\n<rect fill=\"url(#g)\"/></shape></symbol>", 2,
         "the gradient \"g\" that <defs> does not define"},
        {"missing symbol", "<symbol name=\"A\" kind=\"container\">\n\n<use symbol=\"Nowhere\"/></symbol>", 3,
         "\"Nowhere\" that the library does not define"},
        {"use of a sound",
         "<symbol name=\"S\" kind=\"sound\" src=\"snd/s.wav\"/><symbol name=\"A\" kind=\"container\">\n<use "
         "symbol=\"S\"/></symbol>",
         2, "names the sound \"S\""},
        {"missing picture", "\n<symbol name=\"P\" kind=\"bitmap\" src=\"img/none.png\"/>", 2,
         "the picture \"img/none.png\" cannot be read"},
        {"picture outside the skin folder", "\n\n<symbol name=\"P\" kind=\"bitmap\" src=\"../outside.png\"/>",
         3, "the picture \"../outside.png\" lies outside the skin folder"},
        {"absolute picture path", "\n<symbol name=\"P\" kind=\"bitmap\" src=\"/etc/passwd\"/>", 2,
         "lies outside the skin folder"},
        {"sound without a file", "\n<symbol name=\"S\" kind=\"sound\"/>", 2, "needs the attribute src"},
        {"sound outside the skin folder", "\n<symbol name=\"S\" kind=\"sound\" src=\"../../ding.wav\"/>", 2,
         "the sound \"../../ding.wav\" lies outside the skin folder"},
        {"a picture too wide for a bitmap", "\n<symbol name=\"P\" kind=\"bitmap\" src=\"img/wide.png\"/>", 2,
         "the picture \"img/wide.png\" cannot be shown"},
        {"a file that is no picture", "\n<symbol name=\"P\" kind=\"bitmap\" src=\"skin.xml\"/>", 2,
         "cannot be read"},
        {"self use", "<symbol name=\"A\" kind=\"container\">\n<group><use symbol=\"A\"/></group></symbol>", 2,
         "the symbol \"A\" uses itself (A -> A)"},
        {"cycle",
         "<symbol name=\"A\" kind=\"container\"><use symbol=\"B\"/></symbol>\n<symbol name=\"B\" "
         "kind=\"clip\">"
         "<frame/><frame>\n<use symbol=\"C\"/></frame></symbol>\n<symbol name=\"C\" kind=\"button\"><hit>"
         "<use symbol=\"A\"/></hit></symbol>",
         4, "the symbol \"A\" uses itself (A -> B -> C -> A)"},
        {"twice defined",
         "<symbol name=\"A\" kind=\"container\"/>\n<symbol name=\"A\" kind=\"clip\"><frame/></symbol>", 2,
         "the symbol \"A\" is defined twice (first on line 1)"},
        {"clip without frames", "\n<symbol name=\"A\" kind=\"clip\"/>", 2, "the clip \"A\" has no <frame>"},
        {"two up states", "<symbol name=\"A\" kind=\"button\"><up/>\n<up/></symbol>", 2, "two <up> states"},
        {"groups nested too deep", deepGroups, 1, "elements nest deeper than 64 levels"},
        {"symbols nested too deep", longChain, 1, "symbols nest deeper than 64 levels"},
        {"scale9 on a clip", "\n<symbol name=\"A\" kind=\"clip\" scale9=\"1 1 2 2\"><frame/></symbol>", 2,
         "scale9 is for container symbols"},
    };
    for (const Case& c : cases) {
        // Each row overwrites the same skin file. The row for a file that is no picture relies on
        // this: its src names skin.xml itself, which exists but does not decode.
        write(skinPath, QByteArray("<library>") + c.body + "</library>\n");
        // Declared inside the loop, so that each row sees just its own traces.
        TraceCapture traces;
        // Ends the test at the first row with another outcome, while the checks below let the
        // remaining rows run.
        ASSERT_EQ(load(), SkinLibrary::ERROR) << c.what;
        const QString expected = QStringLiteral("%1:%2: ").arg(skinPath).arg(c.line);
        EXPECT_TRUE(library->errorText().startsWith(expected))
            << c.what << ": " << library->errorText().toStdString();
        EXPECT_TRUE(library->errorText().contains(QString::fromLatin1(c.message)))
            << c.what << ": " << library->errorText().toStdString();
        EXPECT_TRUE(traces.lines().join('\n').contains(library->errorText())) << c.what;
        // Nothing half-loaded: even the symbols before the fault answer none.
        EXPECT_FALSE(library->loaded()) << c.what;
        // A failed library still has a domain to ask, an empty one, so callers get no symbols
        // instead of a null pointer.
        EXPECT_TRUE(library->domain()->names().isEmpty()) << c.what;
        EXPECT_EQ(library->createContainer(QStringLiteral("A")), nullptr) << c.what;
    }
}

} // namespace
