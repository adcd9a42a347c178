#pragma once

#include "pc/ComponentsBase.h"

#include <QString>
#include <memory>

namespace ui {
class VlLabel;
}

namespace phone {

// The bar across the top of a page: the skin symbol stretched a little past the screen's width (a
// grey bar when the skins lack it), with the title centred on it by the text's own size.
class TitleBar : public pc::ComponentsBase
{
public:
    static inline const QString DEFAULT_SKIN = QStringLiteral("titleBar");

    explicit TitleBar(const QString& skinName = DEFAULT_SKIN);
    ~TitleBar() override;

    QString title() const;
    void setTitle(const QString& value);
    // The background's size.
    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    std::shared_ptr<ui::VlLabel> titleTxt;

protected:
    void init() override;

private:
    void centre();

    QString skinName;
    std::shared_ptr<platform::Container> bg;
};

} // namespace phone
