/*
 * Checks GetCSS, which holds a style sheet, loads it from a path and turns its classes into
 * TextFormats. One holder is shared by the process through getInstance(), and the loading tests
 * use a subclass instance instead. After a load the sheet is parsed first, then the shared format
 * goes to strUtil, and COMPLETE can be relied on for lookups.
 */
#include "_public/_net/GetCSS.h"

#include "_public/_utils/strUtil.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using platform::TextFormat;
using pub::GetCSS;

namespace {

// A holder of its own, so that the app's sheet stays as the app has it.
class OwnCSS : public GetCSS
{
};

// Relative css paths resolve against the install folder, which is pointed at a temporary one. The
// format in strUtil outlives a holder, so it is cleared here to keep one test from affecting the
// next.
class ComponentSheetTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::Folders::setInstallFolder(tmp.path()); }
    void TearDown() override
    {
        pub::strUtil::setTextFormat(std::nullopt);
        platform::Folders::reset();
    }

    TempFolder tmp;
};

TEST_F(ComponentSheetTest, OneSheetForTheProcess)
{
    GetCSS& holder = GetCSS::getInstance();
    EXPECT_EQ(&holder, &GetCSS::getInstance());
    platform::StyleSheet& sheet = holder.styleSheet();
    // The rule stays in the shared sheet after the test, hence a class name that nothing else is
    // likely to use.
    sheet.parseCSS(QStringLiteral(".getCssProbe { font-size: 22px; color: 0x417A6B; }"));
    EXPECT_EQ(&sheet, &GetCSS::getInstance().styleSheet());
    TextFormat expected;
    expected.size = 22;
    expected.color = 0x417A6B;
    EXPECT_EQ(holder.getTextFormat(QStringLiteral("getCssProbe")), expected);
    EXPECT_EQ(holder.getTextFormat(QStringLiteral("getCssNoSuchClass")), TextFormat());
}

TEST_F(ComponentSheetTest, ItsOwnLoaderParsesThenSetsTheSharedFormat)
{
    tmp.write(QStringLiteral("face/own.css"),
              ".globDDalTextFormat { font-size: 18; color: #333333; }\n.row { font-size: 30; }");
    OwnCSS holder;
    std::optional<TextFormat> atComplete;
    bool completed = false;
    // The lookup is made inside the handler: one made after the wait would pass even if parsing
    // came after the event.
    holder.on(platform::Event::COMPLETE, [&](platform::Event&) {
        completed = true;
        atComplete = holder.getTextFormat(QStringLiteral("row"));
    });
    holder.setCssPath(QStringLiteral("face/own.css"));
    EXPECT_EQ(holder.cssPath(), "face/own.css");
    ASSERT_TRUE(waitFor([&] { return completed; }));
    ASSERT_TRUE(atComplete.has_value());
    EXPECT_EQ(atComplete->size, 30.0) << "parsed before complete";
    TextFormat shared;
    shared.size = 18;
    shared.color = 0x333333;
    EXPECT_EQ(holder.textFormat(), shared);
    EXPECT_EQ(pub::strUtil::textFormat(), shared);
}

TEST_F(ComponentSheetTest, ItsOwnLoaderThrowsForAMissingFile)
{
    OwnCSS holder;
    platform::TraceCapture traces;
    bool completed = false;
    holder.on(platform::Event::COMPLETE, [&](platform::Event&) { completed = true; });
    holder.setCssPath(QStringLiteral("face/none.css"));
    const QString expected =
        QStringLiteral("CSS样式包路径不对，请在添加到舞台之前设置正确的路径！错误地址:face/none.css");
    // A failed load sends no COMPLETE, so the wait is for the trace that carries the path.
    ASSERT_TRUE(waitFor([&] { return traces.lines().join('\n').contains(expected); }))
        << traces.lines().join('\n').toStdString();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(holder.textFormat().has_value());
}

} // namespace
