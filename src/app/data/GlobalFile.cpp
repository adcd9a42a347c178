#include "app/data/GlobalFile.h"

namespace app {

GlobalFile& GlobalFile::getInstance()
{
    static GlobalFile instance;
    return instance;
}

void GlobalFile::resetForTests()
{
    getInstance() = GlobalFile();
}

} // namespace app
