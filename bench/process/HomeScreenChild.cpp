// Started by ProcessStartBench: the app's own start, on the folders its arguments give. Once its window
// has painted the home screen's month grid with the note bars of the open notebook, it prints
// "home <notes> <bars> <ms since main>" and quits.

#include "ChildReport.h"

#include "app/AppWindow.h"
#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/view/GridMediator.h"
#include "app/view/component/edit/NoteShow.h"
#include "calendar/calendar/Grids.h"
#include "calendar/data/DataManage.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/host/StageHost.h"
#include "platform/web/WebEngineSetup.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <memory>

namespace {

// On the stage, and it and every ancestor visible.
bool shownOn(const platform::DisplayObject& object, const platform::Stage& stage)
{
    if (object.stage() != &stage)
        return false;
    for (const platform::DisplayObject* at = &object; at; at = at->parent())
        if (!at->visible())
            return false;
    return true;
}

// Watches the window's paints for the first one whose picture holds the home screen with its bars.
class FirstHomePaint : public QObject
{
public:
    FirstHomePaint(const app::AppWindow& window, const ChildReport& report) : m_window(window), m_report(report)
    {
        window.host().installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && homeInPicture()) {
            m_seen = true;
            m_report.sayAndQuit(QByteArray("home ") + QByteArray::number(calendar::DataManage::getInstance().dataLen()) +
                                ' ' + QByteArray::number(gridMediator()->noteShow()->barCanvas()->numChildren()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static std::shared_ptr<app::GridMediator> gridMediator()
    {
        return std::dynamic_pointer_cast<app::GridMediator>(
            app::ApplicationFacade::getInstance().retrieveMediator(app::GridMediator::NAME));
    }

    bool homeInPicture() const
    {
        const platform::Stage& stage = m_window.stage();
        // A change since the last frame is not in the picture yet.
        if (stage.subtreeDirty() || app::GlobalFile::getInstance().isOpening())
            return false;
        const auto grid = gridMediator();
        if (!grid || !grid->grids() || !grid->noteShow() || !grid->noteShow()->barCanvas())
            return false;
        const auto& bars = grid->noteShow()->barCanvas();
        return shownOn(*grid->grids(), stage) && shownOn(*bars, stage) && bars->numChildren() > 0;
    }

    const app::AppWindow& m_window;
    const ChildReport& m_report;
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    const ChildReport report;
    platform::WebEngineSetup::prepare();
    QApplication application(argc, argv);
    const app::AppWindow window;
    FirstHomePaint watch(window, report);
    return application.exec();
}
