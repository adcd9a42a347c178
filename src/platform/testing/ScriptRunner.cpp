/*
 * Turns script lines into calls on a headless stage. run counts the lines, passes each to runLine
 * and stops at the first error. runLine splits off the action word, handles actions with text, a
 * path or an optional argument itself, and looks the others up in the table of numericActions,
 * where number checks each value before the action runs. Effects build up in the stage from line
 * to line, so their order matters: a press lasts until a later release.
 */
#include "platform/testing/ScriptRunner.h"

#include "platform/display/DisplayObject.h"
#include "platform/testing/HeadlessStage.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Decides which values number accepts; a coordinate may be negative, the other two may not.
enum class Argument { Coordinate, Duration, Count };

// An action followed by numbers only, or by nothing.
struct NumericAction
{
    const char* name;
    // Its length is also the number of words the action demands, so run may index exactly that
    // many values. Change the two together: swipe lists five kinds and reads a[0] to a[4].
    std::vector<Argument> arguments;
    std::function<void(HeadlessStage&, const std::vector<double>&)> run;
};

const std::vector<NumericAction>& numericActions()
{
    using A = Argument;
    static const std::vector<NumericAction> actions = {
        {"tap", {A::Coordinate, A::Coordinate}, [](HeadlessStage& s, const auto& a) { s.tap(a[0], a[1]); }},
        {"press",
         {A::Coordinate, A::Coordinate},
         [](HeadlessStage& s, const auto& a) { s.press(a[0], a[1]); }},
        {"move", {A::Coordinate, A::Coordinate}, [](HeadlessStage& s, const auto& a) { s.move(a[0], a[1]); }},
        {"release",
         {A::Coordinate, A::Coordinate},
         [](HeadlessStage& s, const auto& a) { s.release(a[0], a[1]); }},
        {"longpress",
         {A::Coordinate, A::Coordinate, A::Duration},
         [](HeadlessStage& s, const auto& a) { s.longPress(a[0], a[1], a[2]); }},
        {"swipe",
         {A::Coordinate, A::Coordinate, A::Coordinate, A::Coordinate, A::Duration},
         [](HeadlessStage& s, const auto& a) { s.swipe(QPointF(a[0], a[1]), QPointF(a[2], a[3]), a[4]); }},
        {"advance", {A::Duration}, [](HeadlessStage& s, const auto& a) { s.advance(a[0]); }},
        {"frames", {A::Count}, [](HeadlessStage& s, const auto& a) { s.frames(int(a[0])); }},
        {"back", {}, [](HeadlessStage& s, const auto&) { s.backKey(); }},
    };
    return actions;
}

// Tells "tap 10 20" from a tap by path. "0/2" is no number and so is a path, but a lone "0" counts
// as a number.
bool numeric(const QString& word)
{
    bool ok = false;
    word.toDouble(&ok);
    return ok;
}

std::optional<double> number(const QString& word, Argument kind)
{
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    switch (kind) {
    case Argument::Coordinate:
        return value;
    case Argument::Duration:
        return value >= 0 ? std::optional(value) : std::nullopt;
    // "1e3" passes as 1000, while "3.5" and "-1" are refused. The upper limit keeps the callers'
    // conversion to int exact.
    case Argument::Count:
        // Whole, and within an int.
        return value >= 0 && value == std::floor(value) && value <= 1e6 ? std::optional(value) : std::nullopt;
    }
    return std::nullopt;
}

const QRegularExpression& space()
{
    static const QRegularExpression pattern(QStringLiteral("\\s+"));
    return pattern;
}

} // namespace

ScriptRunner::ScriptRunner(HeadlessStage& stage, QTextStream& output, const QDir& baseFolder)
    : m_stage(stage), m_output(output), m_baseFolder(baseFolder)
{
}

std::optional<ScriptError> ScriptRunner::run(QTextStream& script)
{
    int lineNumber = 0;
    QString line;
    while (script.readLineInto(&line)) {
        ++lineNumber;
        if (auto error = runLine(line, lineNumber))
            return error;
    }
    // What the last lines started is part of the run.
    if (const auto pending = m_stage.settle())
        return ScriptError{lineNumber, QStringLiteral("at the end, ") + *pending};
    return std::nullopt;
}

std::optional<ScriptError> ScriptRunner::runLine(const QString& line, int lineNumber)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    // The trimmed line starts with a non-space, so the action is never empty. For "type a  b" the
    // action is "type", the rest "a  b" with both spaces, and the words "a" and "b".
    const qsizetype split = trimmed.indexOf(space());
    const QString action = split < 0 ? trimmed : trimmed.left(split);
    // The rest of the line, inner spaces kept: text to type, a file name, a path.
    const QString rest = split < 0 ? QString() : trimmed.mid(split).trimmed();
    // Skipping empty parts makes an empty rest give no words at all, which is what an action
    // without arguments needs.
    const QStringList words = rest.split(space(), Qt::SkipEmptyParts);
    const auto fail = [lineNumber](const QString& message) { return ScriptError{lineNumber, message}; };

    if (action == QLatin1String("type")) {
        if (rest.isEmpty())
            return fail(QStringLiteral("type needs the text to type"));
        m_stage.typeText(rest);
        return std::nullopt;
    }
    if (action == QLatin1String("screenshot")) {
        if (rest.isEmpty())
            return fail(QStringLiteral("screenshot needs a file name"));
        if (const auto pending = m_stage.settle())
            return fail(*pending);
        // An absolute name passes through unchanged. The result is absolute either way, so the
        // stage's own artifacts folder does not come into play.
        const QString path = m_baseFolder.absoluteFilePath(rest);
        if (!m_stage.screenshot(path))
            return fail(QStringLiteral("cannot write the screenshot %1").arg(path));
        return std::nullopt;
    }
    if (action == QLatin1String("dump")) {
        if (!rest.isEmpty() && rest != QLatin1String("classes"))
            return fail(QStringLiteral("dump takes nothing or \"classes\", not \"%1\"").arg(rest));
        if (const auto pending = m_stage.settle())
            return fail(*pending);
        // Flushed at once, so the dump is out before later lines run or fail.
        m_output << m_stage.dumpTree(rest.isEmpty() ? DumpClasses::Hidden : DumpClasses::Shown) << Qt::flush;
        return std::nullopt;
    }
    if (action == QLatin1String("settle")) {
        if (words.size() > 1)
            return fail(QStringLiteral("settle takes 0 or 1 numbers, not %1").arg(words.size()));
        // Starts out filled, so it can be empty below only after a word failed to parse; words[0]
        // therefore exists in the error message.
        std::optional<double> bound = HeadlessStage::kSettleBound;
        if (!words.isEmpty())
            bound = number(words[0], Argument::Count);
        if (!bound)
            return fail(QStringLiteral("bad number \"%1\" for settle").arg(words[0]));
        if (const auto pending = m_stage.settle(int(*bound)))
            return fail(*pending);
        return std::nullopt;
    }
    // A tap by the path the dump prints, at the object's centre: the script outlives layout changes.
    if (action == QLatin1String("tap") && !words.isEmpty() && !numeric(words[0])) {
        // Takes the whole rest, not the first word, because object names may contain spaces. A
        // bare "tap" does not come here but gets the table's message about the count of numbers.
        const auto target = DisplayPath::resolve(m_stage.stage(), rest);
        if (!target)
            return fail(QStringLiteral("nothing at \"%1\"").arg(rest));
        // Only the point is passed on, not the target, so the tap goes through ordinary pointer
        // input at that spot.
        const QPointF centre = target->getBounds(nullptr).center();
        m_stage.tap(centre.x(), centre.y());
        return std::nullopt;
    }
    for (const NumericAction& candidate : numericActions()) {
        if (action != QLatin1String(candidate.name))
            continue;
        // Signed, to compare with the size of a QStringList. "tap 10" fails with "tap takes 2
        // numbers, not 1".
        const auto arity = qsizetype(candidate.arguments.size());
        if (words.size() != arity)
            return fail(
                QStringLiteral("%1 takes %2 numbers, not %3").arg(action).arg(arity).arg(words.size()));
        // All values are parsed before the action runs, so a bad last number leaves the stage
        // untouched by this line.
        std::vector<double> values;
        for (qsizetype i = 0; i < arity; ++i) {
            const std::optional<double> value = number(words[i], candidate.arguments[size_t(i)]);
            if (!value)
                return fail(QStringLiteral("bad number \"%1\" for %2").arg(words[i], action));
            values.push_back(*value);
        }
        candidate.run(m_stage, values);
        return std::nullopt;
    }
    // Reached when no name matched; the comparison is case-sensitive, so "Tap" ends here.
    return fail(QStringLiteral("unknown action \"%1\"").arg(action));
}

} // namespace platform
