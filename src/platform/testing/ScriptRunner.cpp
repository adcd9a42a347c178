#include "platform/testing/ScriptRunner.h"

#include "platform/testing/HeadlessStage.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <vector>

namespace platform {

namespace {

enum class Argument { Coordinate, Duration, Count };

// An action followed by numbers only, or by nothing.
struct NumericAction
{
    const char* name;
    std::vector<Argument> arguments;
    std::function<void(HeadlessStage&, QTextStream&, const std::vector<double>&)> run;
};

const std::vector<NumericAction>& numericActions()
{
    using A = Argument;
    static const std::vector<NumericAction> actions = {
        {"tap",
         {A::Coordinate, A::Coordinate},
         [](HeadlessStage& s, QTextStream&, const auto& a) { s.tap(a[0], a[1]); }},
        {"press",
         {A::Coordinate, A::Coordinate},
         [](HeadlessStage& s, QTextStream&, const auto& a) { s.press(a[0], a[1]); }},
        {"move",
         {A::Coordinate, A::Coordinate},
         [](HeadlessStage& s, QTextStream&, const auto& a) { s.move(a[0], a[1]); }},
        {"release",
         {A::Coordinate, A::Coordinate},
         [](HeadlessStage& s, QTextStream&, const auto& a) { s.release(a[0], a[1]); }},
        {"longpress",
         {A::Coordinate, A::Coordinate, A::Duration},
         [](HeadlessStage& s, QTextStream&, const auto& a) { s.longPress(a[0], a[1], a[2]); }},
        {"swipe",
         {A::Coordinate, A::Coordinate, A::Coordinate, A::Coordinate, A::Duration},
         [](HeadlessStage& s, QTextStream&, const auto& a) {
             s.swipe(QPointF(a[0], a[1]), QPointF(a[2], a[3]), a[4]);
         }},
        {"advance", {A::Duration}, [](HeadlessStage& s, QTextStream&, const auto& a) { s.advance(a[0]); }},
        {"frames", {A::Count}, [](HeadlessStage& s, QTextStream&, const auto& a) { s.frames(int(a[0])); }},
        {"back", {}, [](HeadlessStage& s, QTextStream&, const auto&) { s.backKey(); }},
        {"dump",
         {},
         [](HeadlessStage& s, QTextStream& out, const auto&) { out << s.dumpTree() << Qt::flush; }},
    };
    return actions;
}

bool valid(Argument kind, double value)
{
    if (!std::isfinite(value))
        return false;
    switch (kind) {
    case Argument::Coordinate:
        return true;
    case Argument::Duration:
        return value >= 0;
    case Argument::Count:
        // Whole, and within an int.
        return value >= 0 && value == std::floor(value) && value <= 1e6;
    }
    return false;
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
    return std::nullopt;
}

std::optional<ScriptError> ScriptRunner::runLine(const QString& line, int lineNumber)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const qsizetype split = trimmed.indexOf(space);
    const QString action = split < 0 ? trimmed : trimmed.left(split);
    // The rest of the line, inner spaces kept: text to type, a file name.
    const QString rest = split < 0 ? QString() : trimmed.mid(split).trimmed();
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
        const QString path = m_baseFolder.absoluteFilePath(rest);
        if (!m_stage.screenshot(path))
            return fail(QStringLiteral("cannot write the screenshot %1").arg(path));
        return std::nullopt;
    }
    for (const NumericAction& candidate : numericActions()) {
        if (action != QLatin1String(candidate.name))
            continue;
        const QStringList words = rest.split(space, Qt::SkipEmptyParts);
        const auto arity = qsizetype(candidate.arguments.size());
        if (words.size() != arity)
            return fail(
                QStringLiteral("%1 takes %2 numbers, not %3").arg(action).arg(arity).arg(words.size()));
        std::vector<double> values;
        for (qsizetype i = 0; i < arity; ++i) {
            bool ok = false;
            const double value = words[i].toDouble(&ok);
            if (!ok || !valid(candidate.arguments[size_t(i)], value))
                return fail(QStringLiteral("bad number \"%1\" for %2").arg(words[i], action));
            values.push_back(value);
        }
        candidate.run(m_stage, m_output, values);
        return std::nullopt;
    }
    return fail(QStringLiteral("unknown action \"%1\"").arg(action));
}

} // namespace platform
