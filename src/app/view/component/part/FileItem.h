#pragma once

#include "app/data/cacheBag/NetFileData.h"
#include "platform/display/Container.h"

#include <QString>
#include <memory>

namespace platform {
class TextField;
}

namespace app {

// One tile of the server file strip: a pale rounded square with the picture of the file's type and
// its name without extension centred beneath it, all grown by the layout's factor.
class FileItem : public platform::Container
{
public:
    // The tile's side at 480 px; it grows with the screen.
    static constexpr double kWid = 128;

    explicit FileItem(NetFileData netData);
    ~FileItem() override;

    const NetFileData netData;
    const double wid;
    // The name up to its first "." and the extension as "." + type.
    const QString fileName;
    const QString fileSort;

    const std::shared_ptr<platform::TextField>& label() const { return m_label; }

protected:
    void init() override;

private:
    void install();

    std::shared_ptr<platform::TextField> m_label;
};

} // namespace app
