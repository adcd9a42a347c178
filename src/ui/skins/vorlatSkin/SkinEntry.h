#pragma once

#include "ui/skins/TextStyle.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <tuple>

namespace platform {
class DisplayObject;
}

namespace ui {

// One entry of the style configuration as the themed skins read it, through the shared skin
// lookup. Nothing here fails: what is missing reads as none, an empty format, 0 or "undefined".
class SkinEntry
{
public:
    using Part = std::shared_ptr<platform::DisplayObject>;

    explicit SkinEntry(QString skinID) : m_skinID(std::move(skinID)) {}

    const QString& skinID() const { return m_skinID; }

    // A new display object of the symbol or image skin that the attribute names.
    Part part(const QString& attribute) const;
    // A style carrying only the format of the text style entry that the attribute names.
    TextStyle text(const QString& attribute) const;
    // The attribute's number cut to a 32-bit integer.
    qint32 padding(const QString& attribute) const;
    // The id of the entry that the attribute names.
    QString entry(const QString& attribute) const;

    // The parts "up", "over", "down" and "disabled", each missing one standing in for by the one
    // before it (over by up, down by over, disabled by down).
    std::tuple<Part, Part, Part, Part> backgrounds() const;
    // The paddings "leftPad", "topPad", "rightPad" and "bottomPad", in that order.
    std::tuple<qint32, qint32, qint32, qint32> paddings() const;

private:
    QString m_skinID;
};

} // namespace ui
