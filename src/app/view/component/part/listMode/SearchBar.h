#pragma once

#include "pc/ComponentsBase.h"

#include <QString>
#include <memory>

namespace platform {
class StateButton;
class TextField;
} // namespace platform

namespace app {

class ListModeWin;

// The bar over the list: the search input with its hint and clear button, the count of the list on
// show, and the add button for a new note today. Every edit of the input searches again.
class SearchBar : public pc::ComponentsBase
{
public:
    static inline const QString SKIN = QStringLiteral("SearchBarFace");

    SearchBar();
    ~SearchBar() override;

    ListModeWin* listWin() const { return m_listWin; }
    void setListWin(ListModeWin* value) { m_listWin = value; }
    QString text() const;
    void setTipStr(const QString& value);
    // Empties the input; the hint and the clear button stay as they are.
    void clearText();

protected:
    void init() override;

private:
    void onChange(platform::Event& event);
    void onClose(platform::Event& event);
    void onAdd(platform::Event& event);
    void onFocusIn(platform::Event& event);
    void onFocusOut(platform::Event& event);
    void search();

    // The list mode that owns the bar.
    ListModeWin* m_listWin = nullptr;
    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::TextField> txtTip;
    std::shared_ptr<platform::TextField> tip;
    std::shared_ptr<platform::StateButton> close;
    std::shared_ptr<platform::StateButton> addBtn;
};

} // namespace app
