#pragma once

#include "phone/ui/PhWindow.h"

#include <QString>
#include <memory>

namespace platform {
class BitmapData;
class MouseEvent;
class Shape;
} // namespace platform

namespace phone {

class ButtonGroud;
class PhInputText;

// The colour picker window: a press on the box of hues picks its colour, which the swatch and
// `textShow` show as "#" and six hexadecimal digits. "确定" (id "enter") sends SELECT on the picker,
// then closes it; "取消" (id "close") only closes it. Whoever opened it reads color() on SELECT.
class PhColorPicker : public PhWindow
{
public:
    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString ENTER = QStringLiteral("enter");

    PhColorPicker();
    ~PhColorPicker() override;

    // On the stage and not hidden.
    bool isShown() const;
    void showPicker(quint32 color);

    // Hexadecimal digits, with or without the mark.
    QString colorStr() const { return colorDigits; }
    void setColorStr(const QString& value);
    quint32 color() const;
    // Only the stored digits: the text and the swatch keep what they show.
    void setColor(quint32 value);

    QString colMark = QStringLiteral("#");
    // Made at the first showing.
    std::shared_ptr<PhInputText> textShow;
    std::shared_ptr<ButtonGroud> btn;

protected:
    void initStage(platform::Event& e) override;

private:
    void build();
    void drawGradient(int w, int h);
    void onPick(platform::MouseEvent& e);
    void onBtnClick(platform::Event& e);

    QString colorDigits = QStringLiteral("000000");
    std::shared_ptr<platform::Shape> swatch;
    std::shared_ptr<platform::Container> colorArea;
    std::shared_ptr<platform::BitmapData> gradient;
};

} // namespace phone
