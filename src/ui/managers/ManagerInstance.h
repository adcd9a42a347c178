#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <memory>

namespace ui {

// The one instance of a toolkit manager for the process, made on first use. The manager's
// constructor calls admit(), which refuses any construction but this one with the manager's error.
template <class Manager> class ManagerInstance
{
public:
    ManagerInstance() = delete;

    static Manager& get()
    {
        if (!s_instance) {
            s_making = true;
            try {
                s_instance.reset(new Manager);
            } catch (...) {
                s_making = false;
                throw;
            }
            s_making = false;
        }
        return *s_instance;
    }

    // Drops the instance; the next get() makes a new one.
    static void reset() { s_instance.reset(); }

    static void admit(const QString& refusal)
    {
        if (!s_making)
            throw platform::Error(refusal);
    }

private:
    static inline bool s_making = false;
    static inline std::unique_ptr<Manager> s_instance;
};

} // namespace ui
