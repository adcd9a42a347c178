/*
 * Builds one file tile in a single pass: the constructor derives the side and the name parts, and
 * install() stacks the square, the type's icon and the label. Each measure passes through
 * GlobalSet, so the parts grow together.
 */
#include "app/view/component/part/FileItem.h"

#include "_public/_net/Skin.h"
#include "_public/_utils/strUtil.h"
#include "app/data/GlobalSet.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/text/TextField.h"

namespace app {

namespace {

constexpr double kCorner = 5;
constexpr double kLabelY = 130;
constexpr double kLabelSize = 25;
constexpr quint32 kInk = 0x333333;

} // namespace

// The parameter is moved from first, so the later initialisers read the member through this->. For
// "notes.v2.txt" of type "txt" they give "notes" and ".txt"; the extension comes from the type,
// not from the name.
FileItem::FileItem(NetFileData netData)
    : netData(std::move(netData)), wid(GlobalSet::getInstance().renewNum(kWid)),
      fileName(this->netData.file.section(QLatin1Char('.'), 0, 0)),
      fileSort(QLatin1Char('.') + this->netData.type)
{
}

FileItem::~FileItem() = default;

void FileItem::init()
{
    Container::init();
    install();
}

void FileItem::install()
{
    const GlobalSet& set = GlobalSet::getInstance();
    platform::Graphics& g = graphics();
    g.beginFill(0xFFFFFF, 0.2);
    g.drawRoundRect(0, 0, wid, wid, set.renewNum(kCorner), set.renewNum(kCorner));
    g.endFill();

    // A type without a picture shows no icon.
    if (const auto icon = pub::Skin::librarys().getImage(QStringLiteral("file_") + netData.type)) {
        set.renewSize(*icon);
        // Grown, the picture is sampled smoothly rather than in blocks.
        icon->setSmoothing(platform::Smoothing::On);
        addChild(icon);
    }

    m_label = pub::strUtil::createText(true);
    platform::TextFormat format;
    format.font = QStringLiteral("微软雅黑");
    format.size = kLabelSize;
    format.color = kInk;
    m_label->setDefaultTextFormat(set.renewFormat(format));
    m_label->setText(fileName);
    m_label->setY(set.renewNum(kLabelY));
    // Centred after font and text are set, as both change the width. A label wider than the tile
    // gets a negative x and overhangs evenly.
    m_label->setX((wid - m_label->width()) / 2);
    addChild(m_label);
}

} // namespace app
