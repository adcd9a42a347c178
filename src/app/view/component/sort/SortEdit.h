#pragma once

#include "app/view/component/win/ScreenCanvasUse.h"

#include <QString>
#include <memory>

namespace calendar {
class SortData;
}

namespace phone {
class PhColorPicker;
}

namespace platform {
class Shape;
class TextEvent;
class TextField;
} // namespace platform

namespace app {

// The category edit screen, on the face "SortManageFace": the mark (one character), the title and a
// colour swatch that opens the colour picker. "确定" sends COMPLETE and goes back, "取消" only goes
// back. Titled "新增分类" without an item, "修改分类" with one.
class SortEdit : public ScreenCanvasUse
{
public:
    static inline const QString FACE = QStringLiteral("SortManageFace");
    static inline const QString ADD_TITLE = QStringLiteral("新增分类");
    static inline const QString EDIT_TITLE = QStringLiteral("修改分类");
    static inline const QString COMPLETE = QStringLiteral("complete");

    explicit SortEdit(std::shared_ptr<calendar::SortData> item = {});
    ~SortEdit() override;

    const std::shared_ptr<calendar::SortData>& data() const { return _data; }
    // None empties the inputs and the colour; an item shows its icon as stored, title and colour.
    void setData(std::shared_ptr<calendar::SortData> value);
    // The item being changed; without one, a new item of the inputs with the list's next id, which
    // becomes the screen's item.
    std::shared_ptr<calendar::SortData> newData();
    quint32 color() const { return _color; }
    QString title() const;

    void effectState(const QString& state) override;

protected:
    void init() override;

private:
    void drawColor();
    void onButton(platform::Event& e);
    void onMarkInput(platform::TextEvent& e);
    void onColorTap(platform::Event& e);
    void onColorSelect(platform::Event& e);

    std::shared_ptr<calendar::SortData> _data;
    std::shared_ptr<platform::Container> face;
    std::shared_ptr<platform::TextField> sortTip;
    std::shared_ptr<platform::TextField> sortName;
    std::shared_ptr<platform::Container> colorBox;
    std::shared_ptr<platform::Shape> swatch;
    std::weak_ptr<phone::PhColorPicker> picker;
    quint32 _color = 0;
};

} // namespace app
