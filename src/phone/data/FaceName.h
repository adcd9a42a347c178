/*
 * Holds the fixed strings that name skin symbols and their parts, so that code using them shares
 * one spelling.
 */
#pragma once

#include <QString>

namespace phone {

// The kit's skin symbol and part names.
struct FaceName
{
    // The strings, not the member names, are what a lookup sees, and their case and underscores
    // vary: Num_INPUT is "Num_input", but NUM_INPUT_BG is "NumInput_bg".
    static inline const QString BTN_BG = QStringLiteral("Btn_bg");
    static inline const QString DEL_BTN = QStringLiteral("Del_btn");
    static inline const QString NUM_BTN = QStringLiteral("Num_btn");
    static inline const QString Num_INPUT = QStringLiteral("Num_input");
    static inline const QString NUM_INPUT_BG = QStringLiteral("NumInput_bg");
    static inline const QString bg = QStringLiteral("bg");
    static inline const QString deleteBtn = QStringLiteral("deleteBtn");
    // Two separate pairs, checked and selected; their strings are not interchangeable.
    static inline const QString isChecked = QStringLiteral("isChecked");
    static inline const QString unChecked = QStringLiteral("unChecked");
    static inline const QString unSelected = QStringLiteral("unSelected");
    static inline const QString isSelected = QStringLiteral("isSelected");
    static inline const QString prevBtn = QStringLiteral("prevBtn");
    static inline const QString nextBtn = QStringLiteral("nextBtn");
    static inline const QString ScreenBar = QStringLiteral("ScreenBar");
    // This string and the next end in "_com", which their member names do not show.
    static inline const QString TitleBarBg = QStringLiteral("TitleBarBg_com");
    static inline const QString CanvasBg = QStringLiteral("CanvasBg_com");
    static inline const QString BtnPure = QStringLiteral("BtnPure");
};

} // namespace phone
