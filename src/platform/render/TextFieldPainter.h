#pragma once

class QPainter;

namespace platform {

class TextField;

// Draws a text field in its local coordinates: background and border when set, the text clipped to
// the box and scrolled, and, while it has focus, the selection and the caret of an input field.
void paintTextField(QPainter& painter, const TextField& field);

} // namespace platform
