/*
 * Gives text-input tests a skin built from plain numbers instead of an asset. The constructor
 * draws a white rectangle; size calls go to that shape, and paddings and styles are handed out as
 * they were set.
 */
#pragma once

#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "ui/skins/IVlTextInputSkin.h"

#include <memory>

namespace controltest {

// A text-input skin set by hand: a background card, paddings and optional styles.
class InputSkin : public ui::IVlTextInputSkin
{
public:
    // The paddings are taken as left, top, right, bottom, while the members are declared left,
    // right, top, bottom.
    InputSkin(double width, double height, qint32 left, qint32 top, qint32 right, qint32 bottom)
        : m_bg(platform::make<platform::Shape>()), m_left(left), m_right(right), m_top(top), m_bottom(bottom)
    {
        m_bg->graphics().beginFill(0xFFFFFF);
        m_bg->graphics().drawRect(0, 0, width, height);
        m_bg->graphics().endFill();
    }

    bool customLayout() const override { return false; }
    double width() const override { return m_bg->width(); }
    void setWidth(double value) override { m_bg->setWidth(value); }
    double height() const override { return m_bg->height(); }
    void setHeight(double value) override { m_bg->setHeight(value); }
    const std::shared_ptr<platform::DisplayObject>& bg() const override { return m_bgPart; }
    const std::optional<ui::TextStyle>& labelStyle() const override { return label; }
    const std::optional<ui::TextStyle>& hintStyle() const override { return hint; }
    qint32 leftPad() const override { return m_left; }
    qint32 rightPad() const override { return m_right; }
    qint32 topPad() const override { return m_top; }
    qint32 bottomPad() const override { return m_bottom; }

    // Public, so that a test can fill them in directly; left empty, the skin reports no style.
    std::optional<ui::TextStyle> label;
    std::optional<ui::TextStyle> hint;

private:
    std::shared_ptr<platform::Shape> m_bg;
    // The same shape under its base type: bg() returns a reference to a pointer, and converting
    // m_bg there would refer to a temporary. It must stay declared after m_bg, which initialises
    // it.
    std::shared_ptr<platform::DisplayObject> m_bgPart = m_bg;
    qint32 m_left, m_right, m_top, m_bottom;
};

} // namespace controltest
