#pragma once

#include "_public/_ui/ComponentSprite.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace pc {

// A composite skin: a background with overlays placed over it by the alignment codes of their parts
// ("TL", "T", "TR", "L", "R", "BL", "B", "BR", or any other text to stretch by insets). Its size is the
// background's. It lays its overlays out in its update, after the background or an overlay changed
// size (an overlay's picture arriving, for one). A part that gives no skin is left out.
//
// The canvas is the pointer target of its whole area; its children take no pointer input.
class SkinCanvas : public pub::ComponentSprite
{
public:
    // parts: every part of the descriptor, the background's first; background: made from that part.
    SkinCanvas(QStringList parts, std::shared_ptr<platform::DisplayObject> background);

    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

protected:
    void init() override;
    void update() override;

private:
    void drawPointerArea();
    void onPartResize(platform::Event& event);
    void place(platform::DisplayObject& overlay, const QString& part) const;

    QStringList m_parts;
    std::shared_ptr<platform::DisplayObject> m_background;
    std::vector<std::pair<QString, std::shared_ptr<platform::DisplayObject>>> m_overlays;
    // Sizes the layout itself gives call for no new layout.
    bool m_arranging = false;
};

} // namespace pc
