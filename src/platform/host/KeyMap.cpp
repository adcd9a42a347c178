/*
 * Turns a Qt key code into the runtime's in one stateless lookup: letters and digits keep their
 * number, named keys go through the switch, and the rest give 0. StageHost uses it for presses and
 * releases alike, so a key has the same code both ways.
 */
#include "platform/host/KeyMap.h"

#include "platform/display/Keyboard.h"

#include <QtCore/qnamespace.h>

namespace platform {

quint32 KeyMap::keyCode(int qtKey)
{
    // Letters and digits: Qt's codes are the upper-case ASCII values, as the runtime's are.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return quint32(qtKey);
    switch (qtKey) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return Keyboard::BACK;
    case Qt::Key_Menu:
        return Keyboard::MENU;
    case Qt::Key_Search:
        return Keyboard::SEARCH;
    case Qt::Key_Backspace:
        return Keyboard::BACKSPACE;
    // Qt reports Shift+Tab as Key_Backtab. Both become TAB, so the direction has to be read from
    // the shift modifier.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Keyboard::TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Keyboard::ENTER;
    case Qt::Key_Shift:
        return Keyboard::SHIFT;
    case Qt::Key_Control:
        return Keyboard::CONTROL;
    case Qt::Key_Space:
        return Keyboard::SPACE;
    case Qt::Key_PageUp:
        return Keyboard::PAGE_UP;
    case Qt::Key_PageDown:
        return Keyboard::PAGE_DOWN;
    case Qt::Key_End:
        return Keyboard::END;
    case Qt::Key_Home:
        return Keyboard::HOME;
    case Qt::Key_Left:
        return Keyboard::LEFT;
    case Qt::Key_Up:
        return Keyboard::UP;
    case Qt::Key_Right:
        return Keyboard::RIGHT;
    case Qt::Key_Down:
        return Keyboard::DOWN;
    case Qt::Key_Delete:
        return Keyboard::DELETE;
    // The caller then relies on the key's text and, if that is empty too, leaves the event to
    // QWidget.
    default:
        return 0;
    }
}

} // namespace platform
