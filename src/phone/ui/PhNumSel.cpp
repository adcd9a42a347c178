/*
 * Wraps a wheel selector, fixes its timing and adds optional step buttons. init makes the wheel
 * and measures where the lower button belongs, so it must run before setBtnSkinName and the data
 * methods. The buttons only step the wheel; callSel runs from onChange alone, in answer to the
 * wheel's change event.
 */
#include "phone/ui/PhNumSel.h"

#include "phone/ui/DateItemLibSkin.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"

namespace phone {

using platform::Event;

PhNumSel::PhNumSel(unsigned showLen, double wid, ListItemClass itemClass, ui::VlNumSel::MaskMaker createMask)
    : showLen(showLen), wid(wid),
      itemClass(itemClass ? std::move(itemClass) : listItemClass<DateItemLibSkin>()),
      createMask(std::move(createMask))
{
}

PhNumSel::~PhNumSel() = default;

void PhNumSel::init()
{
    ComponentsBase::init();
    // Makes one row just to read its height: 3 rows of 40 put the lower button at 120.
    m_btnOffset = showLen * itemClass()->displayObject().height();
    _selector = platform::make<ui::VlNumSel>(itemClass, int(showLen), wid, kLimitTime, kTweenTime);
    _selector->createMask = createMask;
    _selector->addEventListener(Event::CHANGE, this, &PhNumSel::onChange);
    addChild(_selector);
}

void PhNumSel::setBtnSkinName(const QString&)
{
    // The buttons are made once; a second call would otherwise stack another set over them.
    if (btns)
        return;
    const auto made = requireSprite(BTN_SKIN);
    // The caller writes the wheel's unit into "txt".
    for (const char* part : {"prevBtn", "nextBtn", "txt"}) {
        if (!made->getChildByName(QString::fromLatin1(part)))
            throw platform::Error(
                QStringLiteral("%1: the skin has no part \"%2\"").arg(BTN_SKIN, QString::fromLatin1(part)));
    }
    // Stored only after the parts were checked, so a throw leaves btns null and a later call can
    // try again.
    btns = made;
    const auto prevBtn = btns->getChildByName(QStringLiteral("prevBtn"));
    const auto nextBtn = btns->getChildByName(QStringLiteral("nextBtn"));
    prevBtn->addEventListener(Event::CLICK, this, &PhNumSel::onPrev);
    nextBtn->addEventListener(Event::CLICK, this, &PhNumSel::onNext);
    nextBtn->setY(m_btnOffset);
    addChild(btns);
}

void PhNumSel::onChange(Event&)
{
    callSel();
}

void PhNumSel::onPrev(Event&)
{
    _selector->prevItem();
}

void PhNumSel::onNext(Event&)
{
    _selector->nextItem();
}

} // namespace phone
