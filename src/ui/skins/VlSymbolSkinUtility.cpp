#include "ui/skins/VlSymbolSkinUtility.h"

#include "platform/display/Container.h"
#include "ui/skins/VlAssetUtility.h"

namespace ui {

namespace {

// The index from the bottom of number `index` from the top; -1 when there is none.
qint32 fromBottom(const platform::Container* asset, qint32 index)
{
    if (!asset || index < 1 || asset->numChildren() < index)
        return -1;
    return asset->numChildren() - index;
}

} // namespace

std::optional<TextStyle> VlSymbolSkinUtility::getTextStyle(const platform::Container* asset, qint32 index)
{
    const qint32 at = fromBottom(asset, index);
    return at < 0 ? std::nullopt : VlAssetUtility::getTextStyle(*asset, at);
}

std::shared_ptr<platform::DisplayObject>
VlSymbolSkinUtility::getDisplayObject(const platform::Container* asset, qint32 index)
{
    const qint32 at = fromBottom(asset, index);
    return at < 0 ? nullptr : asset->getChildAt(at);
}

} // namespace ui
