/*
 * Exercises the base of the skinned components through a probe that opens its protected members
 * and counts its hooks. A component made with a linkage name gets an instance of that symbol as
 * its first child, and the part lookups search that instance by name and kind. The style readers
 * need no skin and go to the shared style sheet at each call. The stage hooks follow from adding
 * the component to the stage and removing it again.
 */
#include "pc/ComponentsBase.h"

#include "_public/_net/GetCSS.h"
#include "_public/_net/SkinLibraries.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/display/FrameClip.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Error;
using platform::Event;
using platform::TextFormat;

namespace {

// The name "box" occurs twice in Panel, first as a group at x 7 and then as a text, so a test can
// tell by position and kind which of the two a lookup took.
const QByteArray panelSymbols = R"(
<symbol name="Panel" kind="container">
  <shape name="bg"><rect width="200" height="100" fill="#FFFFFF"/></shape>
  <text name="titleTxt" width="180" height="30">标题</text>
  <group name="box" x="7"><shape><rect width="10" height="10"/></shape></group>
  <use name="anim" symbol="Anim"/>
  <use name="btn" symbol="Btn"/>
  <text name="box" width="5" height="5"/>
</symbol>
<symbol name="Anim" kind="clip"><frame/><frame/></symbol>
<symbol name="Btn" kind="button"><up><shape><rect width="10" height="10"/></shape></up></symbol>)";

const QString noSkinText =
    QStringLiteral("超类传值中，未传入元件链接名或所用链接名无效，请在文档类中使用super(skinID)传入链接名");

// Opens the protected members to the tests and counts the hooks.
class Probe : public pc::ComponentsBase
{
public:
    using ComponentsBase::armInitStage;
    using ComponentsBase::ComponentsBase;
    using ComponentsBase::getBtn;
    using ComponentsBase::getMc;
    using ComponentsBase::getSprite;
    using ComponentsBase::getStyle;
    using ComponentsBase::getTextFormat;
    using ComponentsBase::getTxt;
    using ComponentsBase::library;
    using ComponentsBase::requirePart;
    using ComponentsBase::skin;

    int inits = 0;
    int removes = 0;
    int draws = 0;

protected:
    void initStage(Event& e) override
    {
        // The base runs first, so a hook is counted only when the base part has returned without
        // an error.
        ComponentsBase::initStage(e);
        ++inits;
    }
    void removeStage(Event& e) override
    {
        ComponentsBase::removeStage(e);
        ++removes;
    }
    // Only counts: unlike the two stage hooks it does not call the base, so nothing is drawn in
    // these tests.
    void drawSkin() override { ++draws; }
};

// Its installSkin reads a field that only the derived class sets.
class SizedProbe : public pc::ComponentsBase
{
public:
    SizedProbe() : ComponentsBase(QStringLiteral("Panel")) {}

    // Starts at a value that no width here has, so a hook that never ran can be told from one that
    // saw 100.
    double seenWidth = -1;

protected:
    // A virtual call made from the base constructor would not reach this override, and the fields
    // below would not be set yet. The value seen here therefore shows that the skin is installed
    // after the whole object is constructed.
    void installSkin(const QString& skinID) override
    {
        ComponentsBase::installSkin(skinID);
        seenWidth = width;
    }

private:
    double width = 100;
};

class ComponentsBaseTest : public HeadlessStageFixture
{
protected:
    // An ASSERT inside install() would only leave install() itself. The wrapper makes such a
    // failure end SetUp too, so no test runs without its symbols.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(files.install(panelSymbols)); }

    skintest::SkinLibraries files;
};

TEST_F(ComponentsBaseTest, FindsThePartsOfItsSkinByNameAndKind)
{
    const auto panel = platform::make<Probe>(QStringLiteral("Panel"));
    ASSERT_NE(panel->skin, nullptr);
    // The skin is itself a child of the component, at the lowest depth.
    EXPECT_EQ(panel->getChildAt(0), panel->skin);

    const auto title = panel->getTxt(QStringLiteral("titleTxt"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "标题");
    // The first of two children named "box" is the container.
    ASSERT_NE(panel->getSprite(QStringLiteral("box")), nullptr);
    EXPECT_EQ(panel->getSprite(QStringLiteral("box"))->x(), 7);
    // The lookup stops at the first child of the name and then checks its kind. The text that is
    // also called "box" is therefore not found, although it would fit.
    EXPECT_EQ(panel->getTxt(QStringLiteral("box")), nullptr);
    EXPECT_EQ(panel->getMc(QStringLiteral("box")), nullptr);
    // A clip is also a container.
    EXPECT_NE(panel->getSprite(QStringLiteral("anim")), nullptr);
    EXPECT_NE(panel->getMc(QStringLiteral("anim")), nullptr);
    EXPECT_NE(panel->getBtn(QStringLiteral("btn")), nullptr);
    // A button does not count as a container, while a clip does.
    EXPECT_EQ(panel->getSprite(QStringLiteral("btn")), nullptr);
    EXPECT_EQ(panel->getSprite(QStringLiteral("missing")), nullptr);
}

// A part that must be there: missing or of another kind, the error names the skin and the part.
TEST_F(ComponentsBaseTest, ARequiredPartIsThereOrItsAbsenceIsNamed)
{
    const auto panel = platform::make<Probe>(QStringLiteral("Panel"));
    EXPECT_EQ(panel->requirePart<platform::TextField>(QStringLiteral("titleTxt")),
              panel->getTxt(QStringLiteral("titleTxt")));
    EXPECT_EQ(panel->requirePart<platform::Container>(QStringLiteral("box"))->x(), 7);
    // The two ways to fail: "missing" is no child at all, and "btn" is a child but no text field.
    // Both give the same message.
    for (const QString& name : {QStringLiteral("missing"), QStringLiteral("btn")}) {
        try {
            panel->requirePart<platform::TextField>(name);
            // Does not leave the test, so the second name is still tried when the first gives no
            // error.
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), "皮肤Panel缺少部件:" + name);
        }
    }
}

TEST_F(ComponentsBaseTest, EveryComponentHasItsOwnInstance)
{
    const auto a = platform::make<Probe>(QStringLiteral("Panel"));
    const auto b = platform::make<Probe>(QStringLiteral("Panel"));
    ASSERT_NE(a->skin, b->skin);
    // Changing the text of one instance must not show in the other, which would happen if both
    // shared one skin.
    a->getTxt(QStringLiteral("titleTxt"))->setText(QStringLiteral("改"));
    EXPECT_EQ(b->getTxt(QStringLiteral("titleTxt"))->text(), "标题");
}

TEST_F(ComponentsBaseTest, AMissingSymbolEndsTheConstruction)
{
    // The error has to come out of make() itself, so a caller never holds a component whose skin
    // is missing.
    try {
        platform::make<Probe>(QStringLiteral("NoSuchSymbol"));
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "未找到皮肤文件:NoSuchSymbol");
    }
}

TEST_F(ComponentsBaseTest, WithoutALinkageNameThereIsNoSkinToLookInto)
{
    const auto bare = platform::make<Probe>();
    EXPECT_EQ(bare->skin, nullptr);
    EXPECT_EQ(bare->numChildren(), 0);
    // Each lookup throws when there is no skin, instead of returning null as it does for a name
    // that the skin lacks. They are kept as functions so that one loop can check them all for the
    // same text.
    const std::vector<std::function<void()>> lookups = {
        [&] { bare->getTxt(QStringLiteral("a")); },
        [&] { bare->getSprite(QStringLiteral("a")); },
        [&] { bare->getMc(QStringLiteral("a")); },
        [&] { bare->getBtn(QStringLiteral("a")); },
    };
    for (const auto& lookup : lookups) {
        try {
            lookup();
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), noSkinText);
        }
    }
    // The symbol library and the style sheet stay usable without a skin: only the part lookups
    // depend on it.
    EXPECT_NE(bare->library.getSprite(QStringLiteral("Panel")), nullptr);
    EXPECT_TRUE(bare->getStyle(QStringLiteral("componentsBaseNoSuchClass")).isEmpty());
}

TEST_F(ComponentsBaseTest, ReadsTheComponentSheetAsItIsNow)
{
    // Made before the sheet gets its text, so a component that copied the sheet on construction
    // would miss the class.
    const auto early = platform::make<Probe>();
    pub::GetCSS::getInstance().styleSheet().parseCSS(
        QStringLiteral(".componentsBaseProbe { font-size: 21px; color: 0x8A8580; thick: 5; }"));

    platform::Style copy = early->getStyle(QStringLiteral("componentsBaseProbe"));
    EXPECT_EQ(copy.value(QStringLiteral("thick")), "5") << "a component made before the text sees it";
    // The caller gets its own copy of the style: writing 9 into it leaves the sheet's 5 as it was.
    copy.insert(QStringLiteral("thick"), QStringLiteral("9"));
    EXPECT_EQ(early->getStyle(QStringLiteral("componentsBaseProbe")).value(QStringLiteral("thick")), "5");

    // Only size and colour are set. "21px" reads as 21 and the "0x" notation is accepted for the
    // colour, while "thick" has no effect on the text format.
    TextFormat expected;
    expected.size = 21;
    expected.color = 0x8A8580;
    EXPECT_EQ(early->getTextFormat(QStringLiteral("componentsBaseProbe")), expected);
}

TEST_F(ComponentsBaseTest, AClassTheSheetLacksReadsEmptyAndIsTraced)
{
    const auto bag = platform::make<Probe>();
    // Parsed before the capture begins, so that the capture holds only what the readers trace.
    pub::GetCSS::getInstance().styleSheet().parseCSS(QStringLiteral(".componentsBaseBare { }"));
    platform::TraceCapture traces;
    EXPECT_TRUE(bag->getStyle(QStringLiteral("componentsBaseNoSuchClass")).isEmpty());
    EXPECT_EQ(bag->getTextFormat(QStringLiteral("componentsBaseNoSuchClass")), TextFormat());
    // One line for each of the two calls: the text format reader reports a missing class as well.
    ASSERT_EQ(traces.lines().size(), 2);
    EXPECT_TRUE(traces.lines().at(0).contains(QStringLiteral("componentsBaseNoSuchClass")));

    // A class that is there but empty is no failure.
    EXPECT_TRUE(bag->getStyle(QStringLiteral("componentsBaseBare")).isEmpty());
    // The count is still 2, so reading the empty class added no line.
    EXPECT_EQ(traces.lines().size(), 2);
}

TEST_F(ComponentsBaseTest, SetSkinIdDrawsOnlyForANonEmptyName)
{
    const auto bag = platform::make<Probe>();
    bag->setSkinID(QString());
    EXPECT_EQ(bag->draws, 0);
    bag->setSkinID(QStringLiteral("btnGroud"));
    // The same name again still draws: there is no check for a change, so the two non-empty calls
    // give 2.
    bag->setSkinID(QStringLiteral("btnGroud"));
    EXPECT_EQ(bag->draws, 2);
}

// The app loads no style configuration, so every reader of the own entry finds nothing.
TEST_F(ComponentsBaseTest, StyleEntryReadersFindNothingInLibraryMode)
{
    const auto bag = platform::make<Probe>(QStringLiteral("Panel"));
    // Even with an id set, the readers below have no entry to read. Each has its own way to say
    // so: the text "undefined", NaN, null or a default format.
    bag->setSkinID(QStringLiteral("Panel"));
    EXPECT_EQ(bag->getStrM(QStringLiteral("bg")), "undefined");
    // NaN is unequal even to itself, so a plain comparison could not test for it.
    EXPECT_TRUE(std::isnan(bag->getNumberM(QStringLiteral("leftPad"))));
    EXPECT_EQ(bag->getDisplayM(QStringLiteral("bg")), nullptr);
    EXPECT_EQ(bag->getTxtFormatM(QStringLiteral("labelTxt")), TextFormat());
}

TEST_F(ComponentsBaseTest, StageHooksRunOnceUnlessReArmed)
{
    const auto panel = platform::make<Probe>(QStringLiteral("Panel"));
    stage().addChild(panel);
    stage().removeChild(*panel);
    stage().addChild(panel);
    stage().removeChild(*panel);
    // The second round on the stage changes nothing, as each hook is used up by its first run.
    EXPECT_EQ(panel->inits, 1);
    EXPECT_EQ(panel->removes, 1);

    // Arms both hooks, not only the one for entering the stage: one more round brings each count
    // from 1 to 2.
    panel->armInitStage();
    stage().addChild(panel);
    stage().removeChild(*panel);
    EXPECT_EQ(panel->inits, 2);
    EXPECT_EQ(panel->removes, 2);

    // Creating a component does not run the hooks by itself.
    const auto never = platform::make<Probe>(QStringLiteral("Panel"));
    EXPECT_EQ(never->inits + never->removes, 0);
}

TEST_F(ComponentsBaseTest, AnOverriddenInstallSkinSeesTheDerivedInitialValues)
{
    const auto sized = platform::make<SizedProbe>();
    EXPECT_EQ(sized->seenWidth, 100);
}

} // namespace
