#include "platform/testing/HeadlessStage.h"

#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/display/Keyboard.h"
#include "platform/io/PendingIo.h"
#include "platform/web/WebViewHost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// Frame times are not exact in binary.
constexpr double Slack = 1e-6;

} // namespace

HeadlessStage::HeadlessStage(QSize size) : HeadlessStage(make<Stage>(), size) {}

HeadlessStage::HeadlessStage(std::shared_ptr<Stage> stage, QSize size)
    : m_stage(std::move(stage)), m_pump(*m_stage), m_input(*m_stage), m_clockWasVirtual(Clock::isVirtual())
{
    Clock::useVirtual();
    restartBeat();
    m_stage->setSize(size.width(), size.height());
    // Shown, so that web views draw, but never on a screen.
    m_webViewHost.setAttribute(Qt::WA_DontShowOnScreen);
    m_webViewHost.resize(size);
    m_webViewHost.show();
    WebViewHost::set(*m_stage, &m_webViewHost);
}

HeadlessStage::~HeadlessStage()
{
    WebViewHost::set(*m_stage, nullptr);
    if (!m_clockWasVirtual)
        Clock::useReal();
}

double HeadlessStage::nextFrameTime() const
{
    // From the origin, not summed frame by frame: every third frame falls on a whole millisecond.
    return m_frameOrigin + double(m_framesSinceOrigin + 1) * 1000.0 / 60;
}

void HeadlessStage::runFrame()
{
    ++m_framesSinceOrigin;
    m_pump.step();
}

void HeadlessStage::restartBeat()
{
    m_frameOrigin = Clock::now();
    m_framesSinceOrigin = 0;
}

void HeadlessStage::frames(int count)
{
    restartBeat();
    for (int i = 0; i < count; ++i) {
        Clock::advance(nextFrameTime() - Clock::now());
        deliverPosted();
        runFrame();
    }
}

void HeadlessStage::deliverPosted()
{
    // As the event loop would between frames: loader completions and other posted calls arrive.
    QCoreApplication::processEvents();
}

void HeadlessStage::advance(double ms)
{
    const double end = Clock::now() + std::max(ms, 0.0);
    // The clock was moved on without us: the beat starts again from now.
    if (nextFrameTime() < Clock::now())
        restartBeat();
    while (nextFrameTime() <= end + Slack) {
        // A frame due a hair after the end runs at the end, which stays exact.
        Clock::advance(std::min(nextFrameTime(), end) - Clock::now());
        deliverPosted();
        runFrame();
    }
    Clock::advance(end - Clock::now());
    deliverPosted();
}

std::optional<QString> HeadlessStage::settle(int boundMs)
{
    const QDeadlineTimer deadline(boundMs, Qt::PreciseTimer);
    // Wakes the wait below at the bound when nothing else does.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        deliverPosted();
        if (PendingIo::idle())
            return std::nullopt;
        if (deadline.hasExpired())
            return QStringLiteral("still pending after %1 ms: %2")
                .arg(boundMs)
                .arg(PendingIo::pending().join(QStringLiteral(", ")));
        wake.start(int(deadline.remainingTime()));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void HeadlessStage::press(double x, double y)
{
    m_input.pointerDown(QPointF(x, y));
}

void HeadlessStage::move(double x, double y)
{
    m_input.pointerMove(QPointF(x, y));
}

void HeadlessStage::release(double x, double y)
{
    m_input.pointerUp(QPointF(x, y));
}

void HeadlessStage::tap(double x, double y)
{
    press(x, y);
    release(x, y);
}

void HeadlessStage::longPress(double x, double y, double ms)
{
    press(x, y);
    advance(ms);
    release(x, y);
}

void HeadlessStage::swipe(const QPointF& from, const QPointF& to, double ms, int steps)
{
    steps = std::max(steps, 1);
    press(from.x(), from.y());
    for (int i = 1; i <= steps; ++i) {
        advance(ms / steps);
        const QPointF at = from + (to - from) * (double(i) / steps);
        move(at.x(), at.y());
    }
    release(to.x(), to.y());
}

void HeadlessStage::typeText(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size()) {
        // A surrogate pair is one character.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        commit(text.mid(at, length));
        at += length;
    }
}

void HeadlessStage::preedit(const QString& text)
{
    m_input.inputMethod(text, QString());
}

void HeadlessStage::commit(const QString& text)
{
    m_input.inputMethod(QString(), text);
}

DefaultAction HeadlessStage::backKey()
{
    const DefaultAction action = m_input.keyDown(Keyboard::BACK);
    m_input.keyUp(Keyboard::BACK);
    return action;
}

QString HeadlessStage::dumpTree(DumpClasses classes) const
{
    return TreeDump::dump(*m_stage, classes);
}

const QImage& HeadlessStage::image()
{
    m_pump.paint();
    return m_pump.image();
}

bool HeadlessStage::screenshot(const QString& path)
{
    const QString target = QDir(artifactsFolder()).absoluteFilePath(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    return image().save(target, "PNG");
}

QString HeadlessStage::artifactsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
}

} // namespace platform
