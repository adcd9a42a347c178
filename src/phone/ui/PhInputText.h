#pragma once

#include "platform/display/Container.h"

#include <QString>
#include <memory>

namespace ui {
class VlTextInput;
}

namespace phone {

// A single text input inset 5 px into its own box. It keeps one line, its small height, unless it is
// given a height of its own, or autoHei lets it grow to two lines; growing sends "change".
class PhInputText : public platform::Container
{
public:
    static inline const QString CSS_NAME = QStringLiteral("phinput");

    PhInputText();
    ~PhInputText() override;

    ui::VlTextInput& textField() const { return *_textField; }
    QString text() const;
    void setText(const QString& value);

    // The stored width; the height is the input's own.
    double width() const override { return _width; }
    void setWidth(double value) override;
    double height() const override;
    // −1 is the small height, one line unless autoHei; any other height wraps the text.
    void setHeight(double value) override;
    bool autoHei() const { return _autoHei; }
    void setAutoHei(bool value);
    bool moreLine() const { return _moreLine; }

    unsigned maxHei = 100;

protected:
    void init() override;

private:
    double smallHeight() const;
    void setWrapped(bool value);
    void onChange(platform::Event& e);

    std::shared_ptr<ui::VlTextInput> _textField;
    double _width = 300;
    double _height = -1;
    bool _autoHei = false;
    bool _moreLine = false;
};

} // namespace phone
