#pragma once

#include <QDir>
#include <QString>

#include <optional>

class QTextStream;

namespace platform {

class HeadlessStage;

struct ScriptError
{
    int line = 0;
    QString message;
};

// Runs a script of input and inspection actions against a headless stage, one action per line:
//   tap X Y | tap PATH | press X Y | move X Y | release X Y | longpress X Y MS | swipe X1 Y1 X2 Y2 MS
//   type TEXT | back | advance MS | frames N | settle [MS] | dump [classes] | screenshot FILE
// Blank lines and lines starting with "#" are skipped. A tap by path hits the centre of the object at
// a path as the dump prints it. Dumps go to the output; a relative screenshot path is taken from the
// base folder. settle waits for the real I/O under way (10 s by default); dump, screenshot and the end
// of the script do so first, advance and frames never. The first bad line, or a settle past its
// bound, stops the run.
class ScriptRunner
{
public:
    ScriptRunner(HeadlessStage& stage, QTextStream& output, const QDir& baseFolder = QDir::current());

    std::optional<ScriptError> run(QTextStream& script);
    // One line; lineNumber is for the error only.
    std::optional<ScriptError> runLine(const QString& line, int lineNumber);

private:
    HeadlessStage& m_stage;
    QTextStream& m_output;
    QDir m_baseFolder;
};

} // namespace platform
