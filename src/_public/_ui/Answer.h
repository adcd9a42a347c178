#pragma once

#include <QString>

namespace pub {

// How a question to the user ended, as the one who asked it hears it, once: a button chosen, the
// question closed without a choice, or a later question shown in its place.
struct Answer
{
    enum class End { Chosen, Closed, Replaced };

    End end = End::Closed;
    // The id of the button chosen; empty unless one was.
    QString button;

    static Answer chosen(const QString& id) { return {End::Chosen, id}; }
    static Answer closed() { return {End::Closed, {}}; }
    static Answer replaced() { return {End::Replaced, {}}; }
    // Whether the button of that id was chosen.
    bool chose(const QString& id) const { return end == End::Chosen && button == id; }
};

} // namespace pub
