#include "app/view/component/win/SynReplaceWin.h"

#include "app/data/sync/NetReplace.h"
#include "app/view/events/CheckUpdateEvent.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/EventDispatch.h"
#include "platform/core/ScopedConnection.h"
#include "support/AppReset.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

using app::SynReplaceWin;
using calendar::DataManage;
using calendar::XmlObj;
using platform::Value;

namespace {

Value mapOf(std::initializer_list<std::pair<const char*, const char*>> notes)
{
    Value map = XmlObj::createXML(QStringLiteral("1"));
    for (const auto& [id, title] : notes) {
        XmlObj obj;
        obj.id = QString::fromUtf8(id);
        obj.title = QString::fromUtf8(title);
        obj.useindex = 1;
        obj.startDate = platform::Date(2014, 2, 9);
        map.set(obj.id, obj.xmlList());
    }
    return map;
}

QStringList rowsOf(const SynReplaceWin& win)
{
    QStringList rows;
    for (const SynReplaceWin::Row& row : win.rows()) {
        QString text = (row.isNet ? "N " : "L ") + row.xmlObj->title;
        if (row.group)
            text += " ~" + QString::number(*row.group);
        rows.append(text);
    }
    return rows;
}

std::map<QString, QString> titles()
{
    std::map<QString, QString> out;
    const Value& map = DataManage::getInstance().mainData();
    for (const QString& id : map.keys()) {
        if (DataManage::isItemData(map.get(id)))
            out[id] = map.get(id).get(QStringLiteral("t")).toString();
    }
    return out;
}

class SynReplaceWinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetApp();
        m_hideEnd = m_win.on(SynReplaceWin::EFFECT_HIDE_END, [this](platform::Event&) { ++m_hideEnds; });
        m_error = calendar::EventDispatch::getInstance().on(app::CheckUpdateEvent::ERROR,
                                                            [this](platform::Event&) { ++m_errors; });
    }
    void TearDown() override { resetApp(); }

    SynReplaceWin m_win;
    int m_hideEnds = 0;
    int m_errors = 0;
    platform::ScopedConnection m_hideEnd;
    platform::ScopedConnection m_error;
};

} // namespace

TEST_F(SynReplaceWinTest, LocalNotesComeFirstEachWithItsServerTwin)
{
    const Value local = mapOf({{"1", "本地一"}, {"2", "本地二"}, {"3", "相同"}});
    const Value net = mapOf({{"4", "云四"}, {"2", "云二"}, {"1", "云一"}});
    m_win.showList(local, net, {QStringLiteral("3")});
    EXPECT_EQ(rowsOf(m_win), (QStringList{"L 本地一 ~1", "N 云一 ~0", "L 本地二 ~3", "N 云二 ~2", "N 云四"}));
    // A new list replaces the rows.
    m_win.showList(local, mapOf({}), {});
    EXPECT_EQ(rowsOf(m_win), (QStringList{"L 本地一", "L 本地二", "L 相同"}));
}

TEST_F(SynReplaceWinTest, OkKeepsTheTickedRows)
{
    DataManage::getInstance().setMainData(mapOf({{"1", "本地一"}, {"2", "本地二"}, {"3", "本地三"}}));
    m_win.show();
    m_win.showList(DataManage::getInstance().mainData(), mapOf({{"1", "云一"}, {"2", "云二"}, {"4", "云四"}}), {});
    ASSERT_EQ(m_win.rows().size(), 6u);
    // Local one goes for its twin; server two is dropped; local three goes; server four stays.
    m_win.setSelected(0, false);
    m_win.setSelected(3, false);
    m_win.setSelected(4, false);
    m_win.enter();

    EXPECT_EQ(titles(), (std::map<QString, QString>{{"1", "云一"}, {"2", "本地二"}, {"4", "云四"}}));
    EXPECT_FALSE(m_win.isShown());
    EXPECT_EQ(m_hideEnds, 1);
    EXPECT_EQ(m_errors, 0);
}

TEST_F(SynReplaceWinTest, BackEndsWithErrorAndChangesNothing)
{
    DataManage::getInstance().setMainData(mapOf({{"1", "本地一"}}));
    m_win.show();
    m_win.showList(DataManage::getInstance().mainData(), mapOf({{"1", "云一"}}), {});
    m_win.setSelected(0, false);
    m_win.back();
    EXPECT_EQ(titles(), (std::map<QString, QString>{{"1", "本地一"}}));
    EXPECT_EQ(m_errors, 1);
    EXPECT_EQ(m_hideEnds, 1);
    EXPECT_FALSE(m_win.isShown());
}
