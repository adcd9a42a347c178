#pragma once

#include "_public/_net/ShippedSkins.h"
#include "app/data/DataEncrypt.h"
#include "app/data/GlobalFile.h"
#include "app/data/NetPath.h"
#include "app/data/QxfFileData.h"
#include "app/data/cacheBag/NetData.h"
#include "app/data/cacheBag/SyncBag.h"
#include "app/data/sync/NetReplace.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "app/view/events/CheckUpdateEvent.h"
#include "app/view/events/LocalFileEvent.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/EventDispatch.h"
#include "phone/data/PhoneInfo.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/PhAlert.h"
#include "platform/codec/Amf3Reader.h"
#include "platform/codec/Amf3Writer.h"
#include "platform/codec/ZipArchive.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/io/CredentialStore.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/io/MemoryCredentialStore.h"
#include "support/AppReset.h"
#include "support/FakeAskUser.h"
#include "support/FakeServer.h"
#include "support/RunOut.h"
#include "support/TempFolder.h"
#include "support/TipTrace.h"
#include "support/WaitFor.h"
#include "support/fake_server/FileServer.h"

// The resolver header that the HTTP library pulls in defines ADD, which hides the status constants.
#undef ADD

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// One note as the tests write it: id, title, content, edit order and its day in March 2014.
struct NoteSpec
{
    QString id;
    QString title;
    QString content = {};
    int edit = 1;
    int day = 9;
};

// Notes by id: title and content, joined by "|".
using NoteTexts = std::map<QString, QString>;

// A documents folder and a file server of their own, the app's singletons made afresh, and the sync
// ends seen on the bus. The user's questions go to a fake, or with Questions::Screens to the screens,
// drawn on a stage as in the whole app.
class SyncFixture : public ::testing::Test
{
protected:
    static inline const QString FILE_ID = QStringLiteral("20140307090502");
    static inline const QString NAME = QStringLiteral("工作.qxf");
    static inline const QString USER = QStringLiteral("7");

    enum class Questions { Fake, Screens };

    explicit SyncFixture(Questions questions = Questions::Fake) : m_questions(questions) {}

    void SetUp() override
    {
        if (m_questions == Questions::Screens) {
            m_screens = std::make_unique<Screens>();
            ASSERT_NO_FATAL_FAILURE(m_screens->skins.load());
        }
        m_world = std::make_unique<World>();
        platform::Folders::setDocumentsFolder(m_world->docs.path());
        platform::Folders::setStorageFolder(m_world->storage.path());
        platform::CredentialStore::setInstance(std::make_unique<platform::MemoryCredentialStore>());
        startApp();
    }

    // The app started anew on the world's file server, the user logged in, the sync ends heard.
    void startApp()
    {
        m_endListeners.clear();
        resetScreens();
        resetApp();
        if (m_screens)
            m_screens->attach();
        app::NetPath::Bases bases = app::NetPath::builtIn();
        bases.fileURL = m_world->files.fileURL();
        app::NetPath::setBuiltIn(bases);
        m_ask = m_questions == Questions::Fake ? &FakeAskUser::install() : nullptr;
        app::User::getInstance().setUserData(std::make_shared<app::UserData>(USER));
        app::User::getInstance().userData()->usernum = USER;
        m_ends.clear();
        auto& bus = calendar::EventDispatch::getInstance();
        for (const QString& type : {app::CheckUpdateEvent::CHECK_COMPLETE, app::CheckUpdateEvent::ERROR})
            m_endListeners.emplace_back(bus.on(type, [this](platform::Event& event) { m_ends.append(event.type()); }));
    }

    void TearDown() override
    {
        m_endListeners.clear();
        runOutTheClock();
        platform::Clock::useReal();
        resetScreens();
        resetApp();
        m_screens.reset();
        platform::CredentialStore::setInstance(nullptr);
        platform::Folders::reset();
        m_world.reset();
    }

    static QString version(qint64 counter)
    {
        return QString::number(counter) + QStringLiteral("--2014-03-07 09:05:02");
    }

    static app::NetData share(const QString& synchroTime = {}, const QString& id = FILE_ID,
                              const QString& fileName = NAME)
    {
        app::NetData record;
        record.id = id;
        record.fileName = fileName;
        record.admin = USER;
        record.synchroTime = synchroTime;
        return record;
    }

    static platform::Value mapOf(const QString& fileId, const std::vector<NoteSpec>& notes)
    {
        platform::Value map = calendar::XmlObj::createXML(fileId);
        int highest = 0;
        for (const NoteSpec& note : notes) {
            calendar::XmlObj obj;
            obj.id = note.id;
            obj.title = note.title;
            obj.content = note.content;
            obj.useindex = quint32(note.edit);
            obj.startDate = platform::Date(2014, 2, note.day);
            obj.endDate = platform::Date(2014, 2, note.day);
            map.set(note.id, obj.xmlList());
            highest = std::max(highest, note.id.toInt());
        }
        platform::Value head = map.get(QStringLiteral("head"));
        head.set(QStringLiteral("index"), highest);
        return map;
    }

    // A note file's plain archive with the app's four entries.
    static QByteArray archive(const std::vector<NoteSpec>& notes, const QString& ver, const app::NetData& record,
                              const QString& fileId = FILE_ID)
    {
        platform::ZipArchive zip;
        zip.prependEntry(app::QxfFileData::FN_DATA, platform::Amf3Writer::write(mapOf(fileId, notes)));
        zip.prependEntry(app::QxfFileData::FN_VER, ver.toUtf8());
        zip.prependEntry(app::QxfFileData::FN_USER, record.toXMLString().toUtf8());
        return *zip.toBytes();
    }

    QString notePath(const QString& name) const
    {
        return *app::GlobalFile::getInstance().getPath(name);
    }

    // Writes the file scrambled into the note folder and opens it.
    void openLocal(const QByteArray& plain, const QString& name = NAME)
    {
        ASSERT_TRUE(platform::Files::writeAtomic(notePath(name), app::DataEncrypt().fileInsert(plain),
                                                 platform::ParentFolders::Create));
        app::GlobalFile& global = app::GlobalFile::getInstance();
        global.openFile(name);
        ASSERT_TRUE(waitFor([&] { return global.currentFile() && global.currentFile()->name() == name; }));
    }

    void putServer(const std::vector<NoteSpec>& notes, const QString& ver, const QString& id = FILE_ID,
                   const QString& name = NAME)
    {
        files().put(id, {ver, archive(notes, ver, share(ver, id, name), id), name, QStringLiteral("qxf"), USER});
    }

    static std::shared_ptr<app::QxfFileData> open() { return app::GlobalFile::getInstance().currentFile(); }

    // Starts a sync of the open file and waits for its end on the bus.
    QString sync()
    {
        m_ends.clear();
        open()->cacheBag()->controlSynchro();
        return waitForEnd();
    }

    QString waitForEnd()
    {
        if (!waitFor([&] { return !m_ends.isEmpty() || alertShown(); }))
            return QStringLiteral("timed out");
        return m_ends.isEmpty() ? QStringLiteral("alert") : m_ends.first();
    }

    bool alertShown() const
    {
        if (m_ask)
            return m_ask->shownAlert.has_value();
        const auto alert = phone::PhAlert::current();
        return alert && alert->isShown();
    }
    QString alertTip() const
    {
        if (m_ask)
            return m_ask->shownAlert ? m_ask->shownAlert->text : QString();
        return alertShown() ? phone::PhAlert::current()->tip() : QString();
    }

    static NoteTexts textsOf(const platform::Value& map)
    {
        NoteTexts texts;
        for (const QString& id : map.keys()) {
            const platform::Value entry = map.get(id);
            if (calendar::DataManage::isItemData(entry))
                texts[id] = entry.get(QStringLiteral("t")).toString() + QLatin1Char('|') +
                            entry.get(QStringLiteral("m")).toString();
        }
        return texts;
    }

    static NoteTexts textsOfArchive(const QByteArray& plain)
    {
        const auto zip = platform::ZipArchive::fromBytes(plain);
        const auto data = zip ? zip->entry(app::QxfFileData::FN_DATA) : std::nullopt;
        const auto map = data ? platform::Amf3Reader::read(*data) : std::nullopt;
        return map ? textsOf(*map) : NoteTexts{{QStringLiteral("unreadable"), {}}};
    }

    static QString entryOf(const QByteArray& plain, const QString& name)
    {
        const auto zip = platform::ZipArchive::fromBytes(plain);
        return zip ? QString::fromUtf8(zip->entry(name).value_or("missing")) : QStringLiteral("unreadable");
    }

    // The note file in the note folder, unscrambled.
    QByteArray onDisk(const QString& name = NAME) const
    {
        const auto bytes = platform::Files::readBytesNow(notePath(name));
        if (!bytes)
            return {};
        return app::DataEncrypt().fileClear(*bytes).value_or(*bytes);
    }

    NoteTexts serverNotes(const QString& id = FILE_ID) const
    {
        const auto copy = files().copy(id);
        return copy ? textsOfArchive(copy->archive) : NoteTexts{};
    }

    static NoteTexts modelNotes() { return textsOf(calendar::DataManage::getInstance().mainData()); }

    // The paths the server saw, below the file-server base.
    QStringList requestPaths() const
    {
        QStringList paths;
        for (const FakeRequest& request : server().requests())
            paths.append(request.path.mid(QStringLiteral("/qxfile/").size()));
        return paths;
    }

    // Uploads the server kept, and whether one was sent at all.
    int uploads() const { return int(files().uploads().size()); }
    bool uploadTried() const { return requestPaths().contains(QStringLiteral("asp/addByteFile.asp")); }
    bool downloaded() const { return requestPaths().contains(QStringLiteral("xml/file") + FILE_ID + QStringLiteral("/file.xml")); }

    QStringList tips() const { return m_ask ? m_ask->tips : tipsIn(m_world->traces); }

    // On the virtual clock: lets every request under way run into its time-out, one after the other,
    // until the sync has ended.
    void timeOutUntilEnd()
    {
        for (int i = 0; i < 4 && m_ends.isEmpty(); ++i) {
            platform::Clock::advance(platform::UrlLoader::defaultTimeout() + 1);
            QCoreApplication::processEvents();
        }
    }

    // Made afresh by each SetUp, so that a table of cases can start each case anew.
    struct World
    {
        TempFolder docs;
        TempFolder storage;
        FakeServer server;
        FileServer files{server};
        platform::TraceCapture traces;
    };

    // The screen layer on a stage of the phone's size, with the shipped skins and a home screen.
    struct Screens
    {
        Screens()
        {
            stage->setSize(480, 800);
            stage->addChild(layer);
        }
        // To the app started anew.
        void attach()
        {
            skins.use();
            phone::PhoneInfo& info = phone::PhoneInfo::getInstance();
            info.scrWidth = 480;
            info.scrHeight = 800;
            info.setCurrentStage(layer);
            platform::make<phone::ScreenCanvas>(QString(), nullptr, true)->addToStage();
        }

        skintest::ShippedSkins skins;
        std::shared_ptr<platform::Stage> stage = platform::make<platform::Stage>();
        std::shared_ptr<platform::Container> layer = platform::make<platform::Container>();
    };

    // The sync-conflict screen while it is the one on top; none otherwise.
    static std::shared_ptr<app::SynReplaceWin> mergeWin()
    {
        const auto win = app::OpenDialog::getInstance().synWin();
        const bool onTop =
            win && phone::ScreenManage::getInstance().currentPage().get() == static_cast<phone::IScreen*>(win.get());
        return onTop ? win : nullptr;
    }

    // The screens of the app about to go go with it.
    void resetScreens()
    {
        if (m_screens)
            m_screens->layer->removeChildren();
    }

    FakeServer& server() const { return m_world->server; }
    FileServer& files() const { return m_world->files; }

    std::unique_ptr<World> m_world;
    QStringList m_ends;
    std::vector<platform::ScopedConnection> m_endListeners;
    const Questions m_questions;
    std::unique_ptr<Screens> m_screens;
    // The fake while the questions go to it; made anew by each start.
    FakeAskUser* m_ask = nullptr;
};
