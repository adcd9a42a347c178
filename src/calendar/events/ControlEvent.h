#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace calendar {

// Layout signals of the month grid; "gridShowEnd" makes the note-bar layer lay its bars out again.
class ControlEvent : public platform::Event
{
public:
    static inline const QString GRID_SHOW_END = QStringLiteral("gridShowEnd");
    static inline const QString GRID_REFRESH = QStringLiteral("gridRefresh");
    static inline const QString MULTILINE = QStringLiteral("multiline");
    static inline const QString UNLINE = QStringLiteral("unline");
    static inline const QString SHOW_ALL = QStringLiteral("showAll");
    static inline const QString SHOW_LEFT_BOX = QStringLiteral("showLeftBox");
    static inline const QString SHOW_DATA_PICKER = QStringLiteral("showDataPicker");

    explicit ControlEvent(QString type, bool useAnimate = true);

    std::unique_ptr<platform::Event> clone() const override;

    bool useAnimate() const { return _useAnimate; }

private:
    bool _useAnimate;
};

} // namespace calendar
