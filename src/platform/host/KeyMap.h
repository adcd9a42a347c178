#pragma once

#include <QtGlobal>

namespace platform {

// The one translation of Qt key codes into the runtime's (Keyboard.h). Escape stands for the phone's
// back key on desktops.
class KeyMap
{
public:
    // 0 for keys the runtime has no code for; their text still arrives as the char code.
    static quint32 keyCode(int qtKey);
};

} // namespace platform
