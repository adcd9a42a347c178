#include "app/view/component/win/SynReplaceWin.h"

#include "_public/_ui/ButtonId.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"

#include <utility>

namespace app {

using calendar::DataManage;
using platform::Value;
using pub::Answer;

void SynReplaceWin::setAnswer(IAskUser::OnMerge answer)
{
    if (const IAskUser::OnMerge replaced = std::exchange(_answer, std::move(answer)))
        replaced(Answer::replaced(), {});
}

void SynReplaceWin::showList(const Value& localObj, const Value& netObj, const QSet<QString>& localDel)
{
    _rows.clear();
    QSet<QString> paired;
    for (const QString& id : localObj.keys()) {
        const Value local = localObj.get(id);
        if (!DataManage::isItemData(local) || localDel.contains(id))
            continue;
        _rows.push_back({std::make_shared<calendar::XmlObj>(local), false, std::nullopt});
        const Value net = netObj.get(id);
        if (!DataManage::isItemData(net))
            continue;
        const std::size_t localRow = _rows.size() - 1;
        _rows.push_back({std::make_shared<calendar::XmlObj>(net), true, localRow});
        _rows[localRow].group = localRow + 1;
        paired.insert(id);
    }
    for (const QString& id : netObj.keys()) {
        const Value net = netObj.get(id);
        if (DataManage::isItemData(net) && !paired.contains(id))
            _rows.push_back({std::make_shared<calendar::XmlObj>(net), true, std::nullopt});
    }
}

void SynReplaceWin::setSelected(std::size_t row, bool selected)
{
    if (row < _rows.size())
        _rows[row].selected = selected;
}

void SynReplaceWin::enter()
{
    IAskUser::Merge kept;
    for (const Row& row : _rows) {
        if (row.isNet && row.selected)
            kept.netAry.push_back(row.xmlObj);
        else if (!row.isNet && !row.selected)
            kept.localAry.push_back(row.xmlObj);
    }
    if (const IAskUser::OnMerge answer = std::exchange(_answer, {}))
        answer(Answer::chosen(pub::ButtonId::ENTER), kept);
    hide();
}

void SynReplaceWin::back()
{
    if (const IAskUser::OnMerge answer = std::exchange(_answer, {}))
        answer(Answer::chosen(pub::ButtonId::BACK), {});
    hide();
}

void SynReplaceWin::hide()
{
    _shown = false;
    dispatchEvent(platform::Event(EFFECT_HIDE_END));
}

} // namespace app
