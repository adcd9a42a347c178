#pragma once

#include "phone/screen/ScreenCanvas.h"
#include "platform/core/Value.h"

#include <QString>
#include <memory>

namespace phone {
class ButtonGroud;
}

namespace app {

class TitleBarUse;

// A page with the app's title bar along the top, over its skin ("BgOne" by default), and a button
// row made by createBtn. Pages set their own title and move the row where they need it.
class ScreenCanvasUse : public phone::ScreenCanvas
{
public:
    static inline const QString DEFAULT_SKIN = QStringLiteral("BgOne");

    explicit ScreenCanvasUse(const QString& skinID = {}, std::shared_ptr<phone::IEffect> currentEffect = {},
                             bool isHome = false);
    ~ScreenCanvasUse() override;

    // The row of button records data, 100 high, 50 px in from the left and 30 px above the page's
    // bottom, the screen's width less 100 wide, its labels scaled.
    void createBtn(platform::Value data = {});

protected:
    void init() override;

    std::shared_ptr<TitleBarUse> menuBar;
    std::shared_ptr<phone::ButtonGroud> btn;
};

} // namespace app
