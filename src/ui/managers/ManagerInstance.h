#pragma once

#include "app/AppContext.h"
#include "platform/core/Error.h"

#include <QString>

namespace ui {

// The one instance of a toolkit manager, the app context's, made on first use. The manager's
// constructor calls admit(), which refuses any construction but this one with the manager's error.
template <class Manager> class ManagerInstance
{
public:
    ManagerInstance() = delete;

    static Manager& get()
    {
        s_making = true;
        try {
            Manager& manager = app::AppContext::instance().get<Manager>();
            s_making = false;
            return manager;
        } catch (...) {
            s_making = false;
            throw;
        }
    }

    static void admit(const QString& refusal)
    {
        if (!s_making)
            throw platform::Error(refusal);
    }

private:
    static inline bool s_making = false;
};

} // namespace ui
