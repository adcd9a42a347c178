#pragma once

#include "pc/ComponentsBase.h"
#include "platform/display/PointerCapture.h"

#include <QString>
#include <memory>

namespace calendar {
class XmlObj;
}
namespace platform {
class FrameClip;
class MouseEvent;
class TextField;
} // namespace platform

namespace app {

// One row of the sync-conflict screen: a note's text and start date, an icon for its side and a tick
// that marks the version to keep. A tap toggles the tick; the server row of a linked pair shows the
// link mark to the local row above it.
class SynItemCode : public pc::ComponentsBase
{
public:
    static inline const QString NET = QStringLiteral("net");
    static inline const QString LOCAL = QStringLiteral("local");
    static inline const QString SKIN = QStringLiteral("SynItem");

    // copy marks the server row of a linked pair.
    SynItemCode(std::shared_ptr<calendar::XmlObj> data, const QString& type, bool copy = false);
    ~SynItemCode() override;

    bool selected() const { return m_selected; }
    void setSelected(bool value);
    // The other row of its linked pair, or none.
    std::shared_ptr<SynItemCode> group() const { return m_group.lock(); }
    void setGroup(const std::shared_ptr<SynItemCode>& value) { m_group = value; }

    // The start month (from 1) and day, "1.9"; empty without a start date.
    static QString dayText(const calendar::XmlObj& note);

    const std::shared_ptr<calendar::XmlObj> xmlObj;
    // A server version; else a local one.
    const bool isNet;

protected:
    void init() override;

private:
    void onDown(platform::MouseEvent& e);
    void onTap(platform::MouseEvent& e);

    const bool copy;
    bool m_selected = true;
    std::weak_ptr<SynItemCode> m_group;
    std::shared_ptr<platform::FrameClip> tag;
    platform::PointerCapture m_press;
};

} // namespace app
