#pragma once

#include <memory>
#include <pugixml.hpp>

namespace app {

// What a new note file starts with.
class DefaultData
{
public:
    // The category list of a new file; a new document at each call.
    static std::shared_ptr<pugi::xml_document> sortMode();
};

} // namespace app
