/*
 * Runs app::GlobalFile through the life of note files: making, opening, saving, locking, deleting
 * and downloading them. Results are read back from four places: the data model, the bytes on disk,
 * the events recorded by the fixture and the tips and questions caught by the fake asker. An open
 * may still be under way when its call returns, so tests wait for isOpening() to turn false before
 * they look. restart() stands for a new run over the same folders. A refused or failed action is
 * checked as closely as a successful one, since it must not harm notes already saved.
 */
#include "NoteFileFixture.h"
#include "_public/_control/Cache.h"
#include "_public/_ui/ButtonId.h"
#include "app/data/cacheBag/NetData.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "app/view/events/UserEvent.h"
#include "platform/codec/Amf3Writer.h"
#include "platform/core/Trace.h"
#include "platform/io/Paths.h"
#include "support/FakeServer.h"

#include <QDir>
#include <functional>

using app::GlobalFile;
using app::QxfFileData;
using platform::Value;

namespace {

using GlobalFileTest = NoteFileFixture;

// The default name of a note file, and the one taken when a file of that name is already there.
const QString NEW = QStringLiteral("新建日程.qxf");
const QString NEW1 = QStringLiteral("新建日程1.qxf");

TEST_F(GlobalFileTest, ANewFileIsWrittenRememberedAndReopenedAfterARestart)
{
    global().newFile(QStringLiteral("a"));
    EXPECT_TRUE(onDisk(QStringLiteral("a.qxf")));
    EXPECT_EQ(QxfFileData::getVKey(versionOnDisk(QStringLiteral("a.qxf"))), 1);
    EXPECT_EQ(global().cacheFile().currentFile(), QStringLiteral("a.qxf"));
    EXPECT_TRUE(events.contains(QStringLiteral("changeFile")));

    restart();
    EXPECT_EQ(global().cacheFile().currentFile(), QStringLiteral("a.qxf"));
    // After a restart the remembered name is back in the record, but the file itself is read when
    // openRemembered() is called.
    global().openRemembered();
    ASSERT_TRUE(waitFor([] { return !global().isOpening(); }));
    EXPECT_EQ(currentName(), QStringLiteral("a.qxf"));
}

TEST_F(GlobalFileTest, EachNoteChangeRewritesTheFileAtOnceWithTheVersionRaised)
{
    global().newFile(QStringLiteral("a"));
    // Making the file wrote version 1, so adding, editing and deleting a note must give 2, 3 and
    // 4. A change saved twice would skip a number, and one not saved would repeat it.
    const auto note = addNote(QStringLiteral("first"));
    EXPECT_EQ(QxfFileData::getVKey(versionOnDisk(QStringLiteral("a.qxf"))), 2);
    EXPECT_EQ(titlesOnDisk(QStringLiteral("a.qxf")), QStringList({"first"}));

    note->title = QStringLiteral("edited");
    // Handing in the same note again counts as an edit: the version goes up while the list stays
    // one title long.
    model().changeData(note);
    EXPECT_EQ(QxfFileData::getVKey(versionOnDisk(QStringLiteral("a.qxf"))), 3);
    EXPECT_EQ(titlesOnDisk(QStringLiteral("a.qxf")), QStringList({"edited"}));

    model().delData(note);
    EXPECT_EQ(QxfFileData::getVKey(versionOnDisk(QStringLiteral("a.qxf"))), 4);
    EXPECT_EQ(titlesOnDisk(QStringLiteral("a.qxf")), QStringList());
}

TEST_F(GlobalFileTest, AReopenedFileHasItsNotesCategoriesHeadVersionAndShareRecord)
{
    makeFile(QStringLiteral("a"), {"one", "two"});
    pugi::xml_node item = model().sortXML()->document_element().append_child("item");
    item.append_attribute("id") = "2";
    item.append_attribute("title") = "旅行";
    current()->shareData()->synchroTime = QStringLiteral("2--2014-03-07 09:05:02");
    // The category and the synchro time were set directly on the objects, with no note change to
    // trigger a save, so the save is asked for here.
    ASSERT_TRUE(global().saveFile());

    // Taken as values before the restart, so that what the file gives back is compared by content
    // with what was saved.
    const QString sortText = model().sortXMLText();
    const Value head = model().headData.objData();
    const QString version = current()->getVersion();
    const QString share = current()->shareData()->toXMLString();

    restart();
    openAndWait(QStringLiteral("a.qxf"));
    ASSERT_EQ(currentName(), QStringLiteral("a.qxf"));
    EXPECT_EQ(modelTitles(), QStringList({"one", "two"}));
    EXPECT_EQ(model().sortXMLText(), sortText);
    const Value back = model().headData.objData();
    for (const QString& key : head.keys())
        EXPECT_EQ(back.get(key).toString(), head.get(key).toString()) << key.toStdString();
    EXPECT_EQ(current()->getVersion(), version);
    EXPECT_EQ(current()->shareData()->toXMLString(), share);

    // The first change counts on from the version read.
    addNote(QStringLiteral("three"));
    EXPECT_EQ(QxfFileData::getVKey(versionOnDisk(QStringLiteral("a.qxf"))),
              QxfFileData::getVKey(version) + 1);
}

TEST_F(GlobalFileTest, ABareArchiveOpens)
{
    makeFile(QStringLiteral("source"), {"bare note"});
    docs.write(QStringLiteral("QxFile/bare.qxf"), *current()->savedZipBytes());
    // Opening another, empty file first makes sure that the name and title checked below come from
    // bare.qxf and not from the source file still being open.
    global().newFile(QStringLiteral("other"));

    openAndWait(QStringLiteral("bare.qxf"));
    EXPECT_EQ(currentName(), QStringLiteral("bare.qxf"));
    EXPECT_EQ(modelTitles(), QStringList({"bare note"}));
}

TEST_F(GlobalFileTest, ALockedFileAsksForItsPasswordAndOnlyTheRightOneOpensIt)
{
    makeFile(QStringLiteral("locked"), {"secret"});
    global().setPassWord(QStringLiteral("abc"));
    // The password becomes part of the file with this save. The version is noted after it, so the
    // single change at the end has to be exactly one higher.
    ASSERT_TRUE(global().saveFile());
    const QString version = current()->getVersion();
    makeFile(QStringLiteral("other"), {"plain"});
    events.clear();

    openAndWait(QStringLiteral("locked.qxf"));
    // The question carries the password read from the file, and the open stays pending until it is
    // answered. Until then the other file and its notes stay in place and no openFile event goes
    // out, so the views never see the locked content early.
    ASSERT_TRUE(ask->password);
    EXPECT_EQ(ask->password->password, QStringLiteral("abc"));
    EXPECT_EQ(currentName(), QStringLiteral("other.qxf"));
    EXPECT_EQ(modelTitles(), QStringList({"plain"}));
    EXPECT_FALSE(events.contains(QStringLiteral("openFile")));

    ask->answerPassword(pub::ButtonId::ENTER);
    EXPECT_EQ(currentName(), QStringLiteral("locked.qxf"));
    EXPECT_EQ(modelTitles(), QStringList({"secret"}));
    EXPECT_EQ(events.count(QStringLiteral("openFile")), 1);
    EXPECT_EQ(global().passWord(), QStringLiteral("abc"));

    addNote(QStringLiteral("more"));
    EXPECT_EQ(QxfFileData::getVKey(versionOnDisk(QStringLiteral("locked.qxf"))),
              QxfFileData::getVKey(version) + 1);
}

TEST_F(GlobalFileTest, ThePasswordIsNeverTraced)
{
    const QString password = QStringLiteral("pw-7741");
    // Capturing starts before the password is set, so the traces of setting, saving, reopening and
    // answering are all covered.
    platform::TraceCapture capture;
    makeFile(QStringLiteral("locked"), {"secret"});
    global().setPassWord(password);
    global().saveFile();
    global().newFile(QStringLiteral("other"));
    openAndWait(QStringLiteral("locked.qxf"));
    ask->answerPassword(pub::ButtonId::ENTER);
    ASSERT_EQ(currentName(), QStringLiteral("locked.qxf"));

    // Without a captured line the loop below would pass having checked nothing.
    ASSERT_FALSE(capture.lines().isEmpty());
    for (const QString& line : capture.lines())
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
}

TEST_F(GlobalFileTest, FilesAreDeleted)
{
    global().newFile(QStringLiteral("a"));
    global().newFile(QStringLiteral("b"));
    // Drops the events of the two new files, so the single changeFile left at the end belongs to
    // the deletion. The file deleted is not the open one, which is b.qxf.
    events.clear();
    global().delFile(QStringLiteral("a.qxf"));
    EXPECT_FALSE(onDisk(QStringLiteral("a.qxf")));
    EXPECT_TRUE(onDisk(QStringLiteral("b.qxf")));
    EXPECT_EQ(events, QStringList({"changeFile"}));
}

TEST_F(GlobalFileTest, TheAppStateRecordSurvivesARestart)
{
    global().newFile(QStringLiteral("a"));
    global().cacheFile().setCurrentMode(QStringLiteral("list"));
    restart();
    EXPECT_EQ(global().cacheFile().currentFile(), QStringLiteral("a.qxf"));
    EXPECT_EQ(global().cacheFile().currentMode(), QStringLiteral("list"));
}

TEST_F(GlobalFileTest, ANoteFileOpensByItsBareNameItsFullPathOrItsFileUrl)
{
    makeFile(QStringLiteral("target"), {"target note"});
    const QString path = notePath(QStringLiteral("target.qxf"));
    struct Case
    {
        const char* what;
        std::function<void()> open;
    };
    const std::vector<Case> cases{
        {"bare name", [] { global().openFile(QStringLiteral("target.qxf")); }},
        {"full path", [path] { global().openUrl(path); }},
        {"file URL", [path] { global().openUrl(platform::Paths::toFileUrl(path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each way of opening starts from another open file, or the later cases would find
        // target.qxf open already. The events are cleared afterwards because making that file
        // raises its own.
        global().newFile(QStringLiteral("other"));
        events.clear();
        c.open();
        ASSERT_TRUE(waitFor([] { return !global().isOpening(); }));
        EXPECT_EQ(currentName(), QStringLiteral("target.qxf"));
        EXPECT_EQ(modelTitles(), QStringList({"target note"}));
        EXPECT_EQ(events.count(QStringLiteral("openFile")), 1);
        EXPECT_EQ(events.count(QStringLiteral("refresh")), 1);
    }
}

TEST_F(GlobalFileTest, ANameWithASeparatorIsNeverTakenForAPath)
{
    // A good note file outside the note folder, which a name with separators could reach.
    ASSERT_TRUE(QDir().mkpath(docs.filePath(QStringLiteral("elsewhere"))));
    makeFile(QStringLiteral("outside"), {"outside note"});
    // The file is moved, not copied, so no outside.qxf stays in the note folder for a shortened
    // name to find. The target folder is made first because QFile::rename creates none.
    ASSERT_TRUE(QFile::rename(notePath(QStringLiteral("outside.qxf")),
                              docs.filePath(QStringLiteral("elsewhere/outside.qxf"))));
    const QString outside = docs.filePath(QStringLiteral("elsewhere/outside.qxf"));
    // The same file named four ways: full path, relative with backslashes, relative with slashes,
    // and full path with backslashes. toNativeSeparators changes nothing where the slash is
    // native, so replace() makes the backslashes there.
    for (const QString& name :
         {outside, QStringLiteral("..\\elsewhere\\outside.qxf"), QStringLiteral("../elsewhere/outside.qxf"),
          QDir::toNativeSeparators(outside).replace(QLatin1Char('/'), QLatin1Char('\\'))}) {
        SCOPED_TRACE(name.toStdString());
        makeFile(QStringLiteral("kept"), {"kept note"});
        events.clear();
        global().openFile(name);
        ASSERT_TRUE(waitFor([] { return !global().isOpening(); }));
        EXPECT_FALSE(events.contains(QStringLiteral("openFile")));
        // A refused name ends in an empty new file rather than in an error, so the model is empty
        // and no openFile event is raised. The check on disk below shows that kept.qxf was not
        // emptied along with the model.
        EXPECT_EQ(modelTitles(), QStringList());
        EXPECT_NE(currentName(), QStringLiteral("outside.qxf"));
        EXPECT_EQ(titlesOnDisk(QStringLiteral("kept.qxf")), QStringList({"kept note"}));
    }
}

TEST_F(GlobalFileTest, OpenFileOfAMissingFileTipsAndKeepsTheOpenFile)
{
    makeFile(QStringLiteral("kept"), {"kept note"});
    const std::vector<std::pair<const char*, std::function<void()>>> opens{
        {"bare name", [] { global().openFile(QStringLiteral("gone.qxf")); }},
        {"full path", [this] { global().openUrl(notePath(QStringLiteral("gone.qxf"))); }},
    };
    for (const auto& [what, open] : opens) {
        SCOPED_TRACE(what);
        open();
        // There is no waiting here: a missing file has to be noticed within the call itself, with
        // the tip shown and the open file left alone.
        EXPECT_FALSE(global().isOpening());
        EXPECT_EQ(tip(), GlobalFile::MISSING_TIP);
        EXPECT_EQ(currentName(), QStringLiteral("kept.qxf"));
        EXPECT_EQ(modelTitles(), QStringList({"kept note"}));
    }
}

TEST_F(GlobalFileTest, AnUnresolvableNameGivesANewUnsavedFileUnderAFreeName)
{
    makeFile(QStringLiteral("新建日程"), {"kept"});
    global().openFile(QStringLiteral("not a note file"));
    // The default name is taken on disk, so the new file gets the one with 1 added. It exists in
    // memory until the first note change writes it, which leaves no empty file behind after a
    // mistaken open.
    EXPECT_EQ(currentName(), NEW1);
    EXPECT_FALSE(onDisk(NEW1));
    EXPECT_EQ(modelTitles(), QStringList());

    addNote(QStringLiteral("typed"));
    EXPECT_EQ(titlesOnDisk(NEW1), QStringList({"typed"}));
    EXPECT_EQ(titlesOnDisk(NEW), QStringList({"kept"}));
}

TEST_F(GlobalFileTest, OfTwoQuickOpensTheOneAskedLastWins)
{
    makeFile(QStringLiteral("a"), {"note a"});
    makeFile(QStringLiteral("b"), {"note b"});
    // Both orders are run, so a win that depended on the name or on the file and not on which was
    // asked for last would fail in one of them.
    for (const auto& [first, last] : {std::pair{QStringLiteral("a.qxf"), QStringLiteral("b.qxf")},
                                      std::pair{QStringLiteral("b.qxf"), QStringLiteral("a.qxf")}}) {
        SCOPED_TRACE(last.toStdString());
        global().newFile(QStringLiteral("c"));
        events.clear();
        global().openFile(first);
        openAndWait(last);
        // Anything still on its way for the first has had its turn.
        QCoreApplication::processEvents();
        EXPECT_EQ(currentName(), last);
        // One event and no more: the result of the first open has to be dropped, not shown briefly
        // and then replaced.
        EXPECT_EQ(events.count(QStringLiteral("openFile")), 1);
    }
}

// Damaged bytes in place of a note file, with a good file open meanwhile.
class DamagedFileTest : public NoteFileFixture
{
protected:
    void SetUp() override
    {
        NoteFileFixture::SetUp();
        // makeFile leaves good.qxf open, and its bytes and map are the state that each damaged
        // file is measured against.
        makeFile(QStringLiteral("good"), {"good note"});
        good = *bytesOnDisk(QStringLiteral("good.qxf"));
        map = model().mainData();
    }

    // Builds a valid archive with just the entries given, so a case can leave out or spoil one
    // entry while the zip around it still reads.
    static QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& entries)
    {
        platform::ZipArchive zip;
        for (const auto& [name, bytes] : entries)
            zip.setEntry(name, bytes);
        return *zip.toBytes();
    }

    QByteArray good;
    Value map;
};

TEST_F(DamagedFileTest, EndsInTheDamagedFileAlertAndLeavesEverythingAsItWas)
{
    // A well-formed map with the key "1" but no head. It passes the checks for damage and so must
    // get the alert text of its own.
    Value headless = Value::object();
    headless.set(QStringLiteral("1"), Value::object());
    QByteArray deep;
    for (int i = 0; i < 2000; ++i)
        deep += "\x09\x03\x01"; // arrays nested deeper than any reader allows
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QString alertText;
    };
    const QString damaged = QxfFileData::DAMAGED_TIP;
    // The cases go inward through the layers of a note file: first the outer bytes, then an
    // archive without its main entry, then AMF 3 that cannot be read, then AMF 3 holding a number
    // instead of a map, and last a map without a head. The case with the false count announces far
    // more elements than its six bytes can hold, so a reader that reserved room by the count would
    // run out of memory before it saw the end.
    const std::vector<Case> cases{
        {"empty", QByteArray(), damaged},
        {"truncated", good.left(good.size() / 2), damaged},
        {"wrong zlib stream", QByteArray("\x78\x9c\x01\x02\x03\x04garbage", 14), damaged},
        {"neither archive nor zlib", QByteArray("plain words, not a notebook"), damaged},
        {"truncated bare archive", zipOf({{"file.xml", QByteArray(300, 'x')}}).left(40), damaged},
        {"archive without file.xml", zipOf({{"sort.xml", "<xml cid=\"2\"/>"}, {"v.txt", "3--x"}}), damaged},
        {"hostile AMF 3: nesting", zipOf({{"file.xml", deep}}), damaged},
        {"hostile AMF 3: count past the end",
         zipOf({{"file.xml", QByteArray("\x09\xff\xff\xff\x7f\x01", 6)}}), damaged},
        {"hostile AMF 3: unknown marker", zipOf({{"file.xml", QByteArray("\x7f\x00", 2)}}), damaged},
        {"AMF 3 that is no map", zipOf({{"file.xml", platform::Amf3Writer::write(Value(5))}}), damaged},
        {"map without head", zipOf({{"file.xml", platform::Amf3Writer::write(headless)}}),
         QxfFileData::NO_HEAD_TIP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the alert of the case before, which would otherwise satisfy the assertion below
        // even if this file raised none.
        ask->closeAlert();
        docs.write(QStringLiteral("QxFile/bad.qxf"), c.bytes);
        events.clear();
        openAndWait(QStringLiteral("bad.qxf"));

        ASSERT_TRUE(ask->shownAlert);
        EXPECT_EQ(ask->shownAlert->text, QStringLiteral("bad.qxf") + c.alertText);
        EXPECT_EQ(ask->shownAlert->title, std::nullopt);
        EXPECT_TRUE(ask->shownAlert->buttons.isEmpty());
        EXPECT_EQ(currentName(), QStringLiteral("good.qxf"));
        EXPECT_TRUE(model().mainData() == map);
        EXPECT_EQ(modelTitles(), QStringList({"good note"}));
        // No event at all may go out, since any of them would have views redraw for an open that
        // did not happen.
        EXPECT_TRUE(events.isEmpty()) << events.join(' ').toStdString();
        EXPECT_EQ(*bytesOnDisk(QStringLiteral("good.qxf")), good);
        // The damaged file keeps its bytes too, neither repaired nor overwritten, so whatever can
        // be saved from it is still there.
        EXPECT_EQ(*bytesOnDisk(QStringLiteral("bad.qxf")), c.bytes);
    }
}

TEST_F(GlobalFileTest, ADamagedFileWithNothingOpenLeavesANewUnsavedFileForWhatIsTyped)
{
    docs.write(QStringLiteral("QxFile/bad.qxf"), "damaged");
    openAndWait(QStringLiteral("bad.qxf"));
    ASSERT_TRUE(ask->shownAlert);
    // With no earlier file to fall back on, the app must still have one that takes notes. It gets
    // the default name, stays off the disk until something is typed, and never takes the name of
    // the damaged file.
    EXPECT_EQ(currentName(), NEW);
    EXPECT_FALSE(onDisk(NEW));
    addNote(QStringLiteral("typed"));
    EXPECT_EQ(titlesOnDisk(NEW), QStringList({"typed"}));
    EXPECT_EQ(*bytesOnDisk(QStringLiteral("bad.qxf")), QByteArray("damaged"));
}

TEST_F(GlobalFileTest, ADelayedRedrawComesOnceAfterItsDelay)
{
    global().refreshShow(1000);
    // The virtual clock makes the limit exact: nothing at 999, one redraw at 1000, and still one
    // at 6000, so the timer does not repeat.
    platform::Clock::advance(999);
    EXPECT_TRUE(events.isEmpty());
    platform::Clock::advance(1);
    EXPECT_EQ(events, QStringList({"refresh"}));
    platform::Clock::advance(5000);
    EXPECT_EQ(events.size(), 1);
}

TEST_F(GlobalFileTest, OnlyTheVeryFirstRunIsAFirstRun)
{
    // The update check it starts asks a server on loopback.
    FakeServer server;
    // Both update addresses are pointed at the fake server after each restart and before
    // firstRun(), because that call is what starts the check.
    const auto restartOnLoopback = [&] {
        restart();
        app::NetPath::Bases bases = app::NetPath::builtIn();
        bases.UPURL = server.url(QStringLiteral("update.xml"));
        bases.UPURL_B = bases.UPURL;
        app::NetPath::setBuiltIn(bases);
    };
    restartOnLoopback();

    EXPECT_TRUE(global().firstRun());
    ASSERT_TRUE(global().cacheFile().upFile());
    EXPECT_STREQ(global().cacheFile().upFile()->document_element().name(), "xml");
    // The first call leaves its mark in the stored record: asking again in the same run gives
    // false, and so does asking after a restart.
    EXPECT_FALSE(global().firstRun());
    restartOnLoopback();
    EXPECT_FALSE(global().firstRun());
}

TEST_F(GlobalFileTest, AFailedSaveTipsKeepsTheChangeAndTheNextChangeTriesAgain)
{
    global().newFile(QStringLiteral("a"));
    // A folder where the file should be: no write can replace it.
    QFile::remove(notePath(QStringLiteral("a.qxf")));
    ASSERT_TRUE(QDir().mkpath(notePath(QStringLiteral("a.qxf"))));

    addNote(QStringLiteral("first"));
    EXPECT_EQ(tip(), GlobalFile::SAVE_FAILED_TIP);
    EXPECT_EQ(modelTitles(), QStringList({"first"}));
    // The folder still stands in the way, so a direct save reports the failure through its result
    // as well.
    EXPECT_FALSE(global().saveFile());

    ASSERT_TRUE(QDir(notePath(QStringLiteral("a.qxf"))).removeRecursively());
    // Emptied so that the empty tip() below proves that the second save went through without a
    // complaint.
    ask->tips.clear();
    addNote(QStringLiteral("second"));
    EXPECT_EQ(tip(), QString());
    // A save writes the whole model and not just the latest change, so the note whose save failed
    // reaches the disk together with the next one.
    EXPECT_EQ(titlesOnDisk(QStringLiteral("a.qxf")), QStringList({"first", "second"}));
}

TEST_F(GlobalFileTest, ANewFileNeverOverwritesAnExistingOneUnlessAskedTo)
{
    // Each way the app comes to make a file while "新建日程.qxf" holds notes.
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::function<void(NoteFileFixture&)> makeNew;
    };
    const std::vector<Case> cases{
        {"first run after the store was cleared",
         {},
         [](NoteFileFixture& f) {
             pub::Cache::getInstance().clearData();
             f.restart();
             global().openRemembered();
         }},
        {"password of the remembered file cancelled at start",
         [] {
             global().setPassWord(QStringLiteral("pw"));
             global().saveFile();
         },
         [](NoteFileFixture& f) {
             f.restart();
             global().openRemembered();
             ASSERT_TRUE(waitFor([] { return !global().isOpening(); }));
             ASSERT_TRUE(f.ask->password);
             f.ask->answerPassword(pub::ButtonId::CANCEL);
         }},
        {"unsaved default file after a failed open",
         {},
         [](NoteFileFixture&) { global().openFile(QStringLiteral("x")); }},
        {"a second default file", {}, [](NoteFileFixture&) { global().newFile(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty note folder; the second default file left by the case
        // before would make that name no longer free.
        QDir(notePath({})).removeRecursively();
        makeFile(QStringLiteral("新建日程"), {"kept"});
        if (c.prepare)
            c.prepare();
        // Read after prepare(), because setting a password rewrites the file, and that rewrite is
        // part of the starting state.
        const QByteArray before = *bytesOnDisk(NEW);
        c.makeNew(*this);
        ASSERT_EQ(currentName(), NEW1);
        EXPECT_EQ(global().cacheFile().currentFile(), NEW1);
        addNote(QStringLiteral("typed"));
        EXPECT_EQ(titlesOnDisk(NEW1), QStringList({"typed"}));
        EXPECT_EQ(*bytesOnDisk(NEW), before);
    }

    // Asking for Replace is the one way shown here to reuse a taken name: no 1 is added, and the
    // notes of the old file are gone from disk at once.
    global().newFile(QxfFileData::NEW_NAME, GlobalFile::IsSave::Yes, GlobalFile::Existing::Replace);
    EXPECT_EQ(currentName(), NEW);
    EXPECT_EQ(titlesOnDisk(NEW), QStringList());
}

TEST_F(GlobalFileTest, ALockedFileCancelledAtStartLeavesTheDefaultFileOpenAndWritesOverNothing)
{
    struct Case
    {
        const char* what;
        QString locked;
        bool defaultExists;
        QString opened;
    };
    // Cancelling falls back to the default file. It is opened with its notes if it exists and made
    // anew if not. When the locked file itself has the default name, that name is taken, so the
    // new file becomes 新建日程1.qxf.
    const std::vector<Case> cases{
        {"another file locked, the default file there", QStringLiteral("工作"), true, NEW},
        {"another file locked, no default file", QStringLiteral("工作"), false, NEW},
        {"the default file itself locked", QStringLiteral("新建日程"), false, NEW1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(notePath({})).removeRecursively();
        if (c.defaultExists)
            makeFile(QStringLiteral("新建日程"), {"kept"});
        makeFile(c.locked, {"secret"});
        global().setPassWord(QStringLiteral("pw"));
        ASSERT_TRUE(global().saveFile());
        const QString lockedName = c.locked + QxfFileData::FILE_PRIVATE;
        const QByteArray lockedBefore = *bytesOnDisk(lockedName);
        // Kept as an optional, since two of the three cases have no separate default file to
        // compare.
        const std::optional<QByteArray> defaultBefore = bytesOnDisk(NEW);

        restart();
        global().openRemembered();
        ASSERT_TRUE(waitFor([] { return !global().isOpening(); }));
        ASSERT_TRUE(ask->password);
        ask->answerPassword(pub::ButtonId::CANCEL);
        // The fallback may read a file of its own, so the cancelled question is followed by a
        // second wait.
        ASSERT_TRUE(waitFor([] { return !global().isOpening(); }));

        EXPECT_EQ(currentName(), c.opened);
        EXPECT_EQ(*bytesOnDisk(lockedName), lockedBefore);
        if (c.defaultExists && c.opened == NEW) {
            EXPECT_EQ(modelTitles(), QStringList({"kept"}));
            EXPECT_EQ(bytesOnDisk(NEW), defaultBefore);
        } else {
            EXPECT_EQ(modelTitles(), QStringList());
        }
    }
}

TEST_F(GlobalFileTest, AMissingRememberedFileGivesWayToTheFirstNoteFileElseToANewOne)
{
    struct Case
    {
        const char* what;
        QStringList others;
        QString opened;
    };
    // The names are chosen to catch a careless pick. 0.txt sorts first but is no note file, b.qxf
    // comes first in the list but not by name, and a.qxs has the other extension that counts. The
    // answer is therefore a.qxs.
    const std::vector<Case> cases{
        {"others in the folder", {"b.qxf", "a.qxs", "0.txt"}, QStringLiteral("a.qxs")},
        {"nothing else", {}, NEW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(notePath({})).removeRecursively();
        // A folder with a note file's name that sorts before the others; it must be passed over
        // because it is not a file.
        QDir().mkpath(notePath(QStringLiteral("0.qxf")));
        for (const QString& name : c.others) {
            // makeFile adds .qxf by itself, so files with other endings are made under a stand-by
            // name and renamed.
            makeFile(QStringLiteral("source"), {name});
            QFile::rename(notePath(QStringLiteral("source.qxf")), notePath(name));
        }
        global().cacheFile().setCurrentFile(QStringLiteral("gone.qxf"));
        restart();

        global().openRemembered();
        ASSERT_TRUE(waitFor([] { return !global().isOpening(); }));
        EXPECT_EQ(tip(), GlobalFile::MISSING_TIP);
        ASSERT_EQ(currentName(), c.opened);
        addNote(QStringLiteral("typed"));
        EXPECT_TRUE(titlesOnDisk(c.opened).contains(QStringLiteral("typed")));
    }
}

TEST_F(GlobalFileTest, NamesFromOutsideArePathsOnlyAsBareNoteFileNames)
{
    // One file above the note folder and one below it, each within reach of a name with
    // separators. Their contents are read again after each case.
    docs.write(QStringLiteral("outside.qxf"), "outside");
    docs.write(QStringLiteral("QxFile/sub/inner.qxf"), "inner");
    FakeServer server;
    app::NetPath::Bases bases = app::NetPath::builtIn();
    bases.fileURL = server.baseUrl();
    // Downloads would now go to the fake server, so a request that slips through is seen there. No
    // file is open after the restart, which lets each case check that a refused name opens none.
    restart(bases);

    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"new file climbing out", [] { global().newFile(QStringLiteral("../outside")); }},
        {"new file in a sub folder", [] { global().newFile(QStringLiteral("sub/x")); }},
        {"new file with a backslash", [] { global().newFile(QStringLiteral("sub\\x")); }},
        {"delete climbing out", [] { global().delFile(QStringLiteral("../outside.qxf")); }},
        {"delete in a sub folder", [] { global().delFile(QStringLiteral("sub/inner.qxf")); }},
        {"delete of the folder", [] { global().delFile(QStringLiteral("..")); }},
        {"delete of another kind", [] { global().delFile(QStringLiteral("notes.txt")); }},
        {"download climbing out",
         [] { global().downShareFile(QStringLiteral("1"), QStringLiteral("../outside.qxf")); }},
        {"download with a backslash",
         [] { global().downShareFile(QStringLiteral("1"), QStringLiteral("..\\x.qxf")); }},
        {"download of another kind",
         [] { global().downShareFile(QStringLiteral("1"), QStringLiteral("x.exe")); }},
        {"download of a bare extension",
         [] { global().downShareFile(QStringLiteral("1"), QStringLiteral(".qxf")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ask->tips.clear();
        c.act();
        EXPECT_EQ(tip(), GlobalFile::BAD_NAME_TIP);
        EXPECT_EQ(current(), nullptr);
        EXPECT_EQ(docs.read(QStringLiteral("outside.qxf")), QByteArray("outside"));
        EXPECT_EQ(docs.read(QStringLiteral("QxFile/sub/inner.qxf")), QByteArray("inner"));
        EXPECT_EQ(ask->shownAlert, std::nullopt);
    }
    // Gives a request already queued its turn before the server's list is checked; without this
    // the list could be empty just because nothing had been sent yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(QDir(docs.path()).entryList(QDir::Files), QStringList({"outside.qxf"}));
}

// The server list's download, against a file server on loopback.
class ShareFileTest : public NoteFileFixture
{
protected:
    void SetUp() override
    {
        NoteFileFixture::SetUp();
        app::NetPath::Bases bases = app::NetPath::builtIn();
        bases.fileURL = server.baseUrl();
        restart(bases);

        // The server's copy: a file of its own, as another phone uploaded it.
        makeFile(QStringLiteral("phone2"), {"from the server"});
        serverCopy = *current()->savedZipBytes();
        makeFile(QStringLiteral("shared"), {"local"});
        local = *bytesOnDisk(QStringLiteral("shared.qxf"));
        // Made last so that it is the open file. The file to be replaced, shared.qxf, is then on
        // disk alone, and a failed download can be checked against both.
        makeFile(QStringLiteral("open"), {"open note"});
        events.clear();
    }

    void serve(FakeReply reply)
    {
        // The 77 in the path is the id passed to downShareFile. The reply is captured by value
        // because the handler is called after serve() has returned.
        server.on(QStringLiteral("GET"), QStringLiteral("/xml/file77/file.xml"),
                  [reply](const FakeRequest&) { return reply; });
    }
    bool downloadRequested() const { return !server.requests().empty(); }
    // Until the stand-in's helper reported, one way or the other.
    void waitForEnd()
    {
        // Ends on the failure tip or on a changeFile event, whichever comes. Callers need to have
        // cleared older tips and events, or the wait would be over before the download began.
        ASSERT_TRUE(waitFor(
            [this] { return tip() == GlobalFile::DOWNLOAD_FAILED_TIP || events.contains("changeFile"); }));
    }

    FakeServer server;
    QByteArray serverCopy;
    QByteArray local;
};

TEST_F(ShareFileTest, ANewNameIsDownloadedOpenedAndSaved)
{
    serve({200, serverCopy});
    global().downShareFile(QStringLiteral("77"), QStringLiteral("fresh.qxf"));
    // The call returns before the copy has arrived, and until then no file of that name may
    // appear, not even an empty one.
    EXPECT_FALSE(onDisk(QStringLiteral("fresh.qxf")));
    waitForEnd();
    EXPECT_EQ(currentName(), QStringLiteral("fresh.qxf"));
    EXPECT_EQ(modelTitles(), QStringList({"from the server"}));
    EXPECT_EQ(titlesOnDisk(QStringLiteral("fresh.qxf")), QStringList({"from the server"}));
    EXPECT_EQ(global().cacheFile().currentFile(), QStringLiteral("fresh.qxf"));
}

TEST_F(ShareFileTest, AnExistingFileIsOnlyReplacedByAGoodCopyTheUserAgreedTo)
{
    struct Case
    {
        const char* what;
        // None: the alert closed without a choice.
        std::optional<QString> choice;
        FakeReply reply;
        bool replaced;
    };
    // The case that replaces the file has to stay last: the ones before it compare shared.qxf with
    // the local bytes taken in SetUp, which no longer match once the server's copy is written.
    const std::vector<Case> cases{
        {"cancelled", pub::ButtonId::CANCEL, {200, serverCopy}, false},
        {"closed", std::nullopt, {200, serverCopy}, false},
        {"server error", pub::ButtonId::ENTER, {500, "error"}, false},
        {"no data on the server", pub::ButtonId::ENTER, {200, "<xml/>"}, false},
        {"damaged copy", pub::ButtonId::ENTER, {200, serverCopy.left(serverCopy.size() / 2)}, false},
        {"good copy", pub::ButtonId::ENTER, {200, serverCopy}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.reply);
        server.clearRequests();
        ask->tips.clear();
        events.clear();
        global().downShareFile(QStringLiteral("77"), QStringLiteral("shared.qxf"));
        ASSERT_TRUE(ask->shownAlert);
        EXPECT_EQ(ask->shownAlert->title, QStringLiteral("SD卡中已存在该文件"));
        EXPECT_EQ(ask->shownAlert->text, QStringLiteral("是否覆盖？"));
        EXPECT_EQ(ask->shownAlert->buttons,
                  FakeAskUser::Buttons({{"覆盖", pub::ButtonId::ENTER}, {"取消", pub::ButtonId::CANCEL}}));
        if (c.choice)
            ask->choose(*c.choice);
        else
            ask->closeAlert();
        // Nothing local goes before the copy is in hand.
        EXPECT_EQ(*bytesOnDisk(QStringLiteral("shared.qxf")), local);
        // An empty optional is unequal to ENTER, so closing the alert takes this branch together
        // with CANCEL. The event loop gets a turn first, so that a request sent against the user's
        // wish would have arrived.
        if (c.choice != pub::ButtonId::ENTER) {
            QCoreApplication::processEvents();
            EXPECT_FALSE(downloadRequested());
            continue;
        }
        waitForEnd();
        if (c.replaced) {
            EXPECT_EQ(currentName(), QStringLiteral("shared.qxf"));
            EXPECT_EQ(titlesOnDisk(QStringLiteral("shared.qxf")), QStringList({"from the server"}));
        } else {
            EXPECT_EQ(tip(), GlobalFile::DOWNLOAD_FAILED_TIP);
            EXPECT_EQ(*bytesOnDisk(QStringLiteral("shared.qxf")), local);
            EXPECT_EQ(currentName(), QStringLiteral("open.qxf"));
            EXPECT_EQ(modelTitles(), QStringList({"open note"}));
        }
    }
}

TEST_F(ShareFileTest, DeletingAServerFileTipsWhetherTheRequestWentThrough)
{
    server.on(QStringLiteral("POST"), QStringLiteral("/asp/del.asp"), [](const FakeRequest&) {
        return FakeReply{200, "ok"};
    });
    global().delNetFile(QStringLiteral("77"), QStringLiteral(".qxf"));
    ASSERT_TRUE(waitFor([this] { return !tip().isEmpty() && tip() != GlobalFile::DOWNLOAD_FAILED_TIP; }));
    EXPECT_EQ(tip(), QStringLiteral("删除成功！"));
    EXPECT_EQ(events, QStringList({"renewNetList"}));
    const FakeRequest request = server.requests().back();
    EXPECT_EQ(request.form, platform::FormFields({{"act", "del"}, {"id", "77"}, {"fileSort", ".qxf"}}));

    events.clear();
    // The same request now meets a server error. The tip must change to the failure text, and no
    // renewNetList may go out, since the list on the server is as it was.
    server.setFault(FakeServer::Fault::ServerError);
    global().delNetFile(QStringLiteral("77"), QStringLiteral(".qxf"));
    ASSERT_TRUE(waitFor([this] { return tip() == QStringLiteral("删除失败！"); }));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(GlobalFileTest, LoginIsOfferedOnlyWhileNobodyIsLoggedIn)
{
    global().userInto();
    EXPECT_TRUE(ask->loginOpen);
    EXPECT_EQ(tip(), QString());
    app::User& user = app::User::getInstance();
    // The event closes the login screen and brings the tip, but sets no user. That takes
    // setUserData below, after which userInto() names the user to log out first and does not open
    // the login again.
    user.dispatchEvent(app::UserEvent(app::UserEvent::INTO));
    EXPECT_FALSE(ask->loginOpen);
    EXPECT_EQ(tip(), QStringLiteral("登陆成功"));

    auto data = std::make_shared<app::UserData>(QStringLiteral("10086"));
    user.setUserData(data);
    global().userInto();
    EXPECT_FALSE(ask->loginOpen);
    EXPECT_EQ(tip(), QStringLiteral("请先退出当前用户：10086"));
}

TEST_F(GlobalFileTest, TheRemoteConfigurationValuesKeepTheirRules)
{
    global().setShareCheckTime(50);
    EXPECT_EQ(global().shareCheckTime(), 5000u);
    global().setShareJoinTime(700);
    EXPECT_EQ(global().shareJoinTime(), 700u);
    // A colon does not separate the two lengths, so this text is not taken and useLen() reads
    // 200:250. With a dot, 300.400 gives 300 for the local length and 400 for the shared one.
    global().setUseLen(QStringLiteral("300:400"));
    EXPECT_EQ(global().useLen(), QStringLiteral("200:250"));
    global().setUseLen(QStringLiteral("300.400"));
    EXPECT_EQ(global().localUseLen(), 300u);
    EXPECT_EQ(global().shareUseLen(), 400u);
}

} // namespace
