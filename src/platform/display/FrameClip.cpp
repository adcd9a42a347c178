/*
 * Plays a sequence of frames by making the clip's children match the object list of the current
 * frame. Frames are numbered from 1, and 0 means none is shown yet. play() enters the clip in a
 * process-wide weak list, advancePlaying() steps the clips on it, and the navigation methods all
 * end in showFrame(). stop() only clears the flag; the entry stays until livePlaying() next prunes
 * the list.
 */
#include "platform/display/FrameClip.h"

#include "platform/core/Error.h"
#include "platform/display/DisplayVisitor.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

namespace {

// Clips that were told to play, held weakly; stopped and gone ones drop out at the next look.
std::vector<std::weak_ptr<FrameClip>>& playingClips()
{
    // Never deleted, so the list remains usable while other static objects are being destroyed.
    static auto* const clips = new std::vector<std::weak_ptr<FrameClip>>;
    return *clips;
}

// Prunes the shared list and returns strong references in listing order, so callers can loop over
// clips that stop, vanish or start playing meanwhile.
std::vector<std::shared_ptr<FrameClip>> livePlaying()
{
    auto& clips = playingClips();
    std::vector<std::shared_ptr<FrameClip>> live;
    clips.erase(std::remove_if(clips.begin(), clips.end(),
                               [&](const std::weak_ptr<FrameClip>& weak) {
                                   std::shared_ptr<FrameClip> clip = weak.lock();
                                   if (!clip || !clip->isPlaying())
                                       return true;
                                   live.push_back(std::move(clip));
                                   return false;
                               }),
                clips.end());
    return live;
}

} // namespace

FrameClip::FrameClip() = default;

FrameClip::~FrameClip() = default;

void FrameClip::accept(DisplayVisitor& visitor)
{
    visitor.visit(*this);
}

int FrameClip::addFrame(std::vector<std::shared_ptr<DisplayObject>> objects, const QString& label)
{
    m_frames.push_back(Frame{label, std::move(objects)});
    // The first frame added is shown at once; later ones wait to be reached.
    if (m_current == 0)
        showFrame(1);
    return totalFrames();
}

QString FrameClip::currentLabel() const
{
    // A label holds until the next labelled frame: with "a" on frame 1 and none on frame 2, frame
    // 2 still reports "a".
    for (int frame = m_current; frame >= 1; --frame) {
        const QString& label = m_frames[std::size_t(frame - 1)].label;
        if (!label.isEmpty())
            return label;
    }
    return {};
}

std::vector<FrameLabel> FrameClip::currentLabels() const
{
    std::vector<FrameLabel> labels;
    for (int frame = 1; frame <= totalFrames(); ++frame) {
        const QString& label = m_frames[std::size_t(frame - 1)].label;
        if (!label.isEmpty())
            labels.push_back(FrameLabel{label, frame});
    }
    return labels;
}

// When several frames carry the same label, the lowest number wins.
int FrameClip::frameOf(const QString& label) const
{
    for (int frame = 1; frame <= totalFrames(); ++frame) {
        if (m_frames[std::size_t(frame - 1)].label == label)
            return frame;
    }
    throw Error(QStringLiteral("Frame label %1 not found in %2").arg(label, name()));
}

void FrameClip::play()
{
    if (m_playing)
        return;
    m_playing = true;
    auto& clips = playingClips();
    const std::weak_ptr<FrameClip> self = std::static_pointer_cast<FrameClip>(shared_from_this());
    // A clip stopped and restarted before the next pruning is still listed, and a second entry
    // would advance it two frames per step. Neither pointer ordering before the other means both
    // share one owner.
    const bool listed = std::any_of(clips.begin(), clips.end(), [&](const std::weak_ptr<FrameClip>& weak) {
        return !weak.owner_before(self) && !self.owner_before(weak);
    });
    if (!listed)
        clips.push_back(self);
    Stage::wakeAll();
}

void FrameClip::stop()
{
    m_playing = false;
}

void FrameClip::gotoAndStop(int frame)
{
    stop();
    showFrame(frame);
}

void FrameClip::gotoAndStop(const QString& label)
{
    // An unknown label throws here, before the clip is stopped or moved.
    gotoAndStop(frameOf(label));
}

void FrameClip::gotoAndPlay(int frame)
{
    showFrame(frame);
    play();
}

void FrameClip::gotoAndPlay(const QString& label)
{
    gotoAndPlay(frameOf(label));
}

void FrameClip::nextFrame()
{
    // On the last frame the clamp in showFrame() leaves the picture as it is, but the clip still
    // stops.
    gotoAndStop(m_current + 1);
}

void FrameClip::prevFrame()
{
    gotoAndStop(m_current - 1);
}

void FrameClip::showFrame(int frame)
{
    if (m_frames.empty())
        return;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == m_current)
        return;
    m_current = frame;
    // Working on copies, with m_shown already updated, keeps both loops steady if the clip's own
    // lists change while children are moved.
    const std::vector<std::shared_ptr<DisplayObject>> next = m_frames[std::size_t(frame - 1)].objects;
    const std::vector<std::shared_ptr<DisplayObject>> leaving = m_shown;
    m_shown = next;
    for (const auto& object : leaving) {
        // Objects in both frames stay children throughout, and those since moved to another parent
        // are left alone. Going from {a, b} to {b, c} with an extra child x removes a, keeps b at
        // 0 and inserts c at 1, leaving x on top.
        if (std::find(next.begin(), next.end(), object) == next.end() && object->parent() == this)
            removeChild(*object);
    }
    // The frame's objects at the bottom, in order.
    for (std::size_t i = 0; i < next.size(); ++i) {
        // Insertion may use the slot just past the end, while moving an existing child may go no
        // further than numChildren() - 1.
        const int index = std::min(int(i), numChildren());
        if (next[i]->parent() == this)
            setChildIndex(*next[i], std::min(index, numChildren() - 1));
        else
            addChildAt(next[i], index);
    }
    markDirty(DirtyFlag::Content);
}

void FrameClip::advancePlaying()
{
    for (const auto& clip : livePlaying()) {
        // Checked again because showing an earlier clip's frame may have stopped this one. After
        // the last frame play wraps to 1, so three frames run 1, 2, 3, 1.
        if (clip->isPlaying() && clip->totalFrames() > 1)
            clip->showFrame(clip->m_current < clip->totalFrames() ? clip->m_current + 1 : 1);
    }
}

bool FrameClip::anyPlaying()
{
    const auto live = livePlaying();
    // Clips with a single frame do not count, as advancePlaying() has nothing to step in them.
    return std::any_of(live.begin(), live.end(), [](const auto& clip) { return clip->totalFrames() > 1; });
}

} // namespace platform
