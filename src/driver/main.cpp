/*
 * Builds the app's stage without a window, lets its start-up loads finish and then runs a script
 * of actions against it. The arguments are parsed by Qt first and then handed whole to the folder
 * and server settings, so these are in force before the stage is built. The script's output goes
 * to standard output and errors go to standard error. The exit code is 0 on success, 1 when the
 * start-up or the script fails, and 2 when the script cannot be opened.
 */
#include "app/data/NetPath.h"
#include "driver/AppStage.h"
#include "platform/io/Folders.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/testing/ScriptRunner.h"
#include "platform/web/WebEngineSetup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

// Real milliseconds: far more than the start-up's files take on a busy machine.
constexpr int kStartupBound = 30000;

} // namespace

// Runs the app without a window, driven by a script of input actions (README: Testing).
int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this has to come first.
    // It replaces a value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // WebEngine's set-up likewise belongs before the application object exists.
    platform::WebEngineSetup::prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brisloom"));
    QApplication::setApplicationVersion(QStringLiteral(BRISLOOM_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs brisloom headless from a script of actions."));
    parser.addHelpOption();
    const QCommandLineOption script(QStringLiteral("script"),
                                    QStringLiteral("The script (default: standard input)."),
                                    QStringLiteral("file"));
    // Folders::applyArguments and NetPath::applyArguments read these; they are declared so that the
    // parser accepts them.
    const QCommandLineOption installDir(QStringLiteral("install-dir"), QStringLiteral("The app folder."),
                                        QStringLiteral("dir"));
    const QCommandLineOption documentsDir(QStringLiteral("documents-dir"),
                                          QStringLiteral("The documents folder."), QStringLiteral("dir"));
    const QCommandLineOption storageDir(QStringLiteral("storage-dir"),
                                        QStringLiteral("The private storage folder."), QStringLiteral("dir"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("The server host."),
                                    QStringLiteral("host"));
    const QCommandLineOption updateServer(QStringLiteral("update-server"),
                                          QStringLiteral("The update server host."), QStringLiteral("host"));
    parser.addOptions({script, installDir, documentsDir, storageDir, server, updateServer});
    // Ends the program itself after --help or on an unknown option, so the code below sees
    // accepted arguments only.
    parser.process(app);
    platform::Folders::applyArguments(QApplication::arguments());
    app::NetPath::applyArguments(QApplication::arguments());

    // Declared at this level because the text stream below reads from it until the script ends.
    // The name "-" stands for standard input in the messages.
    QFile input;
    QString scriptName = QStringLiteral("-");
    bool opened = false;
    if (parser.isSet(script)) {
        scriptName = parser.value(script);
        input.setFileName(scriptName);
        opened = input.open(QIODevice::ReadOnly);
    } else {
        opened = input.open(stdin, QIODevice::ReadOnly);
    }
    if (!opened) {
        std::fprintf(stderr, "brisloom-driver: cannot read %s\n", qPrintable(scriptName));
        return 2;
    }

    // The settings applied above must already be in place here, since building the stage starts
    // the app's loads.
    platform::HeadlessStage headless(driver::makeAppStage());
    // The start-up reads a few local files: a script starts once they are in, every time alike.
    if (const auto pending = headless.settle(kStartupBound)) {
        std::fprintf(stderr, "brisloom-driver: the start-up: %s\n", qPrintable(*pending));
        return 1;
    }
    QTextStream lines(&input);
    QTextStream output(stdout);
    platform::ScriptRunner runner(headless, output);
    if (const auto error = runner.run(lines)) {
        output.flush();
        std::fprintf(stderr, "brisloom-driver: %s:%d: %s\n", qPrintable(scriptName), error->line,
                     qPrintable(error->message));
        return 1;
    }
    return 0;
}
