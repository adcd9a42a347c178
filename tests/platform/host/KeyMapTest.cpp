/*
 * Checks the translation of Qt key codes to the runtime's codes through one table of pairs, each
 * looked up on its own by the static KeyMap::keyCode.
 */
#include "platform/host/KeyMap.h"

#include "platform/display/Keyboard.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Keyboard;
using platform::KeyMap;

TEST(KeyMap, QtKeysBecomeTheRuntimesCodes)
{
    struct Case
    {
        int qtKey;
        quint32 expected;
    };
    // Escape is the desktop's back key; both Enter keys are one; unknown keys have no code.
    const std::vector<Case> cases = {
        {Qt::Key_Escape, Keyboard::BACK},
        {Qt::Key_Back, Keyboard::BACK},
        {Qt::Key_Menu, Keyboard::MENU},
        {Qt::Key_Return, Keyboard::ENTER},
        {Qt::Key_Enter, Keyboard::ENTER},
        {Qt::Key_Delete, Keyboard::DELETE},
        {Qt::Key_Left, Keyboard::LEFT},
        {Qt::Key_A, 65},
        {Qt::Key_Z, 90},
        {Qt::Key_0, 48},
        {Qt::Key_F1, 0},
        {Qt::Key_Exclam, 0},
    };
    // A mismatch does not stop the loop, so one run reports each wrong pair, and the key's hex
    // code tells which.
    for (const Case& c : cases)
        EXPECT_EQ(KeyMap::keyCode(c.qtKey), c.expected) << "Qt key 0x" << std::hex << c.qtKey;
}
