#include "app/view/component/win/SynReplaceWin.h"

#include "_public/_ui/ButtonId.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/ScopedConnection.h"
#include "support/AnswerText.h"

#include <QSet>
#include <gtest/gtest.h>

using app::SynReplaceWin;
using calendar::XmlObj;
using platform::Value;
using pub::Answer;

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

QStringList titlesOf(const app::IAskUser::Notes& notes)
{
    QStringList out;
    for (const auto& note : notes)
        out.append(note->title);
    return out;
}

class SynReplaceWinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hideEnd =
            m_win.on(SynReplaceWin::EFFECT_HIDE_END, [this](platform::Event&) { heard << "hide end"; });
        m_win.setAnswer([this](const Answer& answer, const app::IAskUser::Merge& merge) {
            heard << answerText(answer);
            kept = merge;
        });
    }

    SynReplaceWin m_win;
    QStringList heard;
    app::IAskUser::Merge kept;
    platform::ScopedConnection m_hideEnd;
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

TEST_F(SynReplaceWinTest, OkHandsOverTheTickedServerNotesAndTheUntickedLocalOnes)
{
    m_win.show();
    m_win.showList(mapOf({{"1", "本地一"}, {"2", "本地二"}, {"3", "本地三"}}),
                   mapOf({{"1", "云一"}, {"2", "云二"}, {"4", "云四"}}), {});
    ASSERT_EQ(m_win.rows().size(), 6u);
    // Local one goes for its twin; server two is dropped; local three goes; server four stays.
    m_win.setSelected(0, false);
    m_win.setSelected(3, false);
    m_win.setSelected(4, false);
    m_win.enter();

    // The choice is heard before the screen has gone.
    EXPECT_EQ(heard, (QStringList{pub::ButtonId::ENTER, "hide end"}));
    EXPECT_EQ(titlesOf(kept.netAry), (QStringList{"云一", "云四"}));
    EXPECT_EQ(titlesOf(kept.localAry), (QStringList{"本地一", "本地三"}));
    EXPECT_FALSE(m_win.isShown());
}

TEST_F(SynReplaceWinTest, BackHandsOverNothingAndEachWaitIsAnsweredOnce)
{
    m_win.show();
    m_win.showList(mapOf({{"1", "本地一"}}), mapOf({{"1", "云一"}}), {});
    m_win.setSelected(0, false);
    m_win.back();
    EXPECT_EQ(heard, (QStringList{pub::ButtonId::BACK, "hide end"}));
    EXPECT_TRUE(kept.netAry.empty());
    EXPECT_TRUE(kept.localAry.empty());
    EXPECT_FALSE(m_win.isShown());

    m_win.enter();
    EXPECT_EQ(heard, (QStringList{pub::ButtonId::BACK, "hide end", "hide end"}));
}

TEST_F(SynReplaceWinTest, ALaterWaitReplacesTheOneBefore)
{
    std::optional<Answer> later;
    m_win.setAnswer([&](const Answer& answer, const app::IAskUser::Merge&) { later = answer; });
    EXPECT_EQ(heard, QStringList{"replaced"});
    m_win.back();
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->chose(pub::ButtonId::BACK));
    EXPECT_EQ(heard, (QStringList{"replaced", "hide end"}));
}
