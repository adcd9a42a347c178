#pragma once

#include "platform/display/Container.h"

#include <memory>

namespace platform {
class TextField;
}

namespace phone {

// A single-line text input. For now textField() hands out the platform input field itself: the
// toolkit's own text input that will sit between them is not there yet, and callers that restyle the
// field (font size, colour, auto-size) reach it the same way either way.
class PhInputText : public platform::Container
{
public:
    PhInputText();
    ~PhInputText() override;

    platform::TextField& textField() const { return *field; }

protected:
    void init() override;

private:
    std::shared_ptr<platform::TextField> field;
};

} // namespace phone
