#pragma once

#include "calendar/graphics/NoteBase.h"

#include <memory>
#include <vector>

namespace platform {
class MouseEvent;
}

namespace calendar {

// The drawn bar of one note, or the ".." more marker of a day cell: a rounded fill in the note's
// colour under its title and a gloss. A tap opens the note (a marker reports its day); hovering fades
// the gloss of every bar of the same note.
class NoteBar : public NoteBase
{
public:
    enum class Size { Normal, Big };

    static constexpr double FADE_TIME = 0.5;
    static constexpr quint32 GLOSS = 0xFFFFFF;
    // On light bars a white gloss would wash the dark title out.
    static constexpr quint32 LIGHT_GLOSS = 0xBBBBBB;

    // The bar height of a size: the style's default height scaled to the screen; never 0, so that
    // stacking by it always moves on.
    static double defaultHeight(Size size);

    void startOver();
    void startOut();
    const std::shared_ptr<platform::Shape>& gloss() const { return m_gloss; }

protected:
    void initShape() override;
    void draw() override;
    // It also stops hearing the pointer and taps, and clears its drawing.
    void leaveStage() override;

private:
    // Whether the pointer and the hand cursor react: not on a locked note while passwords are off.
    bool hovers() const;
    // The bars whose gloss a hover fades: the marker itself, or every bar of the note under the parent.
    std::vector<std::shared_ptr<NoteBar>> group();
    void onClick(platform::MouseEvent& event);
    void onRollOver(platform::MouseEvent& event);
    void onRollOut(platform::MouseEvent& event);

    std::shared_ptr<platform::Shape> m_gloss;
};

} // namespace calendar
