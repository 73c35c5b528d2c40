/*
 * Launches the sound server on the first call and keeps the outcome, so later calls return the
 * same text, a failure included, without a new attempt. launch() and stopServer() share the
 * process through g_server, and Qt runs stopServer() when the application object is destroyed.
 */
#include "SoundServer.h"

#include "EventWait.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>

namespace {

QProcess* g_server = nullptr;

void stopServer() {
    if (!g_server)
        return;
    g_server->terminate();
    if (!g_server->waitForFinished(2000))
        g_server->kill();
    g_server->waitForFinished(1000);
    delete g_server;
    g_server = nullptr;
}

std::string launch() {
    const QString program = QStandardPaths::findExecutable("pulseaudio");
    if (program.isEmpty())
        return "no sound server (pulseaudio) is installed";
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return "XDG_RUNTIME_DIR is not set";
    const QString socketPath = runtime + "/pulse/native";
    // An existing socket counts as a running server; g_server then stays null and stopServer()
    // leaves that server alone.
    if (QFileInfo::exists(socketPath))
        return {};
    g_server = new QProcess;
    g_server->setProgram(program);
    g_server->setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                            "--log-target=stderr", "--log-level=error", "-L", "module-null-sink",
                            "-L", "module-native-protocol-unix"});
    // The server ends with the test process, however that ends.
    g_server->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    g_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    g_server->start();
    // Registered before the start is checked, so the process object is also deleted after a failed
    // start.
    qAddPostRoutine(stopServer);
    if (!g_server->waitForStarted(3000))
        return "the sound server did not start";
    // A started process may not accept clients yet; its socket file shows that it does.
    if (!runEventsUntil([&] { return QFileInfo::exists(socketPath); }, 5000))
        return "the sound server did not open its socket";
    return {};
}

} // namespace

std::string startSoundServer() {
    static const std::string result = launch();
    return result;
}
