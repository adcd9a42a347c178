#pragma once

#include "platform/css/StyleSheet.h"
#include "platform/display/Container.h"
#include "platform/text/TextFormat.h"

#include <QString>
#include <memory>

namespace calendar {

class EventDispatch;
class Global;
class Grids;

// The base sprite of the calendar's graphics: the calendar style sheet, the event bus, the calendar
// configuration, scaled text formats and a hook that runs once, when the object first gets a parent.
class ShapeBase : public platform::Container
{
public:
    ShapeBase();

    // The month grid on show, kept by Global.
    std::shared_ptr<Grids> cGrid() const;
    void setCGrid(const std::shared_ptr<Grids>& grid);

    // The style-sheet class's format scaled to the screen; a default one for a class the sheet lacks.
    platform::TextFormat getTextFormat(const QString& cssName) const;

protected:
    void init() override;
    // The system's "init" hook: construction already uses init(), so the first-add hook takes this name.
    virtual void initShape() {}

    const platform::StyleSheet& sheet() const;
    EventDispatch& eventDispatch() const;
    Global& globalSet() const;

private:
    void onAdded(platform::Event& e);
};

} // namespace calendar
