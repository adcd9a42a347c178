#pragma once

#include "phone/ui/TitleBar.h"

namespace app {

// The app's title bar: titles in white at the scaled size 20 in the default font.
class TitleBarUse : public phone::TitleBar
{
public:
    explicit TitleBarUse(const QString& skinName = DEFAULT_SKIN);
    ~TitleBarUse() override;

protected:
    void init() override;
};

} // namespace app
