#include "platform/host/StageHost.h"

#include "platform/core/Error.h"
#include "platform/display/Stage.h"
#include "platform/host/KeyMap.h"
#include "platform/text/TextField.h"
#include "platform/web/WebViewHost.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QResizeEvent>
#include <QTouchEvent>

namespace platform {

namespace {

// Qt turns unhandled touches into mouse events; the touch itself has been handled already.
bool fromTouch(const QMouseEvent* event)
{
    const QPointingDevice* device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

StageHost::StageHost(std::shared_ptr<Stage> stage, QWidget* parent)
    : QWidget(parent), m_stage(std::move(stage)), m_pump(*m_stage), m_input(*m_stage),
      m_loop(*m_stage, [this] { frame(); })
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Over and out follow the pointer with no button down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Input fields ask for the keyboard as they gain focus and let it go as they lose it.
    m_keyboardShown =
        m_stage->on(TextField::SOFT_KEYBOARD_ACTIVATE, [this](Event&) { softKeyboard(SoftKeyboard::Shown); });
    m_keyboardHidden = m_stage->on(TextField::SOFT_KEYBOARD_DEACTIVATE,
                                   [this](Event&) { softKeyboard(SoftKeyboard::Hidden); });
    WebViewHost::set(*m_stage, this);
}

StageHost::~StageHost()
{
    WebViewHost::set(*m_stage, nullptr);
}

void StageHost::frame()
{
    const QRegion area = m_pump.step();
    if (!area.isEmpty())
        update(area);
}

bool StageHost::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(static_cast<QTouchEvent*>(event));
        return true;
    default:
        return QWidget::event(event);
    }
}

void StageHost::touch(QTouchEvent* event)
{
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        // The system took the touch over: the press ends where the pointer was last.
        if (m_touchId) {
            m_touchId.reset();
            m_input.pointerUp(m_stage->pointerPosition(), event->modifiers());
        }
        return;
    }
    // One pointer: the first finger down; the others are ignored until it lifts.
    for (const QEventPoint& point : event->points()) {
        // From the screen position: a touch sent to the widget directly has no widget position.
        const QPointF at = mapFromGlobal(point.globalPosition());
        if (!m_touchId && point.state() == QEventPoint::Pressed) {
            m_touchId = point.id();
            m_input.pointerDown(at, event->modifiers());
        } else if (m_touchId == point.id()) {
            if (point.state() == QEventPoint::Updated) {
                m_input.pointerMove(at, event->modifiers());
            } else if (point.state() == QEventPoint::Released) {
                m_touchId.reset();
                m_input.pointerUp(at, event->modifiers());
            }
        }
    }
}

void StageHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The stage is transparent where nothing is drawn.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, m_pump.image());
}

void StageHost::resizeEvent(QResizeEvent* event)
{
    // Resize listeners run here, inside Qt's event handling, where nothing may be thrown.
    runGuarded([&] { m_stage->setSize(event->size().width(), event->size().height()); });
}

void StageHost::mousePressEvent(QMouseEvent* event)
{
    if (fromTouch(event) || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_input.pointerDown(event->position(), event->modifiers());
}

void StageHost::mouseMoveEvent(QMouseEvent* event)
{
    if (fromTouch(event)) {
        event->ignore();
        return;
    }
    m_input.pointerMove(event->position(), event->modifiers());
}

void StageHost::mouseReleaseEvent(QMouseEvent* event)
{
    if (fromTouch(event) || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_input.pointerUp(event->position(), event->modifiers());
}

void StageHost::keyPressEvent(QKeyEvent* event)
{
    const quint32 keyCode = KeyMap::keyCode(event->key());
    if (keyCode == 0 && event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The back key's default action on a desktop is nothing, prevented or not.
    m_input.keyDown(keyCode, event->text(), event->modifiers());
}

void StageHost::keyReleaseEvent(QKeyEvent* event)
{
    const quint32 keyCode = KeyMap::keyCode(event->key());
    if (keyCode == 0 && event->text().isEmpty()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_input.keyUp(keyCode, event->text(), event->modifiers());
}

void StageHost::inputMethodEvent(QInputMethodEvent* event)
{
    m_input.inputMethod(event->preeditString(), event->commitString(), event->replacementStart(),
                        event->replacementLength());
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

QVariant StageHost::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Stage pixels are the widget's, so the field's answers need no mapping.
    const QVariant answer = m_input.inputMethodQuery(query);
    if (answer.isValid())
        return answer;
    if (query == Qt::ImEnabled)
        return false;
    return QWidget::inputMethodQuery(query);
}

void StageHost::softKeyboard(SoftKeyboard wanted)
{
    const bool editing = wanted == SoftKeyboard::Shown;
    setAttribute(Qt::WA_InputMethodEnabled, editing);
    QInputMethod* inputMethod = QGuiApplication::inputMethod();
    inputMethod->update(Qt::ImQueryAll);
    if (editing)
        inputMethod->show();
    else
        inputMethod->hide();
}

} // namespace platform
