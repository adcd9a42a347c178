/*
 * Fills in the new-file form and checks which names are refused, what lands on disk and how the
 * form is laid out. The cases show a screen with a typed name, tap one of the two bottom buttons
 * and then look at the tips, the alert, the notes folder and the file the app has open. An
 * accepted name is saved during the tap itself, before the return to the home page, whereas a
 * taken name first waits for the user's answer.
 */
#include "app/view/component/win/NewFile.h"

#include "app/data/GlobalFile.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/PageFixture.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhListGrid.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using app::GlobalFile;
using app::NewFile;
using phone::PhAlert;

namespace {

class NewFileTest : public PageFixture
{
protected:
    // A new-file screen on show with name typed into its form.
    std::shared_ptr<NewFile> typed(const QString& name)
    {
        // A new screen is built for each call, so a name from an earlier case cannot linger in the
        // form.
        auto screen = platform::make<NewFile>();
        screen->addToStage();
        advance(500);
        // No tap comes first: the name field must already hold the focus once the screen is shown,
        // or the text would go nowhere.
        headless().typeText(name);
        return screen;
    }
    // "完成创建" and "取消", each half of the row along the bottom.
    void tapComplete() { tap(120, 740); }
    void tapCancel() { tap(360, 740); }

    bool onDisk(const QString& file) const { return QFileInfo::exists(docs.filePath("QxFile/" + file)); }
    // Gives the open file's name without its ".qxf" ending, or an empty string when no file is
    // open.
    static QString openName()
    {
        const auto file = GlobalFile::getInstance().currentFile();
        return file ? file->fileName() : QString();
    }
};

TEST_F(NewFileTest, ANameIsCheckedBeforeAnyFileIsMade)
{
    struct Case
    {
        QString name;
        QString tip;
    };
    const QString bad = NewFile::BAD_TIP;
    // Besides the empty name, these are names with characters that are refused wherever they
    // stand, an ending typed by hand, the two directory names, and names too long once the ending
    // is added. The last one makes 252 + 4 = 256 bytes, one more than the 255 that common file
    // systems allow.
    const std::vector<Case> refused = {
        {"", NewFile::EMPTY_TIP},
        {"工作<计划", bad},
        {"<计划", bad},
        {"计划>", bad},
        {"a&b", bad},
        {"\"a", bad},
        {"it's", bad},
        {"a/b", bad},
        {"/ab", bad},
        {"ab\\", bad},
        {"notes.qxf", bad},
        {".", bad},
        {"..", bad},
        // 84 characters of three bytes each: 256 bytes with ".qxf".
        {QString(84, u'记'), bad},
        {QString(252, u'a'), bad},
    };
    for (const Case& c : refused) {
        const auto screen = typed(c.name);
        // Tips pile up over the whole test, so only those after this mark belong to the tap below;
        // comparing the list also proves there was exactly one.
        const qsizetype before = tips().size();
        tapComplete();
        advance(500);
        EXPECT_EQ(tips().mid(before), QStringList{c.tip}) << qPrintable(c.name);
        EXPECT_TRUE(onTop(*screen)) << qPrintable(c.name);
        // A refused screen stays open, so it is taken away by hand before the next one is shown.
        screen->removeActive(true);
    }
    // Checked once after all the refusals, so a file left by any of them, under whatever name,
    // shows up here.
    EXPECT_TRUE(QDir(docs.filePath("QxFile")).entryList(QDir::Files).isEmpty());

    // Names at or just under the limit are accepted: 251 letters and the ending make 255 bytes,
    // and 83 characters of three bytes plus one letter and the ending make 254. The limit is thus
    // counted in bytes, not characters.
    for (const QString& name : {QStringLiteral("工作计划"), QString(251, u'a'), QString(83, u'记') + "a"}) {
        const auto screen = typed(name);
        tapComplete();
        // Looked for before time moves on, so the file has to be written within the tap and not at
        // the end of the change of page.
        EXPECT_TRUE(onDisk(name + ".qxf")) << "saved before going home: " << qPrintable(name.left(8));
        EXPECT_EQ(openName(), name);
        advance(500);
        EXPECT_TRUE(onTop(*home));
        EXPECT_EQ(screen->parent(), nullptr) << "removed when left";
    }
}

TEST_F(NewFileTest, ATakenNameIsReplacedOnlyWhenTheUserAgrees)
{
    GlobalFile::getInstance().newFile("计划");
    const QString path = docs.filePath("QxFile/计划.qxf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Bytes that the app would not write itself, so any overwriting can be told from the file
    // being left alone.
    file.write("the user's own notes");
    file.close();

    const auto screen = typed("计划");
    tapComplete();
    // The tap only raises the question; nothing may be written until one of its two buttons is
    // chosen.
    const auto alert = PhAlert::current();
    ASSERT_TRUE(alert && alert->isShown());
    EXPECT_EQ(alert->title(), NewFile::EXISTS_TITLE);
    EXPECT_EQ(alert->tip(), NewFile::EXISTS_TIP);
    ASSERT_EQ(alert->buttons().length(), 2);
    EXPECT_EQ(alert->buttons().at(0).get("label").toString(), QStringLiteral("覆盖"));
    EXPECT_EQ(alert->buttons().at(1).get("label").toString(), QStringLiteral("取消"));

    // Refusing leaves the form open with its name, which is why the next tap on complete can ask
    // the same question again without retyping.
    ASSERT_TRUE(alert->choose("cancel"));
    advance(500);
    EXPECT_TRUE(onTop(*screen));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the user's own notes");
    file.close();
    EXPECT_FALSE(onDisk("计划1.qxf")) << "no second file under another name either";

    tapComplete();
    ASSERT_TRUE(PhAlert::current()->choose("enter"));
    // The file is read straight after the answer, before time moves on, so the replacement must be
    // on disk by then.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the loss of the old bytes is checked, so this case does not depend on what an empty
    // note file looks like.
    EXPECT_NE(file.readAll(), "the user's own notes") << "replaced by the new, empty note file";
    EXPECT_EQ(openName(), QStringLiteral("计划"));
    advance(500);
    EXPECT_TRUE(onTop(*home));
}

TEST_F(NewFileTest, CancelGoesBackWithoutAFile)
{
    const auto screen = typed("计划");
    ASSERT_TRUE(headless().screenshot("new-file.png"));
    tapCancel();
    advance(500);
    EXPECT_TRUE(onTop(*home));
    // Cancelling must leave nothing behind even though a valid name had been typed.
    EXPECT_FALSE(onDisk("计划.qxf"));
}

// The form's texts, label column and row take the app's scale, as the other forms do, so that
// "文件名" and the hint read whole at either size; the button row ends under the form's right edge.
TEST_F(NewFileTest, TheFormAndItsButtonsFitTheScreen)
{
    for (const ScreenSize& c : kBothScreens) {
        SCOPED_TRACE(c.name());
        // Set before the screen is made, so that the form is laid out for this size from the
        // start.
        useScreen(c);
        const auto screen = platform::make<NewFile>();
        screen->addToStage();
        advance(500);
        std::shared_ptr<phone::PhListGrid> form;
        std::shared_ptr<phone::ButtonGroud> row;
        // The form and the button row are found by their type among the screen's children.
        for (const auto& child : screen->children()) {
            if (const auto grid = std::dynamic_pointer_cast<phone::PhListGrid>(child))
                form = grid;
            if (const auto buttons = std::dynamic_pointer_cast<phone::ButtonGroud>(child))
                row = buttons;
        }
        ASSERT_TRUE(form && row);
        const auto item = form->setToItem(0);
        ASSERT_TRUE(item);
        // Gives null both when there is no child of that name and when it is not a text field; the
        // callers assert on the result.
        const auto text = [](const platform::Container& in, const char* name) {
            return std::dynamic_pointer_cast<platform::TextField>(in.getChildByName(QString::fromUtf8(name)));
        };
        std::shared_ptr<platform::TextField> label;
        // The label is not part of the row's item but sits in another container of the form, so
        // all of the form's children are searched.
        for (const auto& child : form->children()) {
            const auto part = std::dynamic_pointer_cast<platform::Container>(child);
            if (const auto found = part ? text(*part, "titleTxt") : nullptr)
                label = found;
        }
        ASSERT_TRUE(label);
        const auto tip = text(*item, "tipTxt");
        ASSERT_TRUE(tip);
        for (const auto& field : {label, tip, text(*item, "contentTxt")}) {
            ASSERT_TRUE(field);
            // The scaled size is rounded up to a whole number: at a scale of 1.35, 24 becomes 32.4
            // and then 33.
            EXPECT_EQ(field->defaultTextFormat().size, std::ceil(24 * c.scale))
                << field->name().toStdString();
        }
        // At least 4 units of the field's width must stay free beside the text; the same margin is
        // asked of the hint below.
        EXPECT_LE(label->textWidth(), label->width() - 4) << "the label fits its column";
        // Compared in stage coordinates because the two fields have different parents. The label
        // must end before the hint begins.
        EXPECT_LE(label->getBounds(&stage()).right(), tip->getBounds(&stage()).left());
        EXPECT_LE(tip->textWidth(), tip->width() - 4);
        EXPECT_NEAR(form->getBounds(&stage()).height(), 150 * c.scale, 1);

        const QRectF buttons = row->getBounds(&stage());
        // On a screen 480 wide the row starts at 10 and spans 460, two buttons of 230. The gap of
        // 5 between them comes on top, so the right edge lies at 10 + 460 + 5 = 475.
        EXPECT_NEAR(buttons.left(), 10, 1e-6);
        // The row's own rule: n buttons of width / n, with the gaps beyond the width.
        EXPECT_NEAR(buttons.right(), c.width - 10 + 5, 1e-6);
        if (c.scale > 1) {
            headless().typeText(QStringLiteral("计划"));
            advance(100);
            ASSERT_TRUE(headless().screenshot(QString::fromStdString("new-file-" + c.name() + ".png")));
        }
        // Removed before the next size, so the following screen is not stacked on one laid out for
        // the old size.
        screen->removeActive(true);
        advance(500);
    }
}

} // namespace
