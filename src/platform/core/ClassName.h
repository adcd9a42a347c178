#pragma once

#include <QString>
#include <typeinfo>

namespace platform {

// The C++ class of an object as written, namespace and all: "app::StartImg".
QString className(const std::type_info& type);

} // namespace platform
