#pragma once

#include "app/data/GlobalFile.h"
#include "phone/screen/ScreenCanvas.h"

#include <QString>
#include <memory>

namespace phone {
class ButtonGroud;
class PhListGrid;
} // namespace phone

namespace app {

// The new-file screen: a form with the one row "文件名" over "完成创建" and "取消". A good name makes
// the empty note file of that name, opens and saves it, and goes home; a name that a note file
// already has is replaced only when the user agrees. Made for one use.
class NewFile : public phone::ScreenCanvas
{
public:
    static inline const QString EMPTY_TIP = QStringLiteral("不能使用空文件名");
    static inline const QString BAD_TIP = QStringLiteral("含有非法字符");
    static inline const QString EXISTS_TITLE = QStringLiteral("SD卡中已存在该文件");
    static inline const QString EXISTS_TIP = QStringLiteral("是否覆盖？");
    // The longest file name, in UTF-8 bytes, that the file systems take.
    static constexpr qsizetype kMaxFileNameBytes = 255;

    NewFile();
    ~NewFile() override;

    // A name the note folder can take as it stands: not empty, none of the characters that the
    // app's texts and paths reserve (quotes, "<", ">", "&", slashes, "."), and short enough with
    // its extension.
    static bool isFileName(const QString& name);

protected:
    void init() override;

private:
    void onButton(platform::Event& e);
    void complete();
    void create(const QString& name, GlobalFile::Existing existing);

    std::shared_ptr<phone::PhListGrid> list;
    std::shared_ptr<phone::ButtonGroud> btn;
};

} // namespace app
