#pragma once

#include "pc/ComponentsBase.h"
#include "platform/core/Callback.h"
#include "platform/display/PointerCapture.h"
#include "platform/text/TextFormat.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class MouseEvent;
}

namespace component {

// The app's push button: a skin symbol with up to four faces ("_btnNormal", "_btnOver", "_btnDown",
// "_btnDisabled") and a label centred on the normal face. A press shows the down face; the release
// that follows, wherever on the stage it happens, shows the normal face and runs the callbacks, unless
// the button left the stage meanwhile.
// Without a normal face the whole skin is the one face and nothing switches.
//
// The button takes every pointer event itself: its children get none.
class BtnAdjustable : public pc::ComponentsBase
{
public:
    enum State { Normal = 0, Over = 1, Down = 2, Disabled = 3 };
    static inline const QString DEFAULT_SKIN = QStringLiteral("BtnAdjustable_com");
    static inline const std::array<QString, 4> FACE_NAMES = {
        QStringLiteral("_btnNormal"), QStringLiteral("_btnOver"), QStringLiteral("_btnDown"),
        QStringLiteral("_btnDisabled")};

    // Text formats by state; a state without one leaves the label's format as it is.
    using TextFormats = std::vector<std::optional<platform::TextFormat>>;

    // The empty name stands for DEFAULT_SKIN.
    explicit BtnAdjustable(const QString& voSkin = {});
    ~BtnAdjustable() override;

    // Run on release, in this order, while their owners live.
    platform::Callback<void(BtnAdjustable&)> callClick;
    platform::Callback<void()> callClickPure;

    QString label() const;
    // Takes the normal format, whatever face shows; centred 20 ms later.
    void setLabel(const QString& value);

    // The array itself: callers may change it in place.
    TextFormats& textFormat() { return _textFormat; }
    // None keeps the array; either way the normal face shows.
    void setTextFormat(std::optional<TextFormats> value);

    // True while anybody listens for presses on the button.
    bool enabled() const;
    void setEnabled(bool value);

    // Sizes every face (scaling it), not the label; the label is centred 20 ms later.
    void setSize(unsigned wid, unsigned hei);

protected:
    void init() override;
    // The button stops following the pointer, keeping the face it shows, until enabled again.
    void removeStage(platform::Event& e) override;

private:
    void showState(int state);
    // Each call schedules its own; none outlives the button.
    void centreLabelLater();
    void centreLabel();
    void stopWatching();

    void onOver(platform::MouseEvent& e);
    void onOut(platform::MouseEvent& e);
    void onPress(platform::MouseEvent& e);
    void onRelease();

    TextFormats _textFormat;
    std::array<std::shared_ptr<platform::Container>, 4> faces;
    bool onlyBtn = false;
    std::shared_ptr<platform::TextField> labelTxt;
    // The press awaiting its release; it ends when the button leaves the stage.
    platform::PointerCapture m_press;
};

} // namespace component
