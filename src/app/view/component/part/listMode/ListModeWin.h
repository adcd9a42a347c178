#pragma once

#include "app/data/GlobalSet.h"
#include "platform/core/Value.h"
#include "platform/display/Container.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace app {

class SearchBar;
class WebListPanel;

// The list view of the home screen: every note of the open file, or the notes a search found, sent to
// the list page in batches of 20, under a search bar. A tapped row opens its note.
//
// The native page lies above every other view, so list mode hides it, or freezes it into a snapshot,
// while something shows over it. While attached it follows the windows and the home screen's slides;
// detached it follows nothing and only notes that the notes changed.
class ListModeWin : public platform::Container
{
public:
    static constexpr int kPageLength = 20;
    static constexpr int kContentLength = 80;
    static inline const QString NO_SORT = QStringLiteral("无");

    ListModeWin();
    ~ListModeWin() override;

    // An empty key lists every note; any other finds the notes whose title or content holds it, in any
    // letter case.
    void searchKey(const QString& key);
    // True detaches, false attaches (reloading, search cleared, when the notes changed meanwhile).
    void removeThis(bool value);
    void setWebVisible(bool value);
    void freeze(GlobalSet::IsLock isLock = GlobalSet::IsLock::No);
    void openLock();
    void thenPageHide() { freeze(); }
    // The calls the freeze switch of GlobalSet makes, bound to this list mode's life.
    GlobalSet::ListModeHook hook();

    bool detached() const { return m_detached; }
    const std::shared_ptr<SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<WebListPanel>& webListPanel() const { return m_panel; }
    // The batch of a page of the list on show: the rows of positions 20 * page up to 20 * page + 19.
    platform::Value pageBatch(int page) const;

    // The row record of a note, or undefined for a plainly dated note without a start date.
    static platform::Value rowOf(const platform::Value& record, int uid, int screenHeight);

protected:
    void init() override;

private:
    void loadList(const platform::Value& map, int count);
    void loadFull();
    void reloadClear();
    void onNextBatch(platform::Event& event);
    void onRowTap(const QString& text);
    void onNotesChanged(platform::Event& event);
    void onWinShow(platform::Event& event);
    void onWinHide(platform::Event& event);
    void onHomeHide(platform::Event& event);
    void onHomeShowEnd(platform::Event& event);

    std::shared_ptr<SearchBar> m_searchBar;
    std::shared_ptr<WebListPanel> m_panel;
    platform::Value m_currentMap;
    // The ids in row order; the day index's own pool for the full list.
    QStringList m_idPool;
    int m_count = 0;
    int m_page = 0;
    int m_lastPage = -1;
    bool m_detached = true;
    bool m_notesChanged = false;
    int m_editIndex = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

} // namespace app
