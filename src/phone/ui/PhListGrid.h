#pragma once

#include "pc/ComponentsBase.h"
#include "platform/core/Value.h"

#include <memory>
#include <vector>

namespace platform {
class MouseEvent;
}

namespace phone {

// The input form: one row per form row record ({label, name, content, type}), each a label, an input
// and the hint `name` shown while the input is empty. The rows, named "0", "1", …, are built when the
// form first reaches the stage; the input of row "0" then has the focus.
class PhListGrid : public pc::ComponentsBase
{
public:
    // The form keeps the very array of records. textScale enlarges the rows' texts over the skin's,
    // for a screen wider than the skins were drawn for; the caller scales the sizes it gives.
    explicit PhListGrid(platform::Value data, double width = 300, double itemHeight = 100,
                        double labelWidth = 50, double textScale = 1);
    ~PhListGrid() override;

    // Writes each row's text into the `content` of its record, and gives the same array back; before
    // the rows are built the records are given back as they are.
    const platform::Value& data();
    // Empties the row's input and shows its hint.
    void clearItem(int index);
    std::shared_ptr<platform::Container> setToItem(int index) const;
    void addToItem(std::shared_ptr<platform::DisplayObject> obj, int index, double x = 0, double y = 0);

protected:
    void init() override;
    void initStage(platform::Event& e) override;

private:
    struct Row
    {
        std::shared_ptr<platform::Container> item;
        std::shared_ptr<platform::TextField> contentTxt;
        std::shared_ptr<platform::TextField> tipTxt;
    };

    void buildRow(int index, const platform::Value& record);
    const Row* rowOf(const platform::DisplayObject* input) const;
    void onFocusIn(platform::Event& e);
    void onFocusOut(platform::Event& e);
    void onClick(platform::MouseEvent& e);

    platform::Value listData;
    double _width;
    double itemHeight;
    double labelWidth;
    double m_textScale;
    std::shared_ptr<platform::Container> bg;
    std::vector<Row> rows;
};

} // namespace phone
