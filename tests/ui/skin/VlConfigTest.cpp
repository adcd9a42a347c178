/*
 * Checks the store of skin entries in two ways: parsing XML text given directly, and loading a
 * chain of files. Parsed entries are kept by id as maps of attribute text, which getStyle() and
 * getStyleValue() read and transform() turns into a text format. The chain reads a list file,
 * loads the symbol libraries it names, then the style files, and ends with a COMPLETE event or
 * with an error in the trace. Chain tests are asynchronous, so they wait for that event or that
 * trace before checking the store. The libraries are shared state outside the store, and their
 * picture folder is put back after each chain test.
 */
#include "ui/skin/VlConfig.h"

#include "_public/_net/SkinLibraries.h"
#include "platform/core/Trace.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using platform::Style;
using platform::TextFormat;
using skintest::SkinLibraries;
using ui::VlConfig;

namespace {

// A store of its own: the app's store must stay empty, as every component reads it.
class OwnConfig : public VlConfig
{
};

TEST(VlConfig, TheAppsStoreHoldsNothing)
{
    const VlConfig& config = VlConfig::getInstance();
    // exist() tells whether data was ever set, not whether there are entries; a later test sets a
    // configuration without entries and still gets true.
    EXPECT_FALSE(config.exist());
    EXPECT_TRUE(config.getStyle(QStringLiteral("titleBar")).isEmpty());
    // A missing entry or attribute is reported as the text "undefined", not as an empty or null
    // string, so callers must compare with that word.
    EXPECT_EQ(config.getStyleValue(QStringLiteral("titleBar"), QStringLiteral("title")), "undefined");
    EXPECT_EQ(VlConfig::transform(Style()), TextFormat());
}

TEST(VlConfig, EntriesKeepTheirAttributesAsText)
{
    OwnConfig config;
    // The element's tag name plays no part: entry, other, noId and css are all stored by their id
    // attribute.
    config.setConfigData(QStringLiteral(R"(<skin>
        <entry id="btn" labelTxt="btnText" empty="" color="FF0000" Color="FF0000" bgColor="FF0000"/>
        <other id="undefined" fontSize="30"/>
        <noId leftPad="4"/>
        <css id="css" color="#417A6B"/>
    </skin>)"));
    EXPECT_TRUE(config.exist());
    EXPECT_EQ(config.getStyleValue(QStringLiteral("btn"), QStringLiteral("labelTxt")), "btnText");
    // An attribute that is present but empty stays distinct from a missing one.
    EXPECT_EQ(config.getStyleValue(QStringLiteral("btn"), QStringLiteral("empty")), "");
    EXPECT_EQ(config.getStyleValue(QStringLiteral("btn"), QStringLiteral("missing")), "undefined");
    // The attribute named exactly "color" gets a leading "#" if it has none. The match is
    // case-sensitive and on the whole name, so Color and bgColor below keep their text.
    EXPECT_EQ(config.getStyleValue(QStringLiteral("btn"), QStringLiteral("color")), "#FF0000");
    EXPECT_EQ(config.getStyleValue(QStringLiteral("css"), QStringLiteral("color")), "#417A6B")
        << "a colour in CSS form gets no second \"#\"";
    EXPECT_EQ(config.getStyleValue(QStringLiteral("btn"), QStringLiteral("Color")), "FF0000");
    EXPECT_EQ(config.getStyleValue(QStringLiteral("btn"), QStringLiteral("bgColor")), "FF0000");
    // An element without an id is stored under the empty id.
    EXPECT_EQ(config.getStyleValue(QString(), QStringLiteral("leftPad")), "4");
    // A missing reference names the entry "undefined", which this configuration defines.
    const QString missing = config.getStyleValue(QStringLiteral("btn"), QStringLiteral("overTxt"));
    EXPECT_EQ(config.getStyle(missing).value(QStringLiteral("fontSize")), "30");
}

TEST(VlConfig, AnEntryOfTheSameIdIsReplacedWhole)
{
    OwnConfig config;
    config.appendConfigData(QStringLiteral(R"(<a><e id="x" first="1" both="1"/><e id="y" kept="1"/></a>)"));
    config.appendConfigData(QStringLiteral(R"(<b><f id="x" both="2"/></b>)"));
    // The attribute "first" is gone because entries are not merged attribute by attribute. The id
    // is kept as an attribute like the others.
    EXPECT_EQ(config.getStyle(QStringLiteral("x")), (Style{{"id", "x"}, {"both", "2"}}));
    EXPECT_EQ(config.getStyleValue(QStringLiteral("y"), QStringLiteral("kept")), "1");

    // Setting replaces the whole store, where appending adds to it. This root has no children, so
    // no entry remains.
    config.setConfigData(QStringLiteral("<empty/>"));
    EXPECT_TRUE(config.dataObj().isEmpty());
    EXPECT_TRUE(config.exist());
}

TEST(VlConfig, TextStylesHaveAMinimumSize)
{
    struct Case
    {
        QString fontSize; // null: no fontSize at all
        int minSize;
        std::optional<double> size;
    };
    // A size below the minimum is raised to it, and so is text that is empty or no number. A
    // fraction is rounded before use: 20.5 gives 21. Without the attribute the size stays unset
    // and the minimum does not apply.
    const std::vector<Case> cases = {
        {QStringLiteral("24"), 16, 24},   {QStringLiteral("10"), 16, 16}, {QStringLiteral("abc"), 16, 16},
        {QStringLiteral(""), 16, 16},     {QStringLiteral("10"), 8, 10},  {QStringLiteral("12.5"), 16, 16},
        {QStringLiteral("20.5"), 16, 21}, {QString(), 16, std::nullopt},
    };
    for (const Case& c : cases) {
        Style style{{"color", "#417A6B"}};
        // A null string means no attribute, while an empty one is inserted as an attribute with
        // empty text; the two give different results.
        if (!c.fontSize.isNull())
            style.insert(QStringLiteral("fontSize"), c.fontSize);
        const TextFormat format = VlConfig::transform(style, c.minSize);
        EXPECT_EQ(format.size, c.size) << c.fontSize.toStdString() << " min " << c.minSize;
        EXPECT_EQ(format.color, 0x417A6Bu);
    }
}

class VlConfigChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The picture folder belongs to the shared libraries, and a list file overwrites it even
        // when it names none.
        savedImgPath = pub::Skin::librarys().imgDefaultPath();
        // Counts the events instead of noting the first, so that a chain that completes twice is
        // noticed.
        config.on(platform::Event::COMPLETE, [this](platform::Event&) { ++completions; });
    }
    void TearDown() override { pub::Skin::librarys().setImgDefaultPath(savedImgPath); }

    SkinLibraries files;
    OwnConfig config;
    int completions = 0;
    QString savedImgPath;
};

TEST_F(VlConfigChainTest, LoadsTheLibrariesThenTheStyleFilesInOrder)
{
    files.writeSymbols(QStringLiteral("cfg/one.xml"), R"(<symbol name="One" kind="container"/>)");
    files.writeSymbols(QStringLiteral("cfg/two.xml"), R"(<symbol name="Two" kind="container"/>)");
    files.write(QStringLiteral("cfg/a.xml"),
                R"(<s><e id="btn" up="One" first="a"/><e id="keep" k="1"/></s>)");
    files.write(QStringLiteral("cfg/b.xml"), R"(<s><e id="btn" up="Two"/></s>)");
    // Style files and libraries are mixed on purpose, to show that the order between the two kinds
    // does not matter. The file named by the "other" element does not exist, so the chain
    // completes just because that element is skipped.
    files.write(QStringLiteral("cfg/list.xml"), R"(<list img="pics/">
        <css path="cfg/a.xml"/><xml path="cfg/one.xml"/><other path="cfg/none.xml"/>
        <css path="cfg/b.xml"/><xml path="cfg/two.xml"/></list>)");
    config.setSkinConfig(QStringLiteral("cfg/list.xml"));
    ASSERT_TRUE(waitFor([&] { return completions > 0; }));
    // Gives a second completion that may be queued the chance to arrive before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1);

    EXPECT_EQ(pub::Skin::librarys().imgDefaultPath(), "pics/");
    const auto& libs = pub::Skin::librarys().libs();
    ASSERT_EQ(libs.size(), 2u);
    EXPECT_EQ(libs[0]->filePath(), "cfg/one.xml");
    EXPECT_EQ(libs[1]->filePath(), "cfg/two.xml");
    // The library loaded last is the one that supplies the faces.
    EXPECT_EQ(pub::Skin::faceLibrary(), libs[1]);
    EXPECT_TRUE(libs[0]->loaded() && libs[1]->loaded());

    // The path ends up as that of the style file read last.
    EXPECT_EQ(config.configPath(), "cfg/b.xml");
    // The later file replaces "btn" whole, so "first" from the earlier file is lost, while "keep",
    // which the later file does not name, survives.
    EXPECT_EQ(config.getStyle(QStringLiteral("btn")), (Style{{"id", "btn"}, {"up", "Two"}}));
    EXPECT_EQ(config.getStyleValue(QStringLiteral("keep"), QStringLiteral("k")), "1");
}

TEST_F(VlConfigChainTest, AListWithoutPictureFolderOrFilesCompletes)
{
    files.write(QStringLiteral("cfg/list.xml"), "<list/>");
    config.setSkinConfig(QStringLiteral("cfg/list.xml"));
    ASSERT_TRUE(waitFor([&] { return completions > 0; }));
    // A list without the img attribute sets an empty folder rather than leaving the previous one.
    EXPECT_EQ(pub::Skin::librarys().imgDefaultPath(), "");
    EXPECT_TRUE(pub::Skin::librarys().libs().empty());
}

TEST_F(VlConfigChainTest, AnEmptyListOfStyleFilesCompletesAtOnce)
{
    config.setConfigPathList({});
    // There is no wait here: the event comes within the call itself.
    EXPECT_EQ(completions, 1);
}

TEST_F(VlConfigChainTest, ALibraryThatFailsEndsTheChainWithItsError)
{
    files.writeSymbols(QStringLiteral("cfg/bad.xml"), R"(<symbol name="A" kind="nothing"/>)");
    files.write(QStringLiteral("cfg/a.xml"), R"(<s><e id="never" v="1"/></s>)");
    const QString failed = QStringLiteral("加载失败，请设置正确的路径！错误地址:");
    // The first library has no file at all; the second exists but holds a symbol of a kind that
    // cannot be loaded. Both must end in the same message with the library's address.
    for (const QString& library : {QStringLiteral("cfg/gone.xml"), QStringLiteral("cfg/bad.xml")}) {
        files.write(QStringLiteral("cfg/list.xml"),
                    (R"(<list><xml path=")" + library + R"("/><css path="cfg/a.xml"/></list>)").toUtf8());
        // A new capture for each round, so that the message of the round before cannot satisfy the
        // wait.
        platform::TraceCapture traces;
        config.setSkinConfig(QStringLiteral("cfg/list.xml"));
        EXPECT_TRUE(waitFor([&] { return traces.lines().join('\n').contains(failed + library); }))
            << traces.lines().join('\n').toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(completions, 0);
        // Libraries come before style files, so a failed library means that the style file is not
        // read.
        EXPECT_EQ(config.getStyleValue(QStringLiteral("never"), QStringLiteral("v")), "undefined");
    }
}

TEST_F(VlConfigChainTest, AFileThatCannotBeReadStopsTheChain)
{
    files.write(QStringLiteral("cfg/a.xml"), R"(<s><e id="early" v="1"/></s>)");
    // The inner element is not closed, so the file can be read from disk but not parsed.
    files.write(QStringLiteral("cfg/bad.xml"), "<s><e id=\"x\"></s>");
    files.write(
        QStringLiteral("cfg/list.xml"),
        R"(<list><css path="cfg/a.xml"/><css path="cfg/gone.xml"/><css path="cfg/never.xml"/></list>)");
    struct Case
    {
        const char* what;
        QString start;
        bool isList;
        QString expectedTrace;
    };
    const QString failed = QStringLiteral("加载失败，请设置正确的路径！错误地址:");
    // The rows share one store and their order matters: the second row reads the "early" entry
    // before it fails, and the third leaves its path behind for the checks after the loop.
    const std::vector<Case> cases = {
        {"missing list", QStringLiteral("cfg/nolist.xml"), true, failed + QStringLiteral("cfg/nolist.xml")},
        {"missing style file", QStringLiteral("cfg/list.xml"), true, failed + QStringLiteral("cfg/gone.xml")},
        {"damaged style file", QStringLiteral("cfg/bad.xml"), false, QStringLiteral("cfg/bad.xml")},
    };
    for (const Case& c : cases) {
        platform::TraceCapture traces;
        // The damaged file is started directly as a style file, without a list.
        if (c.isList)
            config.setSkinConfig(c.start);
        else
            config.setConfigPath(c.start);
        EXPECT_TRUE(waitFor([&] { return traces.lines().join('\n').contains(c.expectedTrace); }))
            << c.what << ": " << traces.lines().join('\n').toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(completions, 0) << c.what;
    }
    EXPECT_EQ(config.getStyleValue(QStringLiteral("early"), QStringLiteral("v")), "1")
        << "entries read before the failure stay";
    // The path is set when a file is tried, so it names the failed file.
    EXPECT_EQ(config.configPath(), "cfg/bad.xml");
}

} // namespace
