/*
 * Switches a button's faces and label format with the pointer and reports a click on release.
 * Being enabled is not a stored flag but the presence of the press listener, which setEnabled and
 * leaving the stage add or remove. Hover and press each start listening for the event that ends
 * them, so an exit or a release counts only after its beginning. Label and size changes both lead
 * to a delayed centring that measures the normal face.
 */
#include "component/universal/button/BtnAdjustable.h"

#include "_public/_utils/strUtil.h"
#include "platform/core/DelayedCall.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace component {

using platform::Event;
using platform::MouseEvent;
using platform::TextFormat;

namespace {

TextFormat labelFormat(quint32 color)
{
    TextFormat format;
    format.size = 20;
    format.color = color;
    return format;
}

constexpr double CENTRE_DELAY_MS = 20;

} // namespace

// The over state has no format and the disabled one has no entry, so both keep the label's current
// look.
BtnAdjustable::BtnAdjustable(const QString& voSkin)
    : ComponentsBase(voSkin.isEmpty() ? DEFAULT_SKIN : voSkin),
      _textFormat(TextFormats{labelFormat(0xFFFFFF), std::nullopt, labelFormat(0xFFFFCC)})
{
}

BtnAdjustable::~BtnAdjustable() = default;

void BtnAdjustable::init()
{
    ComponentsBase::init();
    for (std::size_t i = 0; i < faces.size(); ++i)
        faces[i] = getSprite(FACE_NAMES[i]);
    if (!faces[Normal]) {
        onlyBtn = true;
        // The skin stands in as the normal face so that sizing and centring have something to work
        // on.
        faces[Normal] = skin;
    }
    labelTxt = pub::strUtil::createText(true);
    addChild(labelTxt);
    if (_textFormat[Normal])
        labelTxt->setDefaultTextFormat(*_textFormat[Normal]);
    setMouseChildren(false);
    // Comes last because it shows the normal face, which uses both the faces and the label made
    // above.
    setEnabled(true);
}

QString BtnAdjustable::label() const
{
    return labelTxt->text();
}

void BtnAdjustable::setLabel(const QString& value)
{
    labelTxt->setText(value);
    if (!_textFormat.empty() && _textFormat[Normal])
        labelTxt->setTextFormat(*_textFormat[Normal]);
    centreLabelLater();
}

void BtnAdjustable::setTextFormat(std::optional<TextFormats> value)
{
    if (value)
        _textFormat = std::move(*value);
    showState(Normal);
}

bool BtnAdjustable::enabled() const
{
    return hasEventListener(Event::MOUSE_DOWN);
}

void BtnAdjustable::setEnabled(bool value)
{
    setButtonMode(value);
    if (value) {
        // Without an over face the hover is not followed, since switching to that state would
        // leave no face visible.
        if (faces[Over])
            addEventListener(Event::MOUSE_OVER, this, &BtnAdjustable::onOver);
        addEventListener(Event::MOUSE_DOWN, this, &BtnAdjustable::onPress);
        showState(Normal);
    } else {
        stopWatching();
        showState(Disabled);
    }
}

void BtnAdjustable::setSize(unsigned wid, unsigned hei)
{
    for (const auto& face : faces) {
        if (!face)
            continue;
        face->setWidth(wid);
        face->setHeight(hei);
    }
    centreLabelLater();
}

void BtnAdjustable::removeStage(Event& e)
{
    ComponentsBase::removeStage(e);
    stopWatching();
}

void BtnAdjustable::stopWatching()
{
    removeEventListener(Event::MOUSE_OVER, this, &BtnAdjustable::onOver);
    removeEventListener(Event::MOUSE_OUT, this, &BtnAdjustable::onOut);
    removeEventListener(Event::MOUSE_DOWN, this, &BtnAdjustable::onPress);
}

void BtnAdjustable::showState(int state)
{
    // Here the one face is the skin, so hiding it for another state would hide the button's
    // graphics.
    if (onlyBtn)
        return;
    for (int i = 0; i < int(faces.size()); ++i) {
        const auto& face = faces[std::size_t(i)];
        if (!face)
            continue;
        face->setVisible(i == state);
        // The array can be shorter than the faces, so the index is checked first; with three
        // formats, state 3 changes the face but not the text.
        if (i == state && std::size_t(i) < _textFormat.size() && _textFormat[std::size_t(i)])
            labelTxt->setTextFormat(*_textFormat[std::size_t(i)]);
    }
}

void BtnAdjustable::centreLabelLater()
{
    // Several changes within 20 ms each schedule a run; every run measures afresh, so repeats
    // settle on the same place.
    platform::callLater(CENTRE_DELAY_MS, platform::Callback(this, &BtnAdjustable::centreLabel));
}

void BtnAdjustable::centreLabel()
{
    // Taken when it runs; the face's own place inside the skin is not added.
    const platform::Container& face = *faces[Normal];
    // A face 100 wide with a label 40 wide puts the label at x 30; a wider label gets a negative
    // x.
    labelTxt->setX((face.width() - labelTxt->width()) / 2);
    labelTxt->setY((face.height() - labelTxt->height()) / 2);
}

void BtnAdjustable::onOver(MouseEvent&)
{
    showState(Over);
    addEventListener(Event::MOUSE_OUT, this, &BtnAdjustable::onOut);
}

void BtnAdjustable::onOut(MouseEvent&)
{
    removeEventListener(Event::MOUSE_OUT, this, &BtnAdjustable::onOut);
    showState(Normal);
}

void BtnAdjustable::onPress(MouseEvent&)
{
    showState(Down);
    // The release counts wherever it happens.
    if (platform::Stage* onStage = stage())
        m_press = onStage->capturePointer(*this,
                                          {.lifted = [this](const platform::PointerTrack&) { onRelease(); }});
    // While pressed, leaving the button no longer switches to the normal face; the down face stays
    // until the release.
    removeEventListener(Event::MOUSE_OUT, this, &BtnAdjustable::onOut);
}

void BtnAdjustable::onRelease()
{
    // A callback may drop the last owner of the button.
    const auto keep = shared_from_this();
    // The face is reset before the callbacks, so one that disables the button leaves the disabled
    // face showing.
    showState(Normal);
    callClick(*this);
    callClickPure();
}

} // namespace component
