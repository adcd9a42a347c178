#pragma once

#include "ui/skins/IVlLabelSkin.h"

#include <QString>

namespace ui {

// A label skin of a style entry: the text style "labelTxt", the background "bg" and the four
// paddings. Its size is the background's, 100 by 100 without one, when a new size is dropped.
class VlLabelSkinV : public virtual IVlLabelSkin
{
public:
    explicit VlLabelSkinV(const QString& skinID);
    ~VlLabelSkinV() override;

    bool customLayout() const override { return false; }
    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    const std::shared_ptr<platform::DisplayObject>& bg() const override { return _bg; }
    const std::optional<TextStyle>& labelStyle() const override { return _labelStyle; }
    qint32 leftPad() const override { return _leftPad; }
    qint32 rightPad() const override { return _rightPad; }
    qint32 topPad() const override { return _topPad; }
    qint32 bottomPad() const override { return _bottomPad; }

private:
    std::optional<TextStyle> _labelStyle;
    std::shared_ptr<platform::DisplayObject> _bg;
    QString _skinID;
    qint32 _leftPad = 0;
    qint32 _rightPad = 0;
    qint32 _topPad = 0;
    qint32 _bottomPad = 0;
};

} // namespace ui
