/*
 * Starts a program whose life does not depend on any window, and reports its exit code to a
 * callback. A crash is passed to the callback as -1. Start-up is awaited before returning, so a
 * missing or forbidden program is reported at once. Once the program has started, the process
 * object deletes itself when it finishes.
 */
#include "launcher.h"

#include "launchtexts.h"

#include <QProcess>

namespace Platform {

LaunchResult DesktopLauncher::startWatched(const QString &program, const QStringList &arguments,
                                           const QString &workingDir, const EnvironmentAdditions &environment,
                                           std::function<void(int exitCode)> finished)
{
    // The process lives on its own until it ends; it is not parented, so a
    // window closing meanwhile does not kill the program it started.
    auto *process = new QProcess;
    process->setWorkingDirectory(workingDir);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    if (!environment.isEmpty()) {
        // The additions overlay the full system environment, because setting only them would drop
        // PATH and every other inherited variable. A name given again replaces its inherited
        // value.
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : environment)
            variables.insert(name, value);
        process->setProcessEnvironment(variables);
    }
    process->start(program, arguments);
    // Blocks for up to Qt's default timeout, and the error decides which message is shown.
    if (!process->waitForStarted()) {
        const bool timedOut = process->error() == QProcess::Timedout;
        delete process;
        return {false, LaunchTexts::notStarted(program, timedOut ? LaunchTexts::StartTimedOut
                                                                 : LaunchTexts::MissingOrNotAllowed)};
    }
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished = std::move(finished)](int exitCode, QProcess::ExitStatus status) {
                         // deleteLater rather than delete, because the signal is still being
                         // emitted by this process object.
                         process->deleteLater();
                         if (finished)
                             finished(status == QProcess::NormalExit ? exitCode : -1);
                     });
    return {true, {}};
}

} // namespace Platform
