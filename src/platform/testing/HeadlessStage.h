#pragma once

#include "platform/display/Stage.h"
#include "platform/host/FramePump.h"
#include "platform/host/StageInput.h"
#include "platform/testing/DisplayPath.h"
#include "platform/testing/TreeDump.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace platform {

// A stage without a window, for tests and the driver: the clock is virtual while it lives, frames run
// only when asked for, and input enters through the same routes the host uses.
//
// Real I/O (URL loads, web-view loads) completes in real time, whatever the clock says: frames and
// advance() deliver what has arrived and wait for nothing, so a request held unanswered can run into its
// time-out on the virtual clock. settle() waits for what is under way.
//
// Native views of the stage (web views) show in a widget of the stage's size that no screen shows
// (WebViewHost); the stage's image does not hold them.
class HeadlessStage
{
public:
    static constexpr QSize DefaultSize{480, 800};
    static constexpr int SwipeSteps = 10;
    // Real milliseconds.
    static constexpr int kSettleBound = 10000;

    explicit HeadlessStage(QSize size = DefaultSize);
    // Shows a stage made elsewhere (the app's).
    explicit HeadlessStage(std::shared_ptr<Stage> stage, QSize size = DefaultSize);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    Stage& stage() const { return *m_stage; }
    const std::shared_ptr<Stage>& stagePointer() const { return m_stage; }

    // Each frame moves the clock on by one frame interval (1000/60 ms), then runs the stage's frame
    // and paints what changed.
    void frames(int count);
    // Moves the clock on, running the timers and the frames that fall due meanwhile.
    void advance(double ms);
    // Runs the event loop in real time, the virtual clock standing still, until no real I/O is under
    // way (PendingIo) and what it posted has run, for boundMs at most. None when everything completed;
    // else a message naming what is still pending.
    [[nodiscard]] std::optional<QString> settle(int boundMs = kSettleBound);

    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // Press and release at once.
    void tap(double x, double y);
    // Press, hold for ms, release.
    void longPress(double x, double y, double ms);
    // Press at from, move in steps spread over ms, release at to.
    void swipe(const QPointF& from, const QPointF& to, double ms, int steps = SwipeSteps);

    // To the focused text field: each character committed as if typed, with its text-input event.
    void typeText(const QString& text);
    // Input-method composition: shown at the caret, not yet text.
    void preedit(const QString& text);
    // Ends a composition with the text.
    void commit(const QString& text);
    // Pressed and released; whether a listener prevented the default.
    DefaultAction backKey();

    // One line per object, from the stage down: TreeDump's format.
    QString dumpTree(DumpClasses classes = DumpClasses::Hidden) const;
    template <class T> std::shared_ptr<T> findDescendant(const QString& path) const
    {
        return std::dynamic_pointer_cast<T>(DisplayPath::find(*m_stage, path));
    }

    // The stage as drawn now (painted first if something changed).
    const QImage& image();
    // A PNG of image(); a relative path goes to artifactsFolder().
    bool screenshot(const QString& path);
    // "artifacts" beside the running program: screenshots stay with the build.
    static QString artifactsFolder();

private:
    void restartBeat();
    double nextFrameTime() const;
    void runFrame();
    static void deliverPosted();

    std::shared_ptr<Stage> m_stage;
    QWidget m_webViewHost;
    FramePump m_pump;
    StageInput m_input;
    bool m_clockWasVirtual;
    // Frames fall on a beat of 1000/60 ms from an origin, whatever the steps of advance().
    double m_frameOrigin = 0;
    qint64 m_framesSinceOrigin = 0;
};

} // namespace platform
