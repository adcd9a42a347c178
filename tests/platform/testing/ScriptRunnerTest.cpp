/*
 * Feeds short text scripts to a ScriptRunner, then checks what the display objects, the virtual
 * clock and the output show afterwards. The fixture puts a box and an input field on a headless
 * stage, and run() turns a script string into a stream, executes it against that stage and hands
 * back the error, if there was one. Pointer actions come back through the box's listeners as
 * entries in log, while dumps land in output and screenshots in a temporary folder. The stage and
 * log last for a whole test, so a second run() starts from what the first one left.
 */
#include "platform/testing/ScriptRunner.h"

#include "platform/core/Clock.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/io/UrlLoader.h"
#include "platform/text/TextField.h"
#include "support/FakeServer.h"
#include "support/HeadlessStageFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// A box at (0, 0, 100, 100) that logs its pointer events, and an input field below it.
class ScriptRunnerTest : public HeadlessStageFixture
{
protected:
    ScriptRunnerTest()
    {
        // The order of the children matters to scripts: the box is child 0 and the field child 1,
        // so the next object a test adds is reached as stage/2.
        box = stage().addChild(make<Container>());
        box->setName(QStringLiteral("box"));
        box->graphics().beginFill(0xD0B892);
        box->graphics().drawRect(0, 0, 100, 100);
        for (const QString& type : {Event::MOUSE_DOWN, Event::MOUSE_MOVE, Event::MOUSE_UP, Event::CLICK}) {
            connections.emplace_back(box->on<MouseEvent>(type, [this](MouseEvent& event) {
                // Numbers are written in their shortest form, so 10 is logged as "10" and 6.5 as
                // "6.5".
                log << QStringLiteral("%1 %2,%3").arg(event.type()).arg(event.stageX()).arg(event.stageY());
            }));
        }
        field = stage().addChild(make<TextField>());
        field->setName(QStringLiteral("field"));
        field->setType(TextFieldType::Input);
        // The field spans y 200 to 230, clear of the box, so a tap on it adds nothing to log.
        field->setY(200);
        field->setWidth(200);
        field->setHeight(30);
    }

    // The script is taken by value because QTextStream reads through a pointer to a modifiable
    // QString. File names in a script are resolved against the temporary folder.
    std::optional<ScriptError> run(QString script)
    {
        QTextStream in(&script);
        QTextStream out(&output);
        ScriptRunner runner(headless(), out, QDir(folder.path()));
        return runner.run(in);
    }

    QTemporaryDir folder;
    std::shared_ptr<Container> box;
    std::shared_ptr<TextField> field;
    QStringList log;
    QString output;
    // Declared last and so destroyed first: the listeners capture this and write to log, which has
    // to outlive them.
    std::vector<ScopedConnection> connections;
};

TEST_F(ScriptRunnerTest, RunsEachActionInOrder)
{
    const auto error = run(QStringLiteral("# a comment, then a blank line\n"
                                          "\n"
                                          "  tap 10 20\n"
                                          "press 5 5\n"
                                          "move 6.5 7\n"
                                          "release 8 9\n"
                                          "tap 10 230\n"
                                          "type 日记 two words\n"
                                          "frames 2\n"
                                          "dump\n"
                                          "screenshot shot.png\n"));
    ASSERT_FALSE(error) << error->line << ": " << qPrintable(error->message);
    // Press, move and release form one gesture. It starts and ends inside the box, so the release
    // at 8,9 also gives a click although the pointer moved in between.
    EXPECT_EQ(log, QStringList({"mouseDown 10,20", "mouseUp 10,20", "click 10,20", "mouseDown 5,5",
                                "mouseMove 6.5,7", "mouseUp 8,9", "click 8,9"}));
    // The rest of the line is the text, inner spaces kept.
    EXPECT_EQ(field->text(), QStringLiteral("日记 two words"));
    EXPECT_EQ(output, headless().dumpTree());
    // A file that is missing or unreadable would load as a null image of size 0 x 0, so the size
    // also proves that the screenshot was written.
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("shot.png"))).size(), QSize(480, 800));
}

TEST_F(ScriptRunnerTest, TimedActionsRunOnTheVirtualClock)
{
    const double start = Clock::now();
    ASSERT_FALSE(run(QStringLiteral("longpress 50 50 700\nswipe 10 10 90 90 300\nadvance 250\nback\n")));
    // 700 for the long press, 300 for the swipe and 250 for advance make 1250; back takes no
    // virtual time.
    EXPECT_DOUBLE_EQ(Clock::now() - start, 1250);
    EXPECT_EQ(log.front(), QStringLiteral("mouseDown 50,50"));
    // The moves all come from the swipe, since a long press stays where it is.
    EXPECT_EQ(log.filter(QStringLiteral("mouseMove")).size(), HeadlessStage::SwipeSteps);
    EXPECT_EQ(log.back(), QStringLiteral("click 90,90"));
}

TEST_F(ScriptRunnerTest, ABadLineStopsTheRunWithItsNumber)
{
    struct Case
    {
        const char* line;
        const char* message;
    };
    // A single word after tap is taken as a path unless it reads as a number: "tap 1" is a wrong
    // count, "tap box" a failed lookup. "nan" is listed because number parsers accept it, yet it
    // is no usable coordinate.
    const std::vector<Case> cases = {
        {"jump 1 2", "unknown action \"jump\""},
        {"tap 1", "tap takes 2 numbers, not 1"},
        {"tap 1 2 3", "tap takes 2 numbers, not 3"},
        {"back now", "back takes 0 numbers, not 1"},
        {"tap 1 x", "bad number \"x\" for tap"},
        {"tap 1 nan", "bad number \"nan\" for tap"},
        {"advance -5", "bad number \"-5\" for advance"},
        {"frames 1.5", "bad number \"1.5\" for frames"},
        {"longpress 1 2 -1", "bad number \"-1\" for longpress"},
        {"type", "type needs the text to type"},
        {"screenshot", "screenshot needs a file name"},
        {"settle 1 2", "settle takes 0 or 1 numbers, not 2"},
        {"settle -1", "bad number \"-1\" for settle"},
        {"dump all", "dump takes nothing or \"classes\", not \"all\""},
        {"tap stage/nothing", "nothing at \"stage/nothing\""},
        // A path from the stage, as the dump prints it.
        {"tap box", "nothing at \"box\""},
    };
    for (const Case& c : cases) {
        // The cases share one stage and one log. A tap on the box gives three entries (down, up,
        // click), so a run that went on to "tap 20 20" would leave six.
        log.clear();
        const auto error =
            run(QStringLiteral("# first\ntap 10 10\n%1\ntap 20 20\n").arg(QString::fromUtf8(c.line)));
        ASSERT_TRUE(error) << c.line;
        // The comment line counts too, which makes the bad line number 3.
        EXPECT_EQ(error->line, 3) << c.line;
        EXPECT_EQ(error->message, QString::fromUtf8(c.message)) << c.line;
        // The lines before ran, those after did not.
        EXPECT_EQ(log.size(), 3) << c.line;
    }
}

TEST_F(ScriptRunnerTest, TapsTheCentreOfTheObjectAtADumpPath)
{
    auto unnamed = stage().addChild(make<Container>());
    unnamed->setX(300);
    unnamed->setY(400);
    unnamed->graphics().beginFill(0x417A6B);
    unnamed->graphics().drawRect(0, 0, 40, 60);
    QStringList clicks;
    connections.emplace_back(unnamed->on<MouseEvent>(Event::CLICK, [&](MouseEvent& event) {
        clicks << QStringLiteral("%1,%2").arg(event.stageX()).arg(event.stageY());
    }));

    // An object without a name is addressed by its index. Its centre is 300 + 40 / 2 = 320 across
    // and 400 + 60 / 2 = 430 down.
    ASSERT_FALSE(run(QStringLiteral("tap stage/box\ntap stage/2\n")));
    EXPECT_EQ(log, QStringList({"mouseDown 50,50", "mouseUp 50,50", "click 50,50"}));
    EXPECT_EQ(clicks, QStringList{"320,430"});
}

TEST_F(ScriptRunnerTest, DumpClassesShowsEachObjectsClass)
{
    ASSERT_FALSE(run(QStringLiteral("dump classes\n")));
    EXPECT_EQ(output, headless().dumpTree(DumpClasses::Shown));
    EXPECT_TRUE(output.contains(QStringLiteral("stage/field TextField platform::TextField 0,200 200x30")))
        << output.toStdString();
}

// A reply held back by the server: what the script sees does not depend on how long it takes.
TEST_F(ScriptRunnerTest, DumpsAndTheEndOfTheScriptWaitForRealIoButAdvanceDoesNot)
{
    FakeServer server;
    server.on("GET", "/slow.txt", [](const FakeRequest&) { return FakeReply{200, "late"}; });
    // The delay is real time, unlike the script's clock: long enough that the reply is still out
    // when a script starts.
    server.setDelay(300);
    UrlLoader loader;
    const auto load = [&] {
        // Emptied before each load, so that a "late" left by an earlier load cannot satisfy the
        // next check.
        field->setText(QString());
        loader.get(server.url("slow.txt"),
                   UrlLoader::asText([&](const QString& text) { field->setText(text); }),
                   [&] { field->setText(QStringLiteral("error")); });
    };

    load();
    ASSERT_FALSE(run(QStringLiteral("dump\n")));
    EXPECT_TRUE(output.contains(QStringLiteral("stage/field TextField 0,200 200x30 \"late\"")))
        << output.toStdString();

    load();
    ASSERT_FALSE(run(QStringLiteral("tap 10 10\n")));
    EXPECT_EQ(field->text(), QStringLiteral("late")) << "the end of the script";

    load();
    // The wait of 50 ms ends well before the reply at 300 ms, so settle fails and names the
    // request it was waiting for.
    const auto error = run(QStringLiteral("tap 10 10\nsettle 50\n"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(error->message,
              QStringLiteral("still pending after 50 ms: url load ") + server.url("slow.txt"));

    platform::TraceCapture timeOut;
    loader.setTimeout(1000);
    load();
    // The virtual clock jumps to the loader's limit of 1000 without waiting for the server, so the
    // failure callback runs before the reply can arrive.
    ASSERT_FALSE(run(QStringLiteral("advance 1000\n")));
    EXPECT_EQ(field->text(), QStringLiteral("error"));
}

TEST_F(ScriptRunnerTest, AScreenshotThatCannotBeWrittenIsAnError)
{
    const auto error = run(QStringLiteral("screenshot missing-folder/\n"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 1);
    // Only the start of the message is compared; the rest is printed if the check fails.
    EXPECT_TRUE(error->message.startsWith(QStringLiteral("cannot write the screenshot")))
        << qPrintable(error->message);
}

} // namespace
