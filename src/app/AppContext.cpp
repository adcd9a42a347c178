#include "app/AppContext.h"

#include "_public/_control/ByteCtrl.h"
#include "_public/_control/Cache.h"
#include "_public/_control/ChildCtrl.h"
#include "_public/_device/PhoneCrl.h"
#include "_public/_device/WriteFile.h"
#include "_public/_net/GetCSS.h"
#include "_public/_net/Skin.h"
#include "app/IAskUser.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "app/data/sync/NetReplace.h"
#include "app/view/PhoneAskUser.h"
#include "app/view/component/user/User.h"
#include "app/view/component/win/OpenDialog.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/SetData.h"
#include "calendar/events/EventDispatch.h"
#include "logSystem/LogManager.h"
#include "pc/BitmapDataPool.h"
#include "phone/data/PhoneInfo.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhTipBar.h"
#include "ui/core/RenderPass.h"
#include "ui/managers/VlPopUpManager.h"
#include "ui/managers/VlSystemManager.h"
#include "ui/managers/VlToolTipManager.h"
#include "ui/skin/VlConfig.h"
#include "webBridge/media/PontivelDisk.h"

namespace app {

namespace {

AppContext* g_context = nullptr;

} // namespace

AppContext& AppContext::instance()
{
    if (!g_context)
        g_context = new AppContext();
    return *g_context;
}

void AppContext::reset()
{
    // It stays the context in use while its singletons go: they reach each other through it.
    delete g_context;
    g_context = nullptr;
}

AppContext::~AppContext()
{
    // One that a going singleton makes anew lands on the stack and goes too.
    while (!m_unmake.empty()) {
        const auto unmake = std::move(m_unmake.back());
        m_unmake.pop_back();
        unmake();
    }
}

void AppContext::makeAll()
{
    std::apply([this](auto&... slot) { (get<typename std::decay_t<decltype(slot)>::element_type>(), ...); },
               m_singletons);
    askUser();
}

IAskUser& AppContext::askUser()
{
    if (!m_askUser)
        setAskUser(std::make_unique<PhoneAskUser>());
    return *m_askUser;
}

pub::IStyleConfig& AppContext::styleConfig()
{
    return get<ui::VlConfig>();
}

void AppContext::setAskUser(std::unique_ptr<IAskUser> askUser)
{
    m_askUser = std::move(askUser);
    // It goes before the singletons made so far, which its screens reach.
    m_unmake.push_back([this] { m_askUser.reset(); });
}

} // namespace app
