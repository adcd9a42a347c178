#pragma once

#include "_public/_net/Librarys.h"

#include <memory>

namespace app {
class AppContext;
}

namespace pub {

class FaceLibrary;

// The holder of the one symbol search and of the main skin library. Its members are static; what
// they keep lives in the app context.
class Skin
{
public:
    static Librarys& librarys();

    // Setting a library also appends it to the search; an earlier one stays there.
    static const std::shared_ptr<FaceLibrary>& faceLibrary();
    static void setFaceLibrary(std::shared_ptr<FaceLibrary> value);
    static const std::shared_ptr<FaceLibrary>& frameLib();
    static void setFrameLib(std::shared_ptr<FaceLibrary> value);

    // Empties the search; the two stored libraries stay.
    static void clearAll();

private:
    friend class app::AppContext;
    Skin() = default;

    static Skin& instance();

    Librarys _librarys;
    std::shared_ptr<FaceLibrary> _faceLibrary;
    std::shared_ptr<FaceLibrary> _frameLib;
};

} // namespace pub
