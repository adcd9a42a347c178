#pragma once

#include "app/data/GlobalFile.h"
#include "app/view/GridMediator.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/control/TopBar.h"
#include "app/view/component/edit/NoteShow.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/graphics/NoteBar.h"
#include "e2e/WholeAppFixture.h"
#include "platform/core/Date.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QStringList>
#include <pugixml.hpp>
#include <vector>

// The whole app as the driver starts it, on a note folder that earlier runs left, driven by touches and
// keys as a user gives them, on a 480 x 800 screen. Today is 14 October 2026.
class AppFlowTest : public WholeAppFixture
{
protected:
    struct Note
    {
        QString title;
        QString content;
        // Of this month.
        int day = 1;
        // A category of a new file: "0" 工作, "1" 生活.
        QString sort = QStringLiteral("0");
    };
    struct NoteFile
    {
        QString name;
        std::vector<Note> notes;
    };

    // Earlier runs made these note files, in this order, so the last one is the one to open next; the
    // first-run intro was passed then.
    static void madeEarlier(const std::vector<NoteFile>& files)
    {
        resetApp();
        app::GlobalFile& global = app::GlobalFile::getInstance();
        global.cacheFile().readCache();
        pugi::xml_document upFile;
        global.cacheFile().setUpFile(upFile.append_child("xml"));
        for (const NoteFile& file : files) {
            global.newFile(file.name);
            for (const Note& note : file.notes) {
                auto record = std::make_shared<calendar::XmlObj>();
                record->status = calendar::XmlObj::ADD;
                record->title = note.title;
                record->content = note.content;
                record->sortID = note.sort;
                record->startDate = platform::Date(2026, 9, note.day, 9, 0);
                record->endDate = platform::Date(2026, 9, note.day, 10, 0);
                calendar::DataManage::getInstance().changeData(record);
            }
            ASSERT_TRUE(global.saveFile());
        }
        resetApp();
    }

    void start()
    {
        ASSERT_NO_FATAL_FAILURE(launch(QSize(480, 800)));
        ASSERT_TRUE(topBar()) << "the home screen is built";
    }

    void tapAt(QPointF at)
    {
        m_headless->tap(at.x(), at.y());
        m_headless->advance(1000);
    }
    void tapOn(const platform::DisplayObject& target) { tapAt(target.getBounds(nullptr).center()); }
    // Real I/O under way (a folder listing, a file's bytes) has arrived and been taken in.
    void arrive()
    {
        ASSERT_EQ(m_headless->settle(), std::nullopt);
        m_headless->advance(100);
    }

    static QString textOf(const platform::DisplayObject& parent, const QString& name)
    {
        const auto field = std::dynamic_pointer_cast<platform::TextField>(find(parent, name));
        return field ? field->text() : QStringLiteral("(none)");
    }

    static std::shared_ptr<app::TopBar> topBar() { return homePart<app::TopBar>(); }
    // The file name the top bar shows.
    static QString title() { return textOf(*topBar(), QStringLiteral("title")); }
    static QString openName()
    {
        const auto file = app::GlobalFile::getInstance().currentFile();
        return file ? file->name() : QString();
    }
    // The titles of the note bars on the month grid, sorted.
    static QStringList barTitles()
    {
        QStringList titles;
        const auto& canvas = grid()->noteShow()->barCanvas();
        for (const auto& child : canvas ? canvas->children() : decltype(canvas->children()){})
            titles << std::static_pointer_cast<calendar::NoteBar>(child)->title();
        titles.sort();
        return titles;
    }
    bool onDisk(const QString& name) const
    {
        return QFileInfo::exists(documents().filePath(QStringLiteral("QxFile/") + name));
    }
};
