// The local file list through the whole app: dropped down from the file name in the top bar, a new file
// made through the new-file screen, another file opened by its row, and files deleted after the question.

#include "app/view/component/part/LocalFileItem.h"
#include "app/view/component/part/LocalFileList.h"
#include "app/view/component/win/NewFile.h"
#include "component/universal/button/BtnAdjustable.h"
#include "e2e/AppFlowFixture.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"

namespace {

using phone::PhAlert;

class LocalFileFlowTest : public AppFlowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(madeEarlier({
            {QStringLiteral("工作"),
             {{QStringLiteral("周会"), {}, 5},
              {QStringLiteral("交季度报告"), {}, 12},
              {QStringLiteral("出差"), {}, 20}}},
            {QStringLiteral("家庭"), {{QStringLiteral("妈妈生日"), {}, 9, QStringLiteral("1")}}},
        }));
        ASSERT_NO_FATAL_FAILURE(start());
    }

    static app::LocalFileList& list() { return *topBar()->localFileList(); }
    // A tap on the file name in the top bar, then the slide and the folder's listing.
    void tapTitle()
    {
        tapOn(*find(*topBar(), QStringLiteral("clickTag")));
        ASSERT_NO_FATAL_FAILURE(arrive());
    }
    // The rows, top down.
    static std::vector<std::shared_ptr<app::LocalFileItem>> items()
    {
        std::vector<std::shared_ptr<app::LocalFileItem>> found;
        const auto content =
            std::dynamic_pointer_cast<platform::Container>(find(list(), QStringLiteral("content")));
        for (const auto& child : content ? content->children() : decltype(content->children()){})
            if (auto item = std::dynamic_pointer_cast<app::LocalFileItem>(child))
                found.push_back(item);
        return found;
    }
    static QStringList rows()
    {
        QStringList labels;
        for (const auto& item : items())
            labels << item->fileName() + item->fileSort();
        return labels;
    }
    static std::shared_ptr<app::LocalFileItem> row(const QString& label)
    {
        for (const auto& item : items())
            if (item->fileName() + item->fileSort() == label)
                return item;
        return nullptr;
    }
    // A tap on the row's name.
    void tapRow(const QString& label)
    {
        const auto item = row(label);
        ASSERT_TRUE(item) << label.toStdString();
        tapOn(*find(*item, QStringLiteral("label")));
        ASSERT_NO_FATAL_FAILURE(arrive());
    }
    void tapDelete(const QString& label)
    {
        const auto item = row(label);
        ASSERT_TRUE(item) << label.toStdString();
        tapOn(*find(*item, QStringLiteral("close")));
    }
    // From the open list: its new-file button, the name typed into the new-file screen, "完成创建".
    void makeNewFile(const QString& name, const char* shot = nullptr)
    {
        tapOn(*list().newBtn);
        EXPECT_FALSE(list().isOpen());
        const auto screen = onTop<app::NewFile>();
        ASSERT_TRUE(screen) << "the new-file screen shows";
        tapOn(*find(*screen, QStringLiteral("contentTxt")));
        m_headless->typeText(name);
        if (shot) {
            EXPECT_TRUE(m_headless->screenshot(QString::fromLatin1(shot)));
        }
        const auto done = button(*screen, QStringLiteral("btn0"));
        ASSERT_TRUE(done);
        ASSERT_EQ(done->label(), QStringLiteral("完成创建"));
        tapOn(*done);
        ASSERT_NO_FATAL_FAILURE(arrive());
    }
    // A button of a button row, by its name there.
    static std::shared_ptr<component::BtnAdjustable> button(const platform::DisplayObject& parent,
                                                            const QString& name)
    {
        return std::dynamic_pointer_cast<component::BtnAdjustable>(find(parent, name));
    }
    static std::shared_ptr<PhAlert> alertOnShow()
    {
        const auto alert = PhAlert::current();
        return alert && alert->isShown() ? alert : nullptr;
    }
    template <class T> static std::shared_ptr<T> onTop()
    {
        return std::dynamic_pointer_cast<T>(
            std::const_pointer_cast<phone::IScreen>(phone::ScreenManage::getInstance().currentPage()));
    }
};

} // namespace

TEST_F(LocalFileFlowTest, ANewFileIsMadeFromTheListAndAnotherIsOpenedByItsRow)
{
    EXPECT_EQ(title(), QStringLiteral("家庭.qxf")) << "the file of the last run";
    EXPECT_EQ(barTitles(), QStringList({"妈妈生日"}));

    ASSERT_NO_FATAL_FAILURE(tapTitle());
    ASSERT_TRUE(list().isOpen());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(rows(), QStringList({"家庭.qxf", "工作.qxf"}));
    EXPECT_TRUE(m_headless->screenshot(QStringLiteral("local-list-e2e.png")));

    // The new-file button at the foot of the list: the screen asks for the name.
    ASSERT_NO_FATAL_FAILURE(makeNewFile(QStringLiteral("旅行"), "local-list-e2e-new-file.png"));
    EXPECT_FALSE(onTop<app::NewFile>()) << "the new file takes the app home";
    EXPECT_TRUE(onDisk(QStringLiteral("旅行.qxf")));
    EXPECT_EQ(openName(), QStringLiteral("旅行.qxf"));
    EXPECT_EQ(title(), QStringLiteral("旅行.qxf"));
    EXPECT_EQ(barTitles(), QStringList()) << "a new file has no notes";

    // The list read again lists the new file; a tap on another row opens that file.
    ASSERT_NO_FATAL_FAILURE(tapTitle());
    EXPECT_EQ(rows(), QStringList({"家庭.qxf", "工作.qxf", "旅行.qxf"}));
    ASSERT_NO_FATAL_FAILURE(tapRow(QStringLiteral("工作.qxf")));
    EXPECT_FALSE(list().isOpen());
    EXPECT_EQ(openName(), QStringLiteral("工作.qxf"));
    EXPECT_EQ(title(), QStringLiteral("工作.qxf"));
    EXPECT_EQ(barTitles(), QStringList({"交季度报告", "出差", "周会"}));
    EXPECT_TRUE(m_headless->screenshot(QStringLiteral("local-list-e2e-opened.png")));
}

TEST_F(LocalFileFlowTest, ADeleteAsksFirstAndTheOpenFileDeletedGivesWayToTheFirstLeft)
{
    ASSERT_NO_FATAL_FAILURE(tapTitle());
    ASSERT_EQ(rows(), QStringList({"家庭.qxf", "工作.qxf"}));

    // Each answer to the question, as the user taps it.
    struct Answer
    {
        const char* button;
        bool deleted;
    };
    for (const Answer& answer : {Answer{"btn1", false}, Answer{"btn0", true}}) {
        SCOPED_TRACE(answer.button);
        ASSERT_NO_FATAL_FAILURE(tapDelete(QStringLiteral("工作.qxf")));
        const auto alert = alertOnShow();
        ASSERT_TRUE(alert) << "the delete asks first";
        EXPECT_EQ(alert->title(), QStringLiteral("删除提示"));
        EXPECT_EQ(alert->tip(), QStringLiteral("是否要从SD卡中删除文件?"));
        ASSERT_TRUE(button(*alert->btn, QStringLiteral("btn0")) &&
                    button(*alert->btn, QStringLiteral("btn1")));
        EXPECT_EQ(button(*alert->btn, QStringLiteral("btn0"))->label(), QStringLiteral("删除"));
        EXPECT_EQ(button(*alert->btn, QStringLiteral("btn1"))->label(), QStringLiteral("取消"));
        if (answer.deleted) {
            EXPECT_TRUE(m_headless->screenshot(QStringLiteral("local-list-e2e-delete.png")));
        }
        tapOn(*find(*alert->btn, QString::fromLatin1(answer.button)));
        ASSERT_NO_FATAL_FAILURE(arrive());
        EXPECT_FALSE(alertOnShow());
        EXPECT_EQ(onDisk(QStringLiteral("工作.qxf")), !answer.deleted);
        EXPECT_TRUE(list().isOpen()) << "the list stays for the next choice";
        EXPECT_EQ(rows(), answer.deleted ? QStringList({"家庭.qxf"}) : QStringList({"家庭.qxf", "工作.qxf"}));
        EXPECT_EQ(openName(), QStringLiteral("家庭.qxf")) << "another file's delete leaves the open one";
    }

    // A new file beside it, opened; then the open one deleted: the first file left opens in its place.
    ASSERT_NO_FATAL_FAILURE(makeNewFile(QStringLiteral("旅行")));
    ASSERT_EQ(title(), QStringLiteral("旅行.qxf"));
    ASSERT_NO_FATAL_FAILURE(tapTitle());
    ASSERT_EQ(rows(), QStringList({"家庭.qxf", "旅行.qxf"}));
    ASSERT_NO_FATAL_FAILURE(tapDelete(QStringLiteral("旅行.qxf")));
    ASSERT_TRUE(alertOnShow());
    tapOn(*find(*alertOnShow()->btn, QStringLiteral("btn0")));
    ASSERT_NO_FATAL_FAILURE(arrive());
    EXPECT_FALSE(onDisk(QStringLiteral("旅行.qxf")));
    EXPECT_EQ(rows(), QStringList({"家庭.qxf"}));
    EXPECT_EQ(openName(), QStringLiteral("家庭.qxf"));
    EXPECT_EQ(title(), QStringLiteral("家庭.qxf"));
    EXPECT_EQ(barTitles(), QStringList({"妈妈生日"}));
}
