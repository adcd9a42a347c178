#pragma once

#include "platform/display/Container.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform {

struct FrameLabel
{
    QString name;
    int frame = 0;

    bool operator==(const FrameLabel&) const = default;
};

// The runtime's movie clip: a container with numbered frames from 1, each a list of the objects shown
// on it, bottom first. Objects shared by consecutive frames stay on (no new events); children added by
// code stay above the frame's objects. Starts stopped on frame 1; while playing it advances one frame
// per stage frame, after the enter-frame broadcast, looping at the end. Unknown labels throw
// platform::Error; frame numbers are clamped to 1..totalFrames.
class FrameClip : public Container
{
public:
    FrameClip();
    ~FrameClip() override;

    DisplayKind kind() const override { return DisplayKind::FrameClip; }
    void accept(DisplayVisitor& visitor) override;

    // Appends a frame and returns its number; the first frame shows as soon as it exists.
    int addFrame(std::vector<std::shared_ptr<DisplayObject>> objects, const QString& label = {});

    int currentFrame() const { return m_current; }
    int totalFrames() const { return int(m_frames.size()); }
    // The label of the current frame or of the nearest labelled frame before it; empty if none.
    QString currentLabel() const;
    std::vector<FrameLabel> currentLabels() const;
    bool isPlaying() const { return m_playing; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(const QString& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const QString& label);
    // Move one frame and stop; no wrap.
    void nextFrame();
    void prevFrame();

private:
    friend class Stage;
    // Each playing clip, on a stage or not, moves one frame.
    static void advancePlaying();
    static bool anyPlaying();

    struct Frame
    {
        QString label;
        std::vector<std::shared_ptr<DisplayObject>> objects;
    };

    int frameOf(const QString& label) const;
    void showFrame(int frame);

    std::vector<Frame> m_frames;
    // The frame's objects now shown.
    std::vector<std::shared_ptr<DisplayObject>> m_shown;
    int m_current = 0;
    bool m_playing = false;
};

} // namespace platform
