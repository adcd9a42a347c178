#pragma once

namespace platform {

class Bitmap;
class Container;
class FrameClip;
class Shape;
class Stage;
class StateButton;
class TextField; // lives in platform/text

// Double dispatch over the kinds of display objects, for code kept outside the tree (the renderer).
// FrameClip and Stage are containers: a visitor that treats them alike forwards to visit(Container&).
class DisplayVisitor
{
public:
    virtual ~DisplayVisitor() = default;

    virtual void visit(Shape& shape) = 0;
    virtual void visit(Container& container) = 0;
    virtual void visit(Bitmap& bitmap) = 0;
    virtual void visit(TextField& field) = 0;
    virtual void visit(FrameClip& clip) = 0;
    virtual void visit(StateButton& button) = 0;
    virtual void visit(Stage& stage) = 0;
};

} // namespace platform
