/*
 * Loads style sheets from a temporary install folder and checks the formats that result. Each test
 * sets a relative path, waits for the complete or I/O error event, and only then reads formats
 * back. The object under test is a singleton, so the fixture resets the application before and
 * after each test.
 */
#include "calendar/config/GetCSS.h"

#include "platform/core/Event.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using calendar::GetCSS;

namespace {

class CalendarGetCSSTest : public ::testing::Test
{
protected:
    CalendarGetCSSTest()
    {
        resetApp();
        platform::Folders::setInstallFolder(m_install.path());
    }
    ~CalendarGetCSSTest() override
    {
        resetApp();
        platform::Folders::setInstallFolder({});
    }

    // Members are built before the constructor body runs, so the path exists when it becomes the
    // install folder. The folder goes away only after the destructor body has cleared that
    // setting.
    TempFolder m_install;
    QStringList m_events;
};

TEST_F(CalendarGetCSSTest, CompleteComesBeforeTheDefaultFormatIsMade)
{
    GetCSS& css = GetCSS::getInstance();
    m_install.write("face/default/dvokaStyle.css",
                    ".globalTextFormat { font-size: 17; color: #333333; }\n.noteBar { default-height: 18; }");
    // Starts as true, so the check below passes only if the handler ran and found no format yet.
    bool formatAtComplete = true;
    const auto completed = css.on(platform::Event::COMPLETE, [&](platform::Event&) {
        m_events << "complete";
        formatAtComplete = css.textFormat().has_value();
    });
    css.setCssPath("face/default/dvokaStyle.css");
    EXPECT_EQ(css.cssPath(), "face/default/dvokaStyle.css");
    ASSERT_TRUE(waitFor([&] { return !m_events.isEmpty(); }));

    EXPECT_FALSE(formatAtComplete);
    ASSERT_TRUE(css.textFormat());
    EXPECT_EQ(css.textFormat()->size, 17);
    EXPECT_EQ(css.textFormat()->color, 0x333333u);
    // The hyphenated property default-height is read back under the camel-case key defaultHeight,
    // and as text.
    EXPECT_EQ(css.styleSheet().getStyle("noteBar").value("defaultHeight"), "18");
    EXPECT_EQ(css.getTextFormat("noSuchClass").size, std::nullopt);
}

TEST_F(CalendarGetCSSTest, FormatsComeFromTheSheetLastParsed)
{
    GetCSS& css = GetCSS::getInstance();
    int completes = 0;
    const auto completed = css.on(platform::Event::COMPLETE, [&](platform::Event&) { ++completes; });
    m_install.write("face/default/a.css", ".gridTitleText { font-size: 13; color: #333333; }");
    css.setCssPath("face/default/a.css");
    ASSERT_TRUE(waitFor([&] { return completes == 1; }));
    EXPECT_EQ(css.getTextFormat("gridTitleText").size, 13);
    EXPECT_EQ(css.getTextFormat("gridTitleText").size, 13) << "asked again";

    // The same class name with other values: a format remembered from the first sheet would still
    // read 13 here.
    m_install.write("face/default/b.css", ".gridTitleText { font-size: 20; color: #5A5550; }");
    css.setCssPath("face/default/b.css");
    ASSERT_TRUE(waitFor([&] { return completes == 2; }));
    EXPECT_EQ(css.getTextFormat("gridTitleText").size, 20);
    EXPECT_EQ(css.getTextFormat("gridTitleText").color, 0x5A5550u);
}

TEST_F(CalendarGetCSSTest, AnUnreadableSheetIsTracedWithItsPathAndReported)
{
    GetCSS& css = GetCSS::getInstance();
    platform::TraceCapture trace;
    const auto failed = css.on(platform::Event::IO_ERROR, [&](platform::Event&) { m_events << "ioError"; });
    // Both handlers write into one list, so a completion sent before the error would break the
    // one-entry comparison below.
    const auto completed =
        css.on(platform::Event::COMPLETE, [&](platform::Event&) { m_events << "complete"; });
    css.setCssPath("face/default/missing.css");
    ASSERT_TRUE(waitFor([&] { return !m_events.isEmpty(); }));

    EXPECT_EQ(m_events, QStringList{"ioError"});
    EXPECT_TRUE(trace.lines().contains(
        "Error: "
        "日历表使用的CSS样式包路径不对，请在添加到舞台之前设置正确的路径！错误地址:face/default/missing.css"))
        << trace.lines().join('\n').toStdString();
    EXPECT_FALSE(css.textFormat());
}

} // namespace
