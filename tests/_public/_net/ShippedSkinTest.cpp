/*
 * Checks that the skin files and the style sheet of the app hold the parts and keys that code
 * looks up by name, so that a renamed or missing one fails here. The skin tests load both
 * libraries through the fixture, fetch a symbol, find its parts by name and cast them to the types
 * needed, then resize them. The style sheet test uses no fixture: it parses the file itself and
 * reads its values as numbers or text formats.
 */
#include "ShippedSkins.h"
#include "component/universal/button/BtnAdjustable.h"
#include "platform/core/Value.h"
#include "platform/css/StyleSheet.h"
#include "platform/display/Container.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

using component::BtnAdjustable;
using pub::FaceLibrary;

namespace {

// The macro has to expand to a string literal, as QStringLiteral accepts nothing else.
const QString assets = QStringLiteral(BRISLOOM_ASSETS_DIR);

// The skin files of the app folder, searched as the app searches them.
class ShippedSkinTest : public ::testing::Test
{
protected:
    // Passes a fatal failure in load on to SetUp, so a test does not run on libraries that did not
    // load.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(skins.load()); }

    // Has to stay above the two references, which are initialised from it; members are set up in
    // the order they are declared.
    skintest::ShippedSkins skins;
    const std::shared_ptr<FaceLibrary>& main = skins.main();
    const std::shared_ptr<FaceLibrary>& component = skins.component();
};

TEST_F(ShippedSkinTest, TheAppButtonSkinsHaveTheirFaces)
{
    struct Case
    {
        const char* symbol;
        // Not owned: the fixture holds the libraries for as long as the test runs.
        const FaceLibrary* library;
        QStringList faces;
    };
    // These skins are asked for two faces only, whereas the first row below needs all four.
    const QStringList pressable = {QStringLiteral("_btnNormal"), QStringLiteral("_btnDown")};
    const std::vector<Case> cases = {
        {"BtnAdjustable_com",
         component.get(),
         {QStringLiteral("_btnNormal"), QStringLiteral("_btnOver"), QStringLiteral("_btnDown"),
          QStringLiteral("_btnDisabled")}},
        {"MenuBtn", main.get(), pressable},
        {"DataPage_left", main.get(), pressable},
        {"DataPage_right", main.get(), pressable},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.symbol);
        const auto skin = c.library->getSprite(name);
        ASSERT_NE(skin, nullptr) << c.symbol;
        for (const QString& face : c.faces) {
            // A face that is missing and a face that is no container both end as null here, so the
            // message names the symbol and the face.
            const auto part = std::dynamic_pointer_cast<platform::Container>(skin->getChildByName(face));
            ASSERT_NE(part, nullptr) << c.symbol << " " << face.toStdString();
            // A part can be present and still draw nothing, which a width of 0 would show.
            EXPECT_GT(part->width(), 0) << c.symbol << " " << face.toStdString();
        }
        // Made as the app makes it, and sized as a button row sizes it.
        const auto button =
            platform::make<BtnAdjustable>(name == BtnAdjustable::DEFAULT_SKIN ? QString() : name);
        button->setSize(200, 50);
        // The button has to end up exactly as wide as asked, whatever width its skin was drawn at.
        EXPECT_EQ(button->width(), 200) << c.symbol;
    }
}

TEST_F(ShippedSkinTest, TheWindowSkinHasItsParts)
{
    const auto skin = component->getSprite(QStringLiteral("PhWin_com"));
    ASSERT_NE(skin, nullptr);
    const auto bg =
        std::dynamic_pointer_cast<platform::Container>(skin->getChildByName(QStringLiteral("bg")));
    ASSERT_NE(bg, nullptr);
    // The type counts as well as the name: a title of another kind would be found but fail the
    // cast.
    EXPECT_NE(
        std::dynamic_pointer_cast<platform::TextField>(skin->getChildByName(QStringLiteral("titleTxt"))),
        nullptr);
    const auto close =
        std::dynamic_pointer_cast<platform::StateButton>(skin->getChildByName(QStringLiteral("closeBtn")));
    ASSERT_NE(close, nullptr);
    // The box is drawn for the default window of a 480 px screen and keeps its corners when sized.
    EXPECT_EQ(bg->getBounds(bg.get()).size(), QSizeF(460, 640));
    // Fixes the right margin: the left edge of the close button, its width and 8 px more add up to
    // the 460 of the box.
    EXPECT_EQ(close->x() + close->width() + 8, 460);
    bg->setWidth(300);
    bg->setHeight(200);
    // The bounds are taken in the box's own coordinates, where scaling the box as a whole would
    // not show. Reading 300 by 200 therefore means that its contents were laid out anew for that
    // size.
    EXPECT_EQ(bg->getBounds(bg.get()).size(), QSizeF(300, 200));
}

TEST(ShippedStyleSheet, EveryClassHasTheKeysItIsReadWith)
{
    QFile file(assets + QStringLiteral("/face/default/phComponent.css"));
    // Without the file the checks below would only report missing keys, so the test stops here.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    platform::StyleSheet sheet;
    sheet.parseCSS(QString::fromUtf8(file.readAll()));

    // Read as numbers.
    const std::vector<std::pair<QString, QStringList>> numeric = {
        {QStringLiteral("scrollBar"),
         {QStringLiteral("thick"), QStringLiteral("ellpse"), QStringLiteral("bgColor"),
          QStringLiteral("alpha")}},
        {QStringLiteral("slideBar"),
         {QStringLiteral("selColor"), QStringLiteral("selAlpha"), QStringLiteral("bgColor"),
          QStringLiteral("bgAlpha"), QStringLiteral("bgLine"), QStringLiteral("bgLineSize"),
          QStringLiteral("bgLineAlpha")}},
    };
    for (const auto& [name, keys] : numeric) {
        const platform::Style style = sheet.getStyle(name);
        for (const QString& key : keys) {
            // A missing key ends the test with its class and name before the value is read.
            ASSERT_TRUE(style.contains(key)) << name.toStdString() << "." << key.toStdString();
            // Values are stored as text. Requiring a finite number turns away NaN and infinity.
            EXPECT_TRUE(std::isfinite(platform::Value::stringToNumber(style.value(key))))
                << name.toStdString() << "." << key.toStdString() << " = " << style.value(key).toStdString();
        }
    }
    // Read as text formats.
    for (const QString& name : {QStringLiteral("listFormat"), QStringLiteral("inputOneLineTxt"),
                                QStringLiteral("inputMoreLineTxt"), QStringLiteral("titleBarFormat")}) {
        const platform::TextFormat format = platform::StyleSheet::transform(sheet.getStyle(name));
        // The size is optional in a text format, so this checks that the sheet gives one at all;
        // colour and font have to be the same in all four classes.
        EXPECT_TRUE(format.size.has_value()) << name.toStdString();
        EXPECT_EQ(format.color, 0x333333u) << name.toStdString();
        EXPECT_EQ(format.font, "Noto Sans CJK SC") << name.toStdString();
    }
}

} // namespace
