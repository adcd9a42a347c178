#pragma once

#include <memory>

namespace pub {

class FaceLibrary;
class Librarys;

// The holder of the one symbol search and of the main skin library.
class Skin
{
public:
    Skin() = delete;

    static Librarys& librarys();

    // Setting a library also appends it to the search; an earlier one stays there.
    static const std::shared_ptr<FaceLibrary>& faceLibrary();
    static void setFaceLibrary(std::shared_ptr<FaceLibrary> value);
    static const std::shared_ptr<FaceLibrary>& frameLib();
    static void setFrameLib(std::shared_ptr<FaceLibrary> value);

    // Empties the search; the two stored libraries stay.
    static void clearAll();
};

} // namespace pub
