#pragma once

#include "platform/display/Container.h"

#include <QString>
#include <memory>

namespace platform {
class Bitmap;
class Event;
class Shape;
} // namespace platform

namespace phone {
class PhSlideView;
class TouchDragEvent;
} // namespace phone

namespace app {

// The intro of the very first run: the pictures "data/img/h0.jpg" to "h2.jpg" side by side in a pager,
// then a start page with "StartBtn", whose part "down" leads to the login and any other part to a new
// file. A picture that fails to load is left out, so the start page is always reached. Made with
// make<FirstView>(); the home screen puts it on the stage.
class FirstView : public platform::Container
{
public:
    static inline const QString START_BTN = QStringLiteral("StartBtn");
    static inline const QString LOGIN_PART = QStringLiteral("down");
    static constexpr int PICTURES = 3;
    static constexpr quint32 START_COLOR = 0x417A6B;
    static constexpr double LEAVE_TIME = 0.3;

    FirstView();
    ~FirstView() override;

    const std::shared_ptr<platform::Container>& pages() const { return m_pages; }
    // None before the start page is built and after it has been reached.
    const std::shared_ptr<phone::PhSlideView>& pager() const { return m_pager; }
    // The page index of the start page once it is built.
    int lastIndex() const { return m_lastIndex; }
    const QString& chosenPart() const { return m_chosenPart; }

protected:
    void init() override;

private:
    void loadNext();
    void onPicture(const std::shared_ptr<platform::Bitmap>& picture);
    void onPictureError();
    // A page at the next free place.
    void addPage(const std::shared_ptr<platform::DisplayObject>& page);
    void buildStart();
    void onSettled(phone::TouchDragEvent& e);
    void onStartClick(platform::Event& e);
    void left();

    std::shared_ptr<platform::Container> m_pages;
    std::shared_ptr<phone::PhSlideView> m_pager;
    int m_pageIndex = -1;
    int m_lastIndex = PICTURES - 1;
    // Pages laid so far: a picture that failed takes no place.
    int m_placed = 0;
    QString m_chosenPart;
    bool m_leaving = false;
    double m_scrWidth;
    double m_scrHeight;
};

} // namespace app
