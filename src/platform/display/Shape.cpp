/*
 * Owns one Graphics for its whole life and passes itself to visitors.
 */
#include "platform/display/Shape.h"

#include "platform/display/DisplayVisitor.h"

namespace platform {

Shape::Shape() : m_graphics(std::make_unique<Graphics>(this)) {}

Shape::~Shape() = default;

void Shape::accept(DisplayVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace platform
