#include "app/view/component/win/SynReplaceWin.h"

#include "app/data/sync/NetReplace.h"
#include "app/view/events/CheckUpdateEvent.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/EventDispatch.h"

namespace app {

using calendar::DataManage;
using platform::Value;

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
    NetReplace::Notes netAry;
    NetReplace::Notes localAry;
    for (const Row& row : _rows) {
        if (row.isNet && row.selected)
            netAry.push_back(row.xmlObj);
        else if (!row.isNet && !row.selected)
            localAry.push_back(row.xmlObj);
    }
    NetReplace::getInstance().replaceSave(netAry, localAry);
    hide();
}

void SynReplaceWin::back()
{
    calendar::EventDispatch::getInstance().dispatchEvent(CheckUpdateEvent(CheckUpdateEvent::ERROR, false));
    hide();
}

void SynReplaceWin::hide()
{
    _shown = false;
    dispatchEvent(platform::Event(EFFECT_HIDE_END));
}

} // namespace app
