#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace calendar {
class DataManage;
class EventDispatch;
class GetCSS;
class Global;
class SetData;
} // namespace calendar
namespace logSystem {
class LogManager;
}
namespace pc {
class BitmapDataPool;
}
namespace phone {
class PhAlert;
class PhTipBar;
class PhoneInfo;
class ScreenManage;
} // namespace phone
namespace pub {
class ByteCtrl;
class Cache;
class ChildCtrl;
class GetCSS;
class IStyleConfig;
class PhoneCrl;
class Skin;
class WriteFile;
} // namespace pub
namespace ui {
class RenderPass;
class VlConfig;
class VlPopUpManager;
class VlSystemManager;
class VlToolTipManager;
} // namespace ui
namespace webBridge {
class PontivelDisk;
}

namespace app {

class GlobalFile;
class GlobalSet;
class IAskUser;
class NetPath;
class NetReplace;
class OpenDialog;
class User;

// The owner of the system's singletons: each getInstance() forwards here. The document class makes
// them, in the order of their list below; a test or tool without one, and the toolkit's managers,
// get each on first use. They go in the reverse of the order in which they were made, so that each
// can still reach those it found.
//
// The singletons hold display objects only weakly: screens, windows and pop-ups belong to the stage.
class AppContext
{
public:
    // The context in use, made on first use.
    static AppContext& instance();
    // Ends the context in use, its singletons last made first; the next use makes a new one, as a
    // new process would.
    static void reset();

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Every singleton not made yet, in the order of the list, and the way of asking the user.
    void makeAll();

    // The one instance of a class of the lists, made on first use.
    template <class T> T& get()
    {
        std::unique_ptr<T>& slot = slotOf<T>();
        if (!slot) {
            // Those its constructor reaches are made first, and so go after it.
            slot.reset(new T());
            m_unmake.push_back([&slot] { slot.reset(); });
        }
        return *slot;
    }

    // How the core asks the user: the screens' own way unless another was put in its place.
    IAskUser& askUser();
    void setAskUser(std::unique_ptr<IAskUser> askUser);

    // The style configuration, as the shared utilities read it.
    pub::IStyleConfig& styleConfig();

    // The shared alert once shown; the tip bar while the home screen keeps it.
    std::shared_ptr<phone::PhAlert>& alert() { return m_alert; }
    std::weak_ptr<phone::PhTipBar>& tipBar() { return m_tipBar; }

    // The note id counter of the open file, and the number of the next unnamed note file.
    quint32& noteIndex() { return m_noteIndex; }
    quint32& createID() { return m_createID; }

private:
    template <class T, class List> struct Lists;
    template <class T, class... Slots>
    struct Lists<T, std::tuple<Slots...>> : std::disjunction<std::is_same<std::unique_ptr<T>, Slots>...>
    {
    };

    AppContext() = default;
    ~AppContext();

    template <class T> std::unique_ptr<T>& slotOf()
    {
        if constexpr (Lists<T, decltype(m_singletons)>::value)
            return std::get<std::unique_ptr<T>>(m_singletons);
        else
            return std::get<std::unique_ptr<T>>(m_managers);
    }

    // What undoes each making, in the order of making.
    std::vector<std::function<void()>> m_unmake;

    // In the order in which the app makes them: each reaches only those before it.
    std::tuple<std::unique_ptr<logSystem::LogManager>, std::unique_ptr<NetPath>, std::unique_ptr<pub::Cache>,
               std::unique_ptr<pub::ByteCtrl>, std::unique_ptr<pub::PhoneCrl>,
               std::unique_ptr<pub::WriteFile>, std::unique_ptr<pub::ChildCtrl>, std::unique_ptr<pub::GetCSS>,
               std::unique_ptr<ui::VlConfig>, std::unique_ptr<pub::Skin>, std::unique_ptr<pc::BitmapDataPool>,
               std::unique_ptr<ui::RenderPass>, std::unique_ptr<calendar::EventDispatch>,
               std::unique_ptr<calendar::SetData>, std::unique_ptr<calendar::Global>,
               std::unique_ptr<calendar::GetCSS>, std::unique_ptr<calendar::DataManage>,
               std::unique_ptr<phone::PhoneInfo>, std::unique_ptr<phone::ScreenManage>,
               std::unique_ptr<webBridge::PontivelDisk>, std::unique_ptr<GlobalSet>, std::unique_ptr<User>,
               std::unique_ptr<OpenDialog>, std::unique_ptr<NetReplace>, std::unique_ptr<GlobalFile>>
        m_singletons;
    // The toolkit's managers, which no screen of the app makes: made on first use only.
    std::tuple<std::unique_ptr<ui::VlSystemManager>, std::unique_ptr<ui::VlPopUpManager>,
               std::unique_ptr<ui::VlToolTipManager>>
        m_managers;

    std::unique_ptr<IAskUser> m_askUser;
    std::shared_ptr<phone::PhAlert> m_alert;
    std::weak_ptr<phone::PhTipBar> m_tipBar;
    quint32 m_noteIndex = 0;
    quint32 m_createID = 1;
};

} // namespace app
