/*
 * Checks how a schedule file object reads, changes and writes its zip archive. The tests build an
 * archive in memory, attach it with setZipFile or load it with openZip, and then compare the map,
 * the model or the entries written by toZip and saveFile. Attaching is enough to read the map and
 * the share record, while opening also fills the shared model and makes the file current, unless a
 * password is asked first. The model, the current file, the id counters and the clock are shared
 * state, so the order of calls within a test matters.
 */
#include "NoteFileFixture.h"
#include "app/data/cacheBag/NetData.h"
#include "app/model/data/DefaultData.h"
#include "app/view/component/user/UserData.h"
#include "calendar/data/HeadVo.h"
#include "platform/io/Paths.h"

using app::QxfFileData;
using platform::Value;

namespace {

using QxfFileDataTest = NoteFileFixture;

// The rows depend on their order: the two without a usable path draw default names from a shared
// counter, the first taking 1 and the second 2.
TEST_F(QxfFileDataTest, NamesAndKindsComeFromThePathOrADefaultName)
{
    struct Case
    {
        QString file;
        QString name;
        QString sort;
        QString fileName;
    };
    // The path may be plain, a file URL with encoded characters, or one with backslashes. Without
    // a dot the kind is still the last four characters, so "noext" gives "oext", and the name
    // without its kind stays whole. An empty path and the literal text "null" both count as no
    // path.
    const std::vector<Case> cases{
        {QStringLiteral("/sd/QxFile/x.qxs"), QStringLiteral("x.qxs"), QStringLiteral(".qxs"),
         QStringLiteral("x")},
        {platform::Paths::toFileUrl(QStringLiteral("/sd/日程 表.qxf")), QStringLiteral("日程 表.qxf"),
         QStringLiteral(".qxf"), QStringLiteral("日程 表")},
        {QStringLiteral("C:\\sd\\b.qxf"), QStringLiteral("b.qxf"), QStringLiteral(".qxf"),
         QStringLiteral("b")},
        {QStringLiteral("/sd/noext"), QStringLiteral("noext"), QStringLiteral("oext"),
         QStringLiteral("noext")},
        {QString(), QStringLiteral("新建日程1.qxf"), QStringLiteral(".qxf"), QStringLiteral("新建日程1")},
        {QStringLiteral("null"), QStringLiteral("新建日程2.qxf"), QStringLiteral(".qxf"),
         QStringLiteral("新建日程2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const auto file = QxfFileData::create(c.file);
        EXPECT_EQ(file->name(), c.name);
        EXPECT_EQ(file->fileSort(), c.sort);
        EXPECT_EQ(file->fileName(), c.fileName);
    }
    // Rows with a real path must not use up a number, so two default names move the counter from 1
    // to 3.
    EXPECT_EQ(QxfFileData::createID, 3u);
}

TEST_F(QxfFileDataTest, VersionStringsHaveACounterAndADate)
{
    struct Case
    {
        QString version;
        // 64 bits wide because one row holds 4294967296, which is 2 to the power of 32 and would
        // become 0 in 32 bits.
        qint64 counter;
        QString date;
    };
    // The text is split at the first "--", so "12--a--b" gives 12 and "a--b". A counter that is
    // not a whole number, such as "1.5" or "x", reads as 0 without harming the date. With no
    // separator the whole text is the counter and the date is empty.
    const std::vector<Case> cases{
        {QStringLiteral("7--2014-01-02 03:04:05"), 7, QStringLiteral("2014-01-02 03:04:05")},
        {QStringLiteral("4294967296--2014-01-02 03:04:05"), 4294967296,
         QStringLiteral("2014-01-02 03:04:05")},
        {QStringLiteral("1.5--2014-01-02 03:04:05"), 0, QStringLiteral("2014-01-02 03:04:05")},
        {QStringLiteral("12--a--b"), 12, QStringLiteral("a--b")},
        {QStringLiteral("x--2014-01-02 03:04:05"), 0, QStringLiteral("2014-01-02 03:04:05")},
        {QStringLiteral("9"), 9, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        const auto file = QxfFileData::create(QStringLiteral("/sd/a.qxf"));
        file->version = c.version;
        EXPECT_EQ(QxfFileData::getVKey(c.version), c.counter);
        EXPECT_EQ(file->getSynDate(), c.date);
    }

    // The clock is fixed so that the new date can be compared exactly. Months count from zero
    // here: 2 is March, which appears as 03 in the expected text.
    platform::Clock::setWallTime(platform::Date(2014, 2, 7, 9, 5, 2).time());
    const auto file = QxfFileData::create(QStringLiteral("/sd/a.qxf"));
    file->version = QStringLiteral("7--2014-01-02 03:04:05");
    file->refreshVer();
    EXPECT_EQ(file->version, QStringLiteral("8--2014-03-07 09:05:02"));
    // The counter passes the largest signed 32-bit value without wrapping to a negative number.
    file->version = QStringLiteral("2147483647--2014-01-02 03:04:05");
    file->refreshVer();
    EXPECT_EQ(file->version, QStringLiteral("2147483648--2014-03-07 09:05:02"));
    // At the largest signed 64-bit value the counter stays where it is, since one more would
    // overflow. The date is still renewed.
    file->version = QStringLiteral("9223372036854775807--2014-01-02 03:04:05");
    file->refreshVer();
    EXPECT_EQ(file->version, QStringLiteral("9223372036854775807--2014-03-07 09:05:02"));
    // A file with no archive and no version starts at 1.
    EXPECT_EQ(QxfFileData::create(QStringLiteral("/sd/b.qxf"))->getVersion(),
              QStringLiteral("1--2014-03-07 09:05:02"));
}

// The foreign entries are placed before and between the known ones, so the expected order shows
// that saving rearranges the archive. The file's own four entries come first in a fixed order, and
// the foreign ones follow in the order they had.
TEST_F(QxfFileDataTest, ASaveWritesItsFourEntriesFirstAndKeepsForeignOnes)
{
    platform::ZipArchive zip;
    zip.setEntry(QStringLiteral("extra.bin"), "foreign");
    zip.setEntry(QxfFileData::FN_DATA,
                 platform::Amf3Writer::write(calendar::XmlObj::createXML(QStringLiteral("f1"))));
    zip.setEntry(QStringLiteral("notes/readme.txt"), "also foreign");
    zip.setEntry(QxfFileData::FN_SORT, "<xml cid=\"0\"/>");
    const auto file = QxfFileData::create(notePath(QStringLiteral("a.qxf")));
    ASSERT_TRUE(file->openZip(zip));

    platform::ZipArchive& written = file->toZip();
    EXPECT_EQ(written.names(),
              QStringList({"user.txt", "v.txt", "sort.xml", "file.xml", "extra.bin", "notes/readme.txt"}));
    EXPECT_EQ(written.entry(QStringLiteral("extra.bin")), QByteArray("foreign"));
    // Written twice: still one of each.
    EXPECT_EQ(file->toZip().names(), written.names());
}

TEST_F(QxfFileDataTest, AnOlderCategoryListStaysWhenTheModelHasNone)
{
    platform::ZipArchive zip;
    zip.setEntry(QxfFileData::FN_DATA,
                 platform::Amf3Writer::write(calendar::XmlObj::createXML(QStringLiteral("f1"))));
    const auto file = QxfFileData::create(notePath(QStringLiteral("a.qxf")));
    ASSERT_TRUE(file->openZip(zip));
    // The archive opened above has no category entry, so the model has none either. Without this
    // precondition the save would have a list of its own to write, and the test would prove
    // nothing.
    ASSERT_EQ(model().sortXML(), nullptr);
    // Added after opening, so the model does not know of it; the save has to leave the entry's
    // bytes as they are.
    file->zipFile()->setEntry(QxfFileData::FN_SORT, "<xml cid=\"9\"/>");

    EXPECT_EQ(file->toZip().entry(QxfFileData::FN_SORT), QByteArray("<xml cid=\"9\"/>"));
}

TEST_F(QxfFileDataTest, EveryCharacterOfACategoryRoundTrips)
{
    // XML readers turn a raw tab, carriage return or line feed in an attribute into a space. The
    // title comes back unchanged only if these are written as character references, and the quote
    // and markup characters are escaped too.
    const QString title = QStringLiteral("a\tb\r\nc\rd\ne  \"<&>'日");
    global().newFile(QStringLiteral("a"));
    pugi::xml_node item = model().sortXML()->document_element().child("item");
    item.attribute("title") = title.toUtf8().constData();
    item.attribute("icon") = "\t";
    ASSERT_TRUE(global().saveFile());

    // The values are compared after a restart and a fresh opening, so they have to come from the
    // saved archive and not from the edited document.
    restart();
    openAndWait(QStringLiteral("a.qxf"));
    ASSERT_EQ(currentName(), QStringLiteral("a.qxf"));
    const auto back = model().getSort(QStringLiteral("0"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, title);
    // The "icon" attribute is read into the field called tip; a lone tab must survive there as
    // well.
    EXPECT_EQ(back->tip, QStringLiteral("\t"));
}

TEST_F(QxfFileDataTest, ASharedFileKnowsItsKindIconAndSharers)
{
    struct Case
    {
        QString name;
        bool shared;
        QString icon;
    };
    for (const Case& c : {Case{QStringLiteral("x.qxs"), true, QStringLiteral("file_share16")},
                          Case{QStringLiteral("x.qxf"), false, QStringLiteral("file_icon16")}}) {
        SCOPED_TRACE(c.name.toStdString());
        const auto file = QxfFileData::create(notePath(c.name));
        EXPECT_EQ(file->isShareFile(), c.shared);
        EXPECT_EQ(file->iconName(), c.icon);
        EXPECT_TRUE(file->shareUser().isEmpty());
        file->version = QStringLiteral("7--2014-01-02 03:04:05");
        // Copies the version to shareVersion for a .qxs file and leaves shareVersion empty for a
        // .qxf file.
        file->rebackVersion();
        EXPECT_EQ(file->shareVersion, c.shared ? file->version : QString());
    }

    const auto file = QxfFileData::create(notePath(QStringLiteral("x.qxs")));
    auto share = std::make_shared<app::NetData>();
    share->users = QStringLiteral("7,12");
    file->setShareData(share);
    EXPECT_EQ(file->shareUser(), QStringList({"7", "12"}));
    EXPECT_TRUE(file->includeUser(QStringLiteral("12")));
    // Ids are compared whole: "1" is the start of "12" in the list "7,12" but is not a sharer.
    EXPECT_FALSE(file->includeUser(QStringLiteral("1")));
}

// File a is loaded and its note is in the model while an archive is made for file b. The last
// check shows that making the new archive does not disturb what is loaded.
TEST_F(QxfFileDataTest, ANewArchiveHoldsAnEmptyMapAndTheDefaultCategories)
{
    makeFile(QStringLiteral("a"), {"one"});
    const auto file = QxfFileData::create(notePath(QStringLiteral("b.qxf")));
    EXPECT_EQ(file->sortXml(), nullptr);

    platform::ZipArchive& zip = file->newZip();
    EXPECT_EQ(titlesOf(*platform::Amf3Reader::read(*zip.entry(QxfFileData::FN_DATA))), QStringList());
    ASSERT_TRUE(file->sortXml());
    EXPECT_EQ(calendar::DataManage::sortXMLText(*file->sortXml()),
              calendar::DataManage::sortXMLText(*app::DefaultData::sortMode()));
    EXPECT_EQ(modelTitles(), QStringList({"one"}));
}

// The older form of the main entry is XML text instead of a serialized object. Attributes of the
// root become the head, and each note element becomes an object under its id. The stray text
// between two notes is skipped.
TEST_F(QxfFileDataTest, TheLegacyMainEntryIsReadAsTexts)
{
    platform::ZipArchive zip;
    zip.setEntry(
        QxfFileData::FN_DATA,
        "<?xml version=\"1.0\"?>\n<data ver=\"2\" index=\"3\" fileid=\"old\">"
        "<n id=\"1\" i=\"1\" t=\"one\" s=\"2014-3-9\"/>text<n id=\"3\" i=\"3\" t=\"three\"/></data>");
    const auto file = QxfFileData::create(notePath(QStringLiteral("old.qxf")));
    // Attaches the archive without loading it, so the converted map can be examined before openZip
    // passes it to the model.
    file->setZipFile(zip);

    const Value map = file->mainXml();
    ASSERT_TRUE(map.isObject());
    EXPECT_EQ(map.keys(), QStringList({"head", "1", "3"}));
    // Attribute values stay texts after the conversion: the index is the string "3", not a number.
    EXPECT_EQ(map.get("head").get("index"), Value("3"));
    EXPECT_EQ(map.get("1").get("t"), Value("one"));
    EXPECT_EQ(map.get("3").get("i"), Value("3"));
    EXPECT_EQ(file->fileid(), QStringLiteral("old"));

    ASSERT_TRUE(file->openZip());
    EXPECT_EQ(modelTitles(), QStringList({"one", "three"}));
    // The shared note index takes over the head's index of 3, as notes without an id are numbered
    // on from there.
    EXPECT_EQ(calendar::XmlObj::index, 3u);
}

// One note has no id and another has an empty one, and both count as missing. With the head's
// index at 5 they get 6 and 7 in document order, while the note with id 1 keeps it. The new id is
// also stored inside the note, so that key and note agree.
TEST_F(QxfFileDataTest, LegacyNotesWithoutAnIdTakeFreeOnesAndOutliveTheSave)
{
    platform::ZipArchive zip;
    zip.setEntry(QxfFileData::FN_DATA,
                 "<data index=\"5\"><n i=\"2\" t=\"two\"/><n id=\"1\" i=\"1\" t=\"one\"/>"
                 "<n id=\"\" i=\"3\" t=\"three\"/></data>");
    const auto file = QxfFileData::create(notePath(QStringLiteral("old.qxf")));
    file->setZipFile(zip);

    const Value map = file->mainXml();
    EXPECT_EQ(map.keys(), QStringList({"head", "1", "6", "7"}));
    EXPECT_EQ(map.get("6").get("id"), Value("6"));
    EXPECT_EQ(map.get("6").get("t"), Value("two"));

    ASSERT_TRUE(file->openZip());
    // Three notes in the model show that the two without ids did not overwrite each other under
    // one shared key.
    EXPECT_EQ(model().dataLen(), 3);
    ASSERT_TRUE(global().saveFile());
    EXPECT_EQ(titlesOnDisk(QStringLiteral("old.qxf")), QStringList({"one", "three", "two"}));
}

TEST_F(QxfFileDataTest, ThePasswordIsAskedOnlyForALockedHeadOpenedByTheUser)
{
    struct Case
    {
        const char* what;
        Value pw;
        Value openLock;
        QxfFileData::IsLoad isLoad;
        bool asks;
    };
    // A question needs three things together: a password that is not empty, a lock that is on, and
    // IsLoad::Yes. The lock may be a boolean or a text, and the text "false" has to count as off
    // although it is not empty.
    const std::vector<Case> cases{
        {"locked", Value("abc"), Value(true), QxfFileData::IsLoad::Yes, true},
        {"locked in the legacy form", Value("abc"), Value("true"), QxfFileData::IsLoad::Yes, true},
        {"locked, opened by the sync", Value("abc"), Value(true), QxfFileData::IsLoad::No, false},
        {"lock off", Value("abc"), Value(false), QxfFileData::IsLoad::Yes, false},
        {"legacy lock off", Value("abc"), Value("false"), QxfFileData::IsLoad::Yes, false},
        {"empty password", Value(""), Value(true), QxfFileData::IsLoad::Yes, false},
        {"no password", Value(), Value(true), QxfFileData::IsLoad::Yes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the dialog left by the row before, which would otherwise make a row that asks
        // nothing look as if it had asked.
        app::OpenDialog::resetForTests();
        Value map = calendar::XmlObj::createXML(QStringLiteral("f1"));
        // The head is shared with the map, so what is set on it here is part of the map when that
        // is written below.
        Value head = map.get("head");
        head.set("pw", c.pw);
        head.set("openLock", c.openLock);
        platform::ZipArchive zip;
        zip.setEntry(QxfFileData::FN_DATA, platform::Amf3Writer::write(map));
        const auto file = QxfFileData::create(notePath(QStringLiteral("a.qxf")));

        // While the password is being asked openZip returns false and the file does not become
        // current; the other rows open at once.
        EXPECT_EQ(file->openZip(zip, c.isLoad), !c.asks);
        EXPECT_EQ(file->asksPassword(), c.asks);
        EXPECT_EQ(pwWindow() && pwWindow()->isShown(), c.asks);
        EXPECT_EQ(current() == file, !c.asks);
        // Lets the next row start without a current file.
        global().setCurrentFile(nullptr);
    }
}

TEST_F(QxfFileDataTest, AHeadWithoutFileIdGetsOneThatTheNextSaveKeeps)
{
    Value map = calendar::XmlObj::createXML();
    Value head = map.get("head");
    // Removing the id gives a head that has none, so opening and saving have to supply one.
    head.remove("fileid");
    platform::ZipArchive zip;
    zip.setEntry(QxfFileData::FN_DATA, platform::Amf3Writer::write(map));
    const auto file = QxfFileData::create(notePath(QStringLiteral("a.qxf")));
    ASSERT_TRUE(file->openZip(zip));

    // The first save stores the id that its share record takes.
    ASSERT_TRUE(global().saveFile());
    const auto saved = zipOnDisk(QStringLiteral("a.qxf"));
    const auto back = platform::Amf3Reader::read(*saved->entry(QxfFileData::FN_DATA));
    ASSERT_TRUE(back->get("head").get("fileid").isString());
    const QString id = back->get("head").get("fileid").toString();
    // The share record and the head must carry the same id, or the record would no longer belong
    // to this file.
    EXPECT_EQ(file->shareData()->id, id);
    EXPECT_EQ(file->fileid(), id);
    // Opened again, the file keeps it.
    const auto reopened = QxfFileData::create(notePath(QStringLiteral("a.qxf")));
    ASSERT_TRUE(reopened->openZip(*saved));
    EXPECT_EQ(reopened->fileid(), id);
    EXPECT_EQ(reopened->shareData()->id, id);

    // A file with no readable map has no id.
    EXPECT_EQ(QxfFileData::create(QStringLiteral("/sd/none.qxf"))->fileid(), QString());
}

TEST_F(QxfFileDataTest, TheFirstSaveMakesTheShareRecordAndOpeningReadsItBack)
{
    auto user = std::make_shared<app::UserData>(QStringLiteral("10086"));
    // The user has to be set before the file is made, because the share record takes its admin
    // from the user at that moment.
    app::User::getInstance().setUserData(user);
    global().newFile(QStringLiteral("a"));
    const auto share = current()->shareData();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->fileName, QStringLiteral("a.qxf"));
    EXPECT_EQ(share->admin, QStringLiteral("10086"));
    EXPECT_EQ(share->id, current()->fileid());

    // A pending server version is written once in place of the file's own.
    current()->shareVersion = QStringLiteral("40--2014-01-01 00:00:00");
    share->synchroTime = current()->shareVersion;
    ASSERT_TRUE(global().saveFile());
    EXPECT_EQ(versionOnDisk(QStringLiteral("a.qxf")), QStringLiteral("40--2014-01-01 00:00:00"));
    EXPECT_TRUE(current()->shareVersion.isEmpty());
    addNote(QStringLiteral("n"));
    // The pending version was used up by the save before, so adding a note counts on from it: 40
    // becomes 41.
    EXPECT_EQ(QxfFileData::getVKey(versionOnDisk(QStringLiteral("a.qxf"))), 41);

    const auto reopened = QxfFileData::create(notePath(QStringLiteral("a.qxf")));
    reopened->setZipFile(*zipOnDisk(QStringLiteral("a.qxf")));
    ASSERT_TRUE(reopened->shareData());
    // The record keeps the version of the last synchronisation, 40, although the file's own
    // version has moved on to 41.
    EXPECT_EQ(reopened->shareData()->synchroTime, QStringLiteral("40--2014-01-01 00:00:00"));
    EXPECT_EQ(reopened->shareData()->admin, QStringLiteral("10086"));
}

} // namespace
