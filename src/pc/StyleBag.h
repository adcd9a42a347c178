#pragma once

#include "platform/display/Container.h"
#include "platform/text/TextFormat.h"

#include <QString>
#include <memory>

namespace pc {

// The root of every skinned widget and screen: its style name, and readers of its own entry in the
// style configuration. Whether that configuration was in force is fixed when the object is made.
class StyleBag : public platform::Container
{
public:
    StyleBag();
    ~StyleBag() override;

    // Stores the style name; a name that is not empty builds the parts (drawSkin), also the same
    // name again.
    void setSkinID(const QString& value);

    // Attribute id of the own entry names a text style entry; its format.
    platform::TextFormat getTxtFormatM(const QString& id) const;
    // "undefined" when the entry or the attribute is missing.
    QString getStrM(const QString& id) const;
    // Not a number when missing or not numeric.
    double getNumberM(const QString& id) const;
    // The part that attribute id names; none when it is missing.
    std::shared_ptr<platform::DisplayObject> getDisplayM(const QString& id) const;

protected:
    virtual void drawSkin() {}

    QString cssName;
    const bool faceExist;
};

} // namespace pc
