#pragma once

#include "app/view/component/win/WinBase.h"

#include <QString>
#include <memory>

namespace platform {
class Bitmap;
class Shape;
} // namespace platform

namespace app {

// A page that shows one picture of the app folder over the whole screen, beneath its skin and back
// button. A picture narrower than the screen stands in the middle at its own size, its edge pixels
// continued to the edges; any other is scaled, keeping its proportions, to the screen and centred.
class HelpImg : public WinBase
{
public:
    explicit HelpImg(const QString& skin = {});
    ~HelpImg() override;

    // The picture at path; the path of the last call again does nothing.
    void load(const QString& path);

protected:
    void init() override;

private:
    void onPicture(const std::shared_ptr<platform::Bitmap>& picture);

    // The bottom child of the page.
    std::shared_ptr<platform::Shape> bg;
    // The picture added last.
    std::shared_ptr<platform::Bitmap> m_picture;
    QString m_path;
};

} // namespace app
