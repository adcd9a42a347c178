#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

class Stage;

// The widget over which the native views of a stage show (WebView::attach): the stage's window. The
// host of a stage enters itself for as long as it shows the stage; a headless stage enters a widget of
// its own, never shown on a screen.
class WebViewHost
{
public:
    WebViewHost() = delete;

    // Null takes the stage's entry out.
    static void set(const Stage& stage, QWidget* widget);
    // Null when nothing shows the stage.
    static QWidget* of(const Stage& stage);
};

} // namespace platform
