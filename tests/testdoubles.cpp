/*
 * Test doubles for the platform dialog, launcher and volume services. Each constructor installs
 * the object as the current instance, and each destructor sets the instance to null rather than
 * back to the one installed before. The doubles answer from queues and flags a test fills
 * beforehand. They record each call in public lists that the test inspects afterwards.
 */
#include "testdoubles.h"

#include <QTimer>

namespace TestSupport {

RecordingDialogs::RecordingDialogs()
{
    Platform::Dialogs::setInstance(this);
}

RecordingDialogs::~RecordingDialogs()
{
    Platform::Dialogs::setInstance(nullptr);
}

Platform::MessageAnswer RecordingDialogs::message(QWidget *, const QString &text, const QString &caption,
                                                  Platform::MessageButtons buttons, Platform::MessageIcon icon,
                                                  std::optional<Platform::MessageAnswer> defaultAnswer)
{
    // The Enter answer is worked out and recorded for every call, even when the queue or a
    // fallback answers, so a test can check what Enter would have chosen.
    const Platform::MessageAnswer enter = Platform::defaultAnswerOf(buttons, defaultAnswer);
    messages.append({text, caption, buttons, icon, {}, enter});
    // The checks run in a fixed order. A pressed key wins over everything, even an Ok-only box.
    // Next, an Ok-only box answers Ok without using up the queue. Then comes the queue, and last
    // the fallback.
    if (pressedKey == Key::Enter)
        return enter;
    if (pressedKey == Key::Escape)
        return Platform::escapeAnswerOf(buttons);
    if (buttons == Platform::MessageButtons::Ok)
        return Platform::MessageAnswer::Ok;
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With no key and an empty queue, an OkCancel box answers Ok and a box of any other buttons
    // answers No.
    return buttons == Platform::MessageButtons::OkCancel ? Platform::MessageAnswer::Ok : Platform::MessageAnswer::No;
}

void RecordingDialogs::messageWithDetails(QWidget *, const QString &text, const QString &details,
                                          const QString &caption, Platform::MessageIcon icon)
{
    // This is recorded as an Ok box whose Enter answer is Ok, and it takes nothing from the queue
    // of answers.
    messages.append({text, caption, Platform::MessageButtons::Ok, icon, details, Platform::MessageAnswer::Ok});
}

bool RecordingDialogs::chooseFont(QWidget *, QFont &font, QColor &color)
{
    // The count goes up before the cancel check, so cancelled font dialogs are counted too.
    ++fontDialogs;
    if (!fontAnswer)
        return false;
    font = *fontAnswer;
    // An invalid colorAnswer leaves the caller's colour exactly as it was passed in.
    if (colorAnswer.isValid())
        color = colorAnswer;
    return true;
}

void RecordingDialogs::about(QWidget *, const QString &programName, const QString &text)
{
    abouts.append(programName + u'\n' + text);
}

QString RecordingDialogs::openFile(QWidget *, const QString &caption, const QString &, const QString &)
{
    dialogs.append(QStringLiteral("open: ") + caption);
    // Open, save and folder dialogs share one queue of paths, so answers must be queued in the
    // order the code under test asks for them.
    return pathAnswers.isEmpty() ? QString() : pathAnswers.takeFirst();
}

QString RecordingDialogs::saveFile(QWidget *, const QString &caption, const QString &, const QString &)
{
    dialogs.append(QStringLiteral("save: ") + caption);
    return pathAnswers.isEmpty() ? QString() : pathAnswers.takeFirst();
}

QString RecordingDialogs::chooseFolder(QWidget *, const QString &caption, const QString &)
{
    dialogs.append(QStringLiteral("folder: ") + caption);
    return pathAnswers.isEmpty() ? QString() : pathAnswers.takeFirst();
}

bool RecordingDialogs::chooseColor(QWidget *, QColor &color)
{
    dialogs.append(QStringLiteral("colour"));
    if (!colorChoice.isValid())
        return false;
    color = colorChoice;
    return true;
}

bool RecordingDialogs::inputText(QWidget *, const QString &caption, const QString &, QString &value)
{
    dialogs.append(QStringLiteral("text: ") + caption);
    if (textAnswers.isEmpty())
        return false;
    // A queued nullopt cancels one dialog and still uses up its entry. This lets a test cancel a
    // first prompt and answer the next one.
    const std::optional<QString> answer = textAnswers.takeFirst();
    if (!answer)
        return false;
    value = *answer;
    return true;
}

RecordingLauncher::RecordingLauncher()
{
    Platform::Launcher::setInstance(this);
}

RecordingLauncher::~RecordingLauncher()
{
    Platform::Launcher::setInstance(nullptr);
}

Platform::LaunchResult RecordingLauncher::openDocument(const QString &path, const QString &)
{
    opened.append(path);
    return {!fail, fail ? QStringLiteral("failed") : QString()};
}

Platform::LaunchResult RecordingLauncher::openFolder(const QString &path)
{
    // Folders go through openDocument, so they land in opened and follow fail in the same way.
    return openDocument(path, {});
}

Platform::LaunchResult RecordingLauncher::startProgram(const QString &program, const QStringList &arguments,
                                                       const QString &)
{
    // The program and its arguments are joined with spaces, so "prog" with {"-a", "b"} becomes
    // "prog -a b". startedArguments keeps the exact list, which the joined text loses for
    // arguments that contain spaces.
    started.append((QStringList{program} + arguments).join(u' '));
    startedArguments.append(arguments);
    return {!fail, {}};
}

int RecordingLauncher::startAndWait(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    // A successful start gives 0 and a failed one gives -1; exitCode plays no part here.
    return startProgram(program, arguments, workingDir) ? 0 : -1;
}

Platform::LaunchResult RecordingLauncher::startWatched(const QString &program, const QStringList &arguments,
                                                       const QString &workingDir,
                                                       const Platform::EnvironmentAdditions &environment,
                                                       std::function<void(int exitCode)> finished)
{
    // The environment is appended before the start, so it is listed even when fail makes the start
    // fail.
    watchedEnvironments.append(environment);
    const Platform::LaunchResult result = startProgram(program, arguments, workingDir);
    if (result && finished)
        QTimer::singleShot(0, [finished = std::move(finished), code = exitCode] { finished(code); });
    return result;
}

Platform::LaunchResult RecordingLauncher::openAsText(const QString &path)
{
    openedAsText.append(path);
    return {!fail, fail ? QStringLiteral("failed") : QString()};
}

FakeVolumeSource::FakeVolumeSource()
{
    Platform::VolumeSource::setInstance(this);
}

FakeVolumeSource::~FakeVolumeSource()
{
    Platform::VolumeSource::setInstance(nullptr);
}

void FakeVolumeSource::setVolumes(const QList<Platform::Volume> &volumes)
{
    list = volumes;
    // changed is emitted after list is replaced, so a listener that calls volumes() sees the new
    // list.
    emit changed();
}

} // namespace TestSupport
