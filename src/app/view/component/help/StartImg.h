#pragma once

#include "platform/core/DelayedCall.h"
#include "platform/display/Container.h"

#include <QString>
#include <memory>

namespace platform {
class Bitmap;
class BitmapData;
class Graphics;
} // namespace platform

namespace pub {
class LoadData;
}

namespace app {

// The splash picture, shown from the app's start until the home screen is built. 50 ms after it is
// made it decides whether the phone is a big one and loads the picture for it, fitted and centred
// on the stage. Made with make<StartImg>().
class StartImg : public platform::Container
{
public:
    static constexpr double LOAD_DELAY = 50;

    StartImg() = default;

    // A picture drawn at scale times its size over a width x height rectangle, its middle on the
    // rectangle's middle.
    static void fillCentred(platform::Graphics& g, const std::shared_ptr<platform::BitmapData>& picture,
                            double width, double height, double scale = 1);

    // Drops the picture (one still on its way too) and takes the splash off its parent.
    void clear();
    // Puts a message for the user over the splash; a later message replaces it.
    void showError(const QString& message);

protected:
    void init() override;

private:
    void loadPicture();
    void onPicture(const std::shared_ptr<platform::Bitmap>& picture);

    platform::DelayedCall _delay;
    std::shared_ptr<pub::LoadData> _loader;
    std::shared_ptr<platform::Bitmap> _picture;
    // A card with the text field "errorTxt".
    std::shared_ptr<platform::Container> _message;
    bool _cleared = false;
};

} // namespace app
