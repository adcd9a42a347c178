/*
 * Brings the app up in one constructor. The command-line options are taken before the document
 * class is made, because its init() makes the singletons that read them.
 */
#include "app/AppWindow.h"

#include "app/BrisloomP.h"
#include "app/data/NetPath.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/host/StageHost.h"
#include "platform/io/Folders.h"

#include <QApplication>

namespace app {

AppWindow::AppWindow()
{
    QApplication::setApplicationName(QStringLiteral("brisloom"));
    QApplication::setApplicationVersion(QStringLiteral(BRISLOOM_VERSION));
    platform::Folders::applyArguments(QApplication::arguments());
    // GlobalFile's constructor builds its server addresses from NetPath once, so options applied
    // later would not reach them.
    NetPath::applyArguments(QApplication::arguments());
    m_stage = platform::make<platform::Stage>();
    m_host = std::make_unique<platform::StageHost>(m_stage);
    m_host->resize(480, 800);
    m_host->show();
    // The stage has the window's size before the document class looks at it.
    m_stage->addChild(platform::make<BrisloomP>());
}

// Defined here, where StageHost is a complete type, as the unique_ptr needs.
AppWindow::~AppWindow() = default;

} // namespace app
