#pragma once

#include "pc/ComponentsBase.h"

#include <QString>
#include <memory>

namespace calendar {
class SortData;
}

namespace platform {
class Shape;
}

namespace app {

// A row of the category management screen, on the skin "SortEditItemFace": the title, and the
// category's mark in white over a swatch of its colour. Its skin takes no pointer input, so a tap
// anywhere on it reaches the row as a whole.
class SortEditItem : public pc::ComponentsBase
{
public:
    static inline const QString SKIN = QStringLiteral("SortEditItemFace");

    SortEditItem();
    ~SortEditItem() override;

    const std::shared_ptr<calendar::SortData>& data() const { return _data; }
    void setData(std::shared_ptr<calendar::SortData> value);
    // The skin's strip, stretched to the screen width.
    const std::shared_ptr<platform::Container>& bg() const { return _bg; }
    quint32 xmlID() const { return _xmlID; }
    void setXmlID(quint32 value) { _xmlID = value; }

    // The character a category is shown by: its icon, or its title's first one without an icon.
    static QString mark(const calendar::SortData& item);
    // The first whole character: both halves of a surrogate pair, never one alone.
    static QString firstChar(const QString& text);

protected:
    void init() override;

private:
    void draw();

    std::shared_ptr<calendar::SortData> _data;
    std::shared_ptr<platform::Container> _bg;
    std::shared_ptr<platform::TextField> title;
    std::shared_ptr<platform::TextField> tip;
    std::shared_ptr<platform::Shape> swatch;
    quint32 _xmlID = 0;
};

} // namespace app
