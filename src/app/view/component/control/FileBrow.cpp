/*
 * Passes login requests to the current IAskUser and opens the remembered note file after the base
 * class's stage setup.
 */
#include "app/view/component/control/FileBrow.h"

#include "app/IAskUser.h"
#include "app/data/GlobalFile.h"

namespace app {

FileBrow::FileBrow() = default;

FileBrow::~FileBrow() = default;

void FileBrow::userLogin()
{
    IAskUser::current().openLogin();
}

void FileBrow::initStage(platform::Event& e)
{
    PhDragCanvas::initStage(e);
    GlobalFile::getInstance().openRemembered();
}

} // namespace app
