/*
 * Keeps at most one open question of each kind in an optional slot, and a test answers it through
 * the method for that kind. A new question enters its slot before the earlier one's callback hears
 * that it was replaced, and an answer empties the slot before the callback runs. A callback that
 * asks again therefore finds the slot settled, and its new question stays on show.
 */
#include "support/FakeAskUser.h"

#include "_public/_ui/ButtonId.h"
#include "app/AppContext.h"

#include <utility>

using pub::Answer;

namespace {

// The question on show gives way to the new one, which is on show before the earlier hears it.
template <class Question, class... Ended>
void replace(std::optional<Question>& shown, Question asked, Ended&&... ended)
{
    std::optional<Question> earlier = std::exchange(shown, std::move(asked));
    if (earlier && earlier->answer)
        earlier->answer(Answer::replaced(), std::forward<Ended>(ended)...);
}

// The question taken off, then its answer.
template <class Question, class... Rest>
void answer(std::optional<Question>& shown, const Answer& how, Rest&&... rest)
{
    std::optional<Question> asked = std::exchange(shown, std::nullopt);
    if (asked && asked->answer)
        asked->answer(how, std::forward<Rest>(rest)...);
}

} // namespace

FakeAskUser& FakeAskUser::install()
{
    auto fake = std::make_unique<FakeAskUser>();
    FakeAskUser& installed = *fake;
    app::AppContext::instance().setAskUser(std::move(fake));
    return installed;
}

bool FakeAskUser::choose(const QString& id)
{
    if (!shownAlert)
        return false;
    // An alert given no buttons accepts the ENTER id alone. With a button list only the listed ids
    // count, so ENTER is refused unless one of the buttons carries it.
    bool offered = shownAlert->buttons.isEmpty() && id == pub::ButtonId::ENTER;
    for (const auto& [label, buttonId] : shownAlert->buttons)
        offered = offered || buttonId == id;
    if (offered)
        answer(shownAlert, Answer::chosen(id));
    return offered;
}

void FakeAskUser::closeAlert()
{
    answer(shownAlert, Answer::closed());
}

void FakeAskUser::answerPassword(const QString& id)
{
    answer(password, Answer::chosen(id));
}

void FakeAskUser::answerMerge(const Answer& how, const Merge& kept)
{
    answer(merge, how, kept);
}

void FakeAskUser::tip(const QString& text)
{
    tips.append(text);
}

void FakeAskUser::alert(const QString& text, const std::optional<QString>& title, const Buttons& buttons,
                        OnAnswer onAnswer)
{
    replace(shownAlert, Alert{text, title, buttons, std::move(onAnswer)});
}

void FakeAskUser::askPassword(const QString& expected, OnAnswer onAnswer)
{
    replace(password, Password{expected, std::move(onAnswer)});
}

void FakeAskUser::openMerge(const platform::Value& localObj, const platform::Value& netObj,
                            const QSet<QString>& localDel, OnMerge onMerge)
{
    // The merge callback takes a second argument, so a replaced merge question hears an empty
    // Merge beside the answer.
    replace(merge, MergeQuestion{localObj, netObj, localDel, std::move(onMerge)}, Merge{});
}
