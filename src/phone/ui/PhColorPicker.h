#pragma once

#include "platform/core/Callback.h"
#include "platform/display/Container.h"

#include <QString>
#include <memory>

namespace phone {

class ButtonGroud;
class PhInputText;

// The colour picker window: the chosen colour as "#" and hexadecimal digits in `textShow`, and the
// row `btn` of "确定" (id "enter") and "取消" (id "close"). OK sends SELECT on the picker, then
// closes it; cancel only closes it. Whoever opened it reads color() on SELECT.
//
// Neither the swatch nor the hue palette is drawn yet, so the colour changes only through
// setColorStr. There is no screen layer yet either: the picker is added to no parent, and being
// shown is a flag.
class PhColorPicker : public platform::Container
{
public:
    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString ENTER = QStringLiteral("enter");
    static inline const QString COL_MARK = QStringLiteral("#");

    // The size defaults to the screen's width − 20 and 0.8 × its height.
    PhColorPicker();
    ~PhColorPicker() override;

    // Shows it; the parts are made at the first call.
    void addToStage();
    bool isShown() const { return shown; }

    // The stored window size, not the bounds.
    double width() const override { return _width; }
    void setWidth(double width) override { _width = width; }
    double height() const override { return _height; }
    void setHeight(double height) override { _height = height; }

    // Hexadecimal digits, with or without a leading mark; textShow shows the mark and the digits.
    void setColorStr(const QString& value);
    // The digits as a number; 0 (black) until a colour is set.
    quint32 color() const;

    // Called when the picker is finally removed.
    platform::Callback<void()> callRemove;

    // Made at the first addToStage.
    std::shared_ptr<PhInputText> textShow;
    std::shared_ptr<ButtonGroud> btn;

private:
    void build();
    void close();
    void onBtnClick(platform::Event& e);

    QString colorDigits = QStringLiteral("000000");
    double _width;
    double _height;
    bool shown = false;
};

} // namespace phone
