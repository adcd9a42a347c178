#pragma once

#include "app/view/component/help/HelpImg.h"

namespace app {

// The about screen: the app's name and version on a card over the picture "data/img/bg.jpg", a
// button that checks for a newer version (reporting either way) and one that opens the makers' web
// site in the system browser. Made once and kept; the dialog opener shows it.
class AboutWin : public HelpImg
{
public:
    static inline const QString SKIN = QStringLiteral("AboutFace");
    static inline const QString PICTURE = QStringLiteral("data/img/bg.jpg");

    AboutWin();
    ~AboutWin() override;

protected:
    void init() override;

private:
    void onUp(platform::Event& e);
    void onSite(platform::Event& e);
};

} // namespace app
