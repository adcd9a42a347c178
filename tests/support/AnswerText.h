#pragma once

#include "_public/_ui/Answer.h"

#include <QString>

// How a question ended, as a test compares it: the chosen button's id, "closed" or "replaced".
inline QString answerText(const pub::Answer& answer)
{
    switch (answer.end) {
    case pub::Answer::End::Chosen:
        return answer.button;
    case pub::Answer::End::Closed:
        return QStringLiteral("closed");
    case pub::Answer::End::Replaced:
        break;
    }
    return QStringLiteral("replaced");
}
