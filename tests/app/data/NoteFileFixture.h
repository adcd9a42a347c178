#pragma once

#include "app/data/DataEncrypt.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/control/CacheActive.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/EventDispatch.h"
#include "platform/codec/Amf3Reader.h"
#include "platform/codec/Amf3Writer.h"
#include "platform/codec/ZipArchive.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/ScopedConnection.h"
#include "platform/io/Folders.h"
#include "support/AppReset.h"
#include "support/FakeAskUser.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// A real documents folder and private storage in temp folders, the app fresh, the virtual clock,
// and the user's questions kept by a fake.
class NoteFileFixture : public ::testing::Test
{
public:
    // A new process: every singleton made again from what storage holds, the record read; with
    // servers, started on those. The file events go on being heard on the new bus.
    void restart(const std::optional<app::NetPath::Bases>& servers = {})
    {
        m_heard.clear();
        resetApp();
        if (servers)
            app::NetPath::setBuiltIn(*servers);
        for (const QString& type : {QStringLiteral("openFile"), QStringLiteral("changeFile"),
                                    QStringLiteral("refresh"), QStringLiteral("renewNetList")})
            m_heard.emplace_back(calendar::EventDispatch::getInstance().on(
                type, [this, type](platform::Event&) { events << type; }));
        ask = &FakeAskUser::install();
        global().cacheFile().readCache();
    }

    // The user's questions; made anew by each restart.
    FakeAskUser* ask = nullptr;

    static app::GlobalFile& global() { return app::GlobalFile::getInstance(); }
    static calendar::DataManage& model() { return calendar::DataManage::getInstance(); }
    static std::shared_ptr<app::QxfFileData> current() { return global().currentFile(); }
    static QString currentName() { return current() ? current()->name() : QString(); }

    static QStringList titlesOf(const platform::Value& map)
    {
        QStringList titles;
        for (const QString& key : map.keys()) {
            if (calendar::DataManage::isItemData(map.get(key)))
                titles << map.get(key).get(QStringLiteral("t")).toString();
        }
        titles.sort();
        return titles;
    }
    static QStringList modelTitles() { return titlesOf(model().mainData()); }

    // A new note through the model, which the autosave writes.
    static std::shared_ptr<calendar::XmlObj> addNote(const QString& title)
    {
        auto note = std::make_shared<calendar::XmlObj>();
        note->id = QString::number(calendar::XmlObj::getIndex());
        note->status = calendar::XmlObj::ADD;
        note->title = title;
        note->startDate = platform::Date(2014, 2, 9, 10, 0);
        note->endDate = platform::Date(2014, 2, 9, 11, 0);
        model().changeData(note);
        return note;
    }
    // A saved file holding these notes; it stays the open file.
    static void makeFile(const QString& base, const QStringList& titles)
    {
        global().newFile(base);
        for (const QString& title : titles)
            addNote(title);
    }

protected:
    void SetUp() override
    {
        platform::Clock::useVirtual();
        platform::Folders::setDocumentsFolder(docs.path());
        platform::Folders::setStorageFolder(storage.path());
        restart();
    }
    void TearDown() override
    {
        m_heard.clear();
        resetApp();
        platform::Folders::reset();
        platform::Clock::useReal();
    }

    QString notePath(const QString& name) const { return docs.filePath(QStringLiteral("QxFile/") + name); }
    bool onDisk(const QString& name) const { return QFileInfo::exists(notePath(name)); }
    std::optional<QByteArray> bytesOnDisk(const QString& name) const
    {
        return docs.read(QStringLiteral("QxFile/") + name);
    }
    // The archive of a note file on disk, the scramble removed.
    std::optional<platform::ZipArchive> zipOnDisk(const QString& name) const
    {
        const auto bytes = bytesOnDisk(name);
        if (!bytes)
            return std::nullopt;
        return platform::ZipArchive::fromBytes(app::DataEncrypt().fileClear(*bytes).value_or(*bytes));
    }
    QString versionOnDisk(const QString& name) const
    {
        const auto zip = zipOnDisk(name);
        return zip ? QString::fromUtf8(zip->entry(app::QxfFileData::FN_VER).value_or(""))
                   : QStringLiteral("none");
    }
    // The note titles of a file on disk, sorted.
    QStringList titlesOnDisk(const QString& name) const
    {
        const auto zip = zipOnDisk(name);
        const auto entry = zip ? zip->entry(app::QxfFileData::FN_DATA) : std::nullopt;
        const auto map = entry ? platform::Amf3Reader::read(*entry) : std::nullopt;
        if (!map)
            return {QStringLiteral("unreadable")};
        return titlesOf(*map);
    }
    // openFile and its bytes' arrival.
    void openAndWait(const QString& url)
    {
        global().openFile(url);
        ASSERT_TRUE(waitFor([] { return !global().isOpening(); }));
    }

    QString tip() const { return ask->lastTip(); }

    TempFolder docs;
    TempFolder storage;
    QStringList events;

private:
    std::vector<platform::ScopedConnection> m_heard;
};
