#pragma once

#include <QtGlobal>

namespace platform {

// Key codes of keyboard events. Printable and editing keys keep the runtime's codes; the phone keys
// are our own values above Unicode's range, so that they never meet a character code.
struct Keyboard
{
    static constexpr quint32 BACKSPACE = 8;
    static constexpr quint32 TAB = 9;
    static constexpr quint32 ENTER = 13;
    static constexpr quint32 SHIFT = 16;
    static constexpr quint32 CONTROL = 17;
    static constexpr quint32 ESCAPE = 27;
    static constexpr quint32 SPACE = 32;
    static constexpr quint32 PAGE_UP = 33;
    static constexpr quint32 PAGE_DOWN = 34;
    static constexpr quint32 END = 35;
    static constexpr quint32 HOME = 36;
    static constexpr quint32 LEFT = 37;
    static constexpr quint32 UP = 38;
    static constexpr quint32 RIGHT = 39;
    static constexpr quint32 DOWN = 40;
    static constexpr quint32 DELETE = 46;
    static constexpr quint32 MENU = 0x01000012;
    static constexpr quint32 BACK = 0x01000016;
    static constexpr quint32 SEARCH = 0x0100001F;
};

} // namespace platform
