/*
 * Gives a page its title bar in init and, on request, a row of buttons near the bottom. init makes
 * menuBar, so a subclass sets its own title after calling it. btn stays null until the subclass
 * calls createBtn, which places the row from the page's height at that moment.
 */
#include "app/view/component/win/ScreenCanvasUse.h"

#include "app/data/GlobalSet.h"
#include "app/view/component/part/TitleBarUse.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "platform/core/Make.h"

namespace app {

namespace {

constexpr double kRowHeight = 100;
constexpr double kRowBottom = 30;
constexpr double kRowInset = 50;

platform::Value defaultButtons()
{
    platform::Value data = phone::ButtonGroud::records({{QStringLiteral("新增分类"), QStringLiteral("new")},
                                                        {QStringLiteral("删除分类"), QStringLiteral("del")},
                                                        {QStringLiteral("修改分类"), QStringLiteral("edit")},
                                                        {QStringLiteral("返回"), QStringLiteral("back")}});
    // Index 3 is "返回", the last of the four records; reordering them means changing this index
    // too.
    platform::Value back = data.at(3);
    back.set(QStringLiteral("color"), QStringLiteral("0x336600"));
    return data;
}

} // namespace

ScreenCanvasUse::ScreenCanvasUse(const QString& skinID, std::shared_ptr<phone::IEffect> currentEffect,
                                 bool isHome)
    : ScreenCanvas(skinID.isEmpty() ? DEFAULT_SKIN : skinID, std::move(currentEffect), isHome)
{
}

ScreenCanvasUse::~ScreenCanvasUse() = default;

void ScreenCanvasUse::init()
{
    ScreenCanvas::init();
    menuBar = platform::make<TitleBarUse>();
    addChild(menuBar);
    menuBar->setTitle(QStringLiteral("创建分类"));
}

void ScreenCanvasUse::createBtn(platform::Value data)
{
    // Only undefined data brings in the default category buttons; an empty list is passed on as it
    // is.
    btn = platform::make<phone::ButtonGroud>(data.isUndefined() ? defaultButtons() : std::move(data));
    addChild(btn);
    btn->setHeight(kRowHeight);
    // On a page 1000 high the row's top is at 1000 - 30 - 100 = 870.
    btn->setY(height() - kRowBottom - kRowHeight);
    btn->setX(kRowInset);
    GlobalSet::getInstance().renewBtnGroud(btn.get());
    btn->setWidth(global.scrWidth - 2 * kRowInset);
}

} // namespace app
