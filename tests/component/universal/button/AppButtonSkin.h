#pragma once

// The app button's default symbol with a normal and a down face, 100 × 40: enough for rows of app
// buttons to be made, laid out and tapped.
inline constexpr const char* APP_BUTTON_SKIN =
    "<symbol name=\"BtnAdjustable_com\" kind=\"container\">"
    "<group name=\"_btnNormal\"><shape><rect width=\"100\" height=\"40\"/></shape></group>"
    "<group name=\"_btnDown\"><shape><rect width=\"100\" height=\"40\"/></shape></group></symbol>";
