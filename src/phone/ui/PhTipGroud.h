#pragma once

#include "pc/ComponentsBase.h"

#include <QString>
#include <memory>

namespace phone {

// A callout box: the skin's "bg" with its pointer "tag" on one side, `distance` along it. The side is
// the pointer's rotation; the pointer stops 5 px before the end of its side and the box overlaps it
// by 2 px.
class PhTipGroud : public pc::ComponentsBase
{
public:
    static constexpr int TOP = 0;
    static constexpr int BOTTOM = 180;
    static constexpr int LEFT = -90;
    static constexpr int RIGHT = 90;
    static inline const QString DEFAULT_SKIN = QStringLiteral("TipGroud");

    explicit PhTipGroud(const QString& skinName = DEFAULT_SKIN);
    ~PhTipGroud() override;

    int distance() const { return _distance; }
    // Never below the spill.
    void setDistance(int value);
    int angle() const { return int(_angle); }
    void setAngle(double value);
    // The stored size of the box.
    double width() const override { return _width; }
    void setWidth(double value) override;
    double height() const override { return _height; }
    void setHeight(double value) override;

protected:
    void init() override;

private:
    void layout();

    std::shared_ptr<platform::Container> bg;
    std::shared_ptr<platform::Container> tag;
    const int overflow = -2;
    const int spill = -5;
    int _distance = 50;
    double _angle = 0;
    double _width = 100;
    double _height = 200;
};

} // namespace phone
