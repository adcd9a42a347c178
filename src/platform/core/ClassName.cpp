/*
 * Demangles a type's name through the C++ ABI, falling back on the mangled name when that fails.
 */
#include "platform/core/ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace platform {

QString className(const std::type_info& type)
{
    const char* const mangled = type.name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
}

} // namespace platform
