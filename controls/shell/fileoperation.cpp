/*
 * Runs a copy, move, rename or delete of files through runFileOperation and wraps it in a
 * window-modal progress dialog and yes/no/cancel questions. execute resets the previous results
 * and builds callbacks that close over the owning window and caption. After the run it stores each
 * item's outcome and the abort state, and lists per-file errors in one warning unless the user
 * aborted. Setting the component active only starts execute.
 */
#include "shell/fileoperation.h"

#include <dialogs.h>

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

#include <memory>

namespace {

// The progress window shows up only when an operation takes a while.
constexpr int kProgressDelayMs = 500;

QString captionOf(const QString &progressTitle)
{
    // An empty progress title falls back to a fixed caption for both the progress window and the
    // messages.
    return progressTitle.isEmpty() ? QStringLiteral("Operacja na plikach") : progressTitle;
}

} // namespace

TFileOperation::TFileOperation(QObject *owner)
    : QObject(owner)
{
}

QStringList TFileOperation::about() const
{
    return {QStringLiteral("TFileOperation"), QStringLiteral("Kopiowanie, przenoszenie, zmiana nazw i usuwanie plików")};
}

void TFileOperation::setActive(bool value)
{
    // Setting the component inactive does nothing.
    if (value)
        execute();
}

QWidget *TFileOperation::ownerWindow() const
{
    // A widget owner gives its top-level window as parent for the dialogs. Otherwise the
    // application's active window is used, which may be null.
    if (auto *widget = qobject_cast<QWidget *>(parent()))
        return widget->window();
    return QApplication::activeWindow();
}

bool TFileOperation::execute()
{
    m_results.clear();
    m_operationAborted = false;
    // With no source files nothing runs: the results stay empty, nothing is reported as aborted,
    // and execute returns false.
    if (m_filesFrom.isEmpty())
        return false;

    QWidget *window = ownerWindow();
    const QString caption = captionOf(m_progressTitle);
    std::unique_ptr<QProgressDialog> progress;
    // In silent mode no dialog exists, and the progress callback then always lets the run go on.
    if (!m_flags.testFlag(fofSilent)) {
        progress = std::make_unique<QProgressDialog>(window);
        progress->setWindowTitle(caption);
        progress->setCancelButtonText(QStringLiteral("Anuluj"));
        progress->setMinimumDuration(kProgressDelayMs);
        progress->setWindowModality(Qt::WindowModal);
    }

    FileOpCallbacks callbacks;
    callbacks.confirm = [window, caption](const QString &question) {
        // The questions delete, replace or make something: Enter does none of it.
        switch (Platform::showMessage(window, question, caption, Platform::MessageButtons::YesNoCancel,
                                      Platform::MessageIcon::Question, Platform::MessageAnswer::No)) {
        // Only Yes and No pass through. Cancel, or closing the box, becomes Cancel.
        case Platform::MessageAnswer::Yes: return FileOpCallbacks::Answer::Yes;
        case Platform::MessageAnswer::No: return FileOpCallbacks::Answer::No;
        default: return FileOpCallbacks::Answer::Cancel;
        }
    };
    const bool simple = m_flags.testFlag(fofSimpleProgress);
    // The dialog is captured by reference. This holds only because the callback is used within
    // runFileOperation, and the dialog is reset right after it.
    callbacks.progress = [&progress, simple](int done, int total, const QString &name) {
        if (!progress)
            return true;
        progress->setMaximum(total);
        if (!simple)
            progress->setLabelText(name);
        progress->setValue(done);
        // Returning false asks runFileOperation to stop once the user presses the dialog's cancel
        // button.
        return !progress->wasCanceled();
    };

    const FileOpOutcome outcome = runFileOperation({m_operation, m_filesFrom, m_filesTo, m_flags}, callbacks);
    // The dialog is closed before any failure message can appear over it.
    progress.reset();
    m_results = outcome.items;
    m_operationAborted = outcome.aborted;
    // An aborted run shows no failure list. Its results stay readable from m_results.
    if (!outcome.aborted)
        reportFailures();
    return outcome.ok();
}

void TFileOperation::reportFailures() const
{
    QStringList lines;
    for (const FileOpItem &item : m_results) {
        // Only items with an error text are listed, one "source: error" line each.
        if (!item.error.isEmpty())
            lines.append(QStringLiteral("%1: %2").arg(item.source, item.error));
    }
    if (lines.isEmpty())
        return;
    Platform::showMessage(ownerWindow(), QStringLiteral("Nie udało się wykonać operacji na plikach:\n") + lines.join(u'\n'),
                          captionOf(m_progressTitle), Platform::MessageButtons::Ok, Platform::MessageIcon::Warning);
}
