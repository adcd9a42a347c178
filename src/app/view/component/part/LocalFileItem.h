#pragma once

#include "pc/ComponentsBase.h"
#include "platform/core/Callback.h"
#include "platform/display/PointerCapture.h"

#include <QString>
#include <memory>

namespace platform {
class StateButton;
}

namespace app {

class LocalFileList;

// One entry of the local file list on the skin "FileListItem": its name on "bg", and "close", which
// deletes the file once the user agreed. A tap anywhere else on the row, or on "close" while deleting
// is not allowed, closes the list and opens the file.
class LocalFileItem : public pc::ComponentsBase
{
public:
    static inline const QString SKIN = QStringLiteral("FileListItem");
    static inline const QString DEL_TIP = QStringLiteral("是否要从SD卡中删除文件?");
    static inline const QString DEL_TITLE = QStringLiteral("删除提示");
    static constexpr double kPressedAlpha = 0.6;
    static constexpr double kDimmedAlpha = 0.2;

    enum class ShowClose { No, Yes };

    // The entry at the native path url, laid out for the width wid.
    LocalFileItem(const QString& url, double wid, ShowClose showClose = ShowClose::Yes);
    ~LocalFileItem() override;

    // The entry's name up to its first ".", and the rest from there on.
    const QString& fileName() const { return _fileName; }
    const QString& fileSort() const { return _fileSort; }
    // Whether the extension of an entry's name, read from its first ".", is a note file's.
    static bool isExect(const QString& name);
    bool showClose() const { return m_showClose == ShowClose::Yes; }

    // Closes the list before the file opens.
    platform::Callback<void()> callSel;
    std::weak_ptr<LocalFileList> localList;

protected:
    void init() override;

private:
    void onPress(platform::Event& e);
    void onClick(platform::Event& e);
    bool onClose(const platform::Event& e) const;
    void askDelete();

    QString _fileName;
    QString _fileSort;
    const double m_wid;
    const ShowClose m_showClose;
    std::shared_ptr<platform::TextField> label;
    std::shared_ptr<platform::Container> bg;
    std::shared_ptr<platform::StateButton> close;
    platform::PointerCapture m_press;
};

} // namespace app
