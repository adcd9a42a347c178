#pragma once

#include "_public/_net/ShippedSkins.h"
#include "app/data/GlobalFile.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/part/listMode/ListModeWin.h"
#include "app/view/component/part/listMode/SearchBar.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/text/TextField.h"
#include "webBridge/media/PontivelDisk.h"

#include <QStringList>
#include <memory>
#include <pugixml.hpp>
#include <vector>

// List mode as the home screen carries it: the shipped skins, the home screen at the bottom of the
// history, and a note model filled by the test. Categories: "1" 工作 with the icon 工, "2" 家庭 with
// no icon.
class ListModeFixture : protected PageFolders, public ScreenFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_skins.load());
        webBridge::PontivelDisk::setPlatformForTests(webBridge::PontivelDisk::Platform::Desktop);
        // Not the first run: no intro over the list.
        pugi::xml_document upFile;
        app::GlobalFile::getInstance().cacheFile().setUpFile(upFile.append_child("xml"));
        home = platform::make<app::StageComponent>();
        fill(*home, stage().stageWidth(), stage().stageHeight(), 0xF7F5F0);
        home->addToStage();
        advance(500);
        app::GlobalFile::getInstance().setHomePage(home);
        auto sorts = std::make_shared<pugi::xml_document>();
        sorts->load_string(
            R"(<sort><item id="1" title="工作" icon="工"/><item id="2" title="家庭" icon=""/></sort>)");
        calendar::DataManage::getInstance().setSortXML(sorts);
    }

    void TearDown() override
    {
        if (list)
            home->removeChild(*list);
        list.reset();
    }

    // A note record as the note file holds it.
    static platform::Value note(int id, const QString& title, const QString& content = {},
                                const QString& start = QStringLiteral("2024-3-5"),
                                const QString& sort = QStringLiteral("1"))
    {
        platform::Value record = platform::Value::object();
        record.set(QStringLiteral("id"), QString::number(id));
        record.set(QStringLiteral("i"), id);
        record.set(QStringLiteral("t"), title);
        record.set(QStringLiteral("m"), content);
        record.set(QStringLiteral("s"), start);
        record.set(QStringLiteral("e"), start);
        record.set(QStringLiteral("so"), sort);
        return record;
    }

    // The open file's notes are these.
    static void setNotes(const std::vector<platform::Value>& notes)
    {
        platform::Value map = calendar::XmlObj::createXML(QStringLiteral("1"));
        for (const platform::Value& record : notes)
            map.set(record.get(QStringLiteral("id")).toString(), record);
        calendar::DataManage::getInstance().setMainData(map);
    }

    // Notes 1 to count, titled "记事 <id>".
    static void setNotes(int count)
    {
        std::vector<platform::Value> notes;
        for (int id = 1; id <= count; ++id)
            notes.push_back(note(id, QStringLiteral("记事 %1").arg(id)));
        setNotes(notes);
    }

    // List mode made as the top bar makes it, under the home screen's other parts.
    void makeList()
    {
        list = platform::make<app::ListModeWin>();
        home->addChildAt(list, 0);
    }

    // A part of the search bar's skin.
    template <class T = platform::DisplayObject> std::shared_ptr<T> barPart(const QString& name) const
    {
        const auto skin =
            std::dynamic_pointer_cast<platform::Container>(list->searchBar()->children().front());
        return std::dynamic_pointer_cast<T>(skin->getChildByName(name));
    }
    QString countText() const { return barPart<platform::TextField>(QStringLiteral("tip"))->text(); }

    // Types into the search input as a user does: a tap on it, then the keys.
    void typeSearch(const QString& text)
    {
        tapOn(*barPart(QStringLiteral("txt")));
        headless().typeText(text);
    }
    void tapOn(const platform::DisplayObject& part)
    {
        const QPointF centre = part.getBounds(&stage()).center();
        tap(centre.x(), centre.y());
    }

    std::shared_ptr<app::StageComponent> home;
    std::shared_ptr<app::ListModeWin> list;

private:
    skintest::ShippedSkins m_skins;
    // The update check the home screen starts.
    LoopbackServers m_servers;
};
