#pragma once

#include "phone/effect/EffectFrame.h"
#include "phone/interfaces/IScreen.h"
#include "phone/screen/ScreenManage.h"
#include "platform/core/Callback.h"

#include <QString>
#include <memory>

namespace phone {

// A full-screen page: an entry of the screen history that slides in when shown and pushes itself,
// and that the history hides, renews and removes. Shown the first time by addToStage(), again after a
// hide by intoActive().
class ScreenCanvas : public EffectFrame, public IScreen
{
public:
    explicit ScreenCanvas(const QString& skinID = {}, std::shared_ptr<IEffect> currentEffect = {},
                          bool isHome = false);
    ~ScreenCanvas() override;

    // The history holds at least one screen.
    bool isInstallScreen() const;
    QString caption() const override { return _caption; }
    void setCaption(const QString& value) override { _caption = value; }
    bool forceOut() const override { return _forceOut; }
    void setForceOut(bool value) override { _forceOut = value; }
    // On top of the screen layer. A screen that reaches the stage this way shows and pushes itself;
    // one already on the stage only moves to the top.
    void addToStage();
    bool holdPage() const override { return _holdPage; }
    void setHoldPage(bool value) override { _holdPage = value; }
    const platform::Callback<void()>& callRemove() const override { return _callRemove; }
    void setCallRemove(platform::Callback<void()> value) override { _callRemove = std::move(value); }
    // Sends its events and plays no transition when hidden or renewed.
    bool staticPage() const { return _staticPage; }
    void setStaticPage(bool value) { _staticPage = value; }
    bool useBackHide() const override { return _useBackHide; }
    void setUseBackHide(bool value) override { _useBackHide = value; }

    void intoActive() override;
    void hideActive() override;
    // Hides with back-hide, else removes (at once with nowRemove); always agrees.
    bool removeActive(bool nowRemove = false) override;
    // Nothing while the screen is shown.
    void renewActive() override;
    // Runs callRemove first.
    void removeComplete() override;

protected:
    void initStage(platform::Event& e) override;

    void backScreen(ScreenManage::Step step = {});
    void homeScreen();

    bool firstEffect = true;

private:
    std::shared_ptr<ScreenCanvas> self();

    platform::Callback<void()> _callRemove;
    bool _useBackHide = false;
    bool _staticPage = false;
    QString _caption = QStringLiteral("无标题");
    const bool isHome;
    bool _holdPage = false;
    bool _forceOut = false;
    ScreenManage& screenManage;
};

} // namespace phone
