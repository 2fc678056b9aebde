/*
 * Lets the user pick a folder for the chosen program's copy and hands the copying to an external
 * copier. The constructor proposes a target from the home folder and the program's KOPIA value,
 * and each later selection in the tree rewrites the edit line through chosenTarget. On OK the
 * edited text is checked by targetFolder, the folder chain is made, and the copier is started with
 * the program's folder on the running drive and the target. The dialog closes only when all three
 * steps succeed.
 */
#include "copydialog.h"

#include "dialogstyle.h"
#include "dialogtexts.h"
#include "menuwindow/programchoice.h"
#include "startup/runtimecontext.h"

#include <buttons/menubutton.h>
#include <datafile/datafile.h>
#include <dirtree/dirtree.h>

#include <dialogs.h>
#include <folderwrites.h>
#include <launcher.h>
#include <systemerror.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Adds a separator only when the folder lacks one: "C:/" and "Gra" give "C:/Gra", "/home/u" and
// "Gra" give "/home/u/Gra".
QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

T_frmKopia::T_frmKopia(QWidget *owner, const RuntimeContext &context, const ProgramChoice &choice,
                       const QString &home, const std::optional<QString> &treeStart, Platform::TColor color,
                       Platform::TColor fontColor)
    : QDialog(owner)
    , m_context(context)
    , m_choice(choice)
{
    setObjectName(QStringLiteral("_frmKopia"));
    setWindowTitle(DialogTexts::CopyCaption);

    lblDocelowy = new QLabel(DialogTexts::TargetFolder, this);
    lblDocelowy->setObjectName(QStringLiteral("lblDocelowy"));
    lblNazwa = new QLabel(choice.CurrentProgram, this);
    lblNazwa->setObjectName(QStringLiteral("lblNazwa"));
    lblNazwa->setAlignment(Qt::AlignCenter);
    lblNazwa->setTextFormat(Qt::PlainText);
    dirtree1 = new TDirTree(this);
    dirtree1->setObjectName(QStringLiteral("dirtree1"));
    chkPodkatalog = new QCheckBox(DialogTexts::MakeSubfolder, this);
    chkPodkatalog->setObjectName(QStringLiteral("chkPodkatalog"));
    chkPodkatalog->setChecked(true);
    edtKatalog = new QLineEdit(this);
    edtKatalog->setObjectName(QStringLiteral("edtKatalog"));
    klwOK = DialogStyle::button(this, QStringLiteral("klwOK"), DialogTexts::Ok);
    klwAnuluj = DialogStyle::button(this, QStringLiteral("klwAnuluj"), DialogTexts::Cancel);
    klwOK->OnClick = [this](QObject *sender) { klwOKClick(sender); };
    klwAnuluj->OnClick = [this](QObject *sender) { klwAnulujClick(sender); };

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(klwOK);
    buttons->addWidget(klwAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDocelowy);
    layout->addWidget(lblNazwa);
    layout->addWidget(dirtree1, 1);
    layout->addWidget(chkPodkatalog);
    layout->addWidget(edtKatalog);
    layout->addLayout(buttons);
    resize(360, 420);
    DialogStyle::paint(this, color, fontColor, {lblDocelowy, lblNazwa, chkPodkatalog, klwOK, klwAnuluj});

    dirtree1->ReadDrives();
    dirtree1->OpenPath(treeStart.value_or(dirtree1->InitialDirectory()));
    // The proposal is set after the tree has opened its first folder.
    dirtree1->OnChange = [this](QObject *sender, QTreeWidgetItem *) { dirtree1Change(sender); };
    // An empty optional means the program has no KOPIA key at all, which proposedTarget treats
    // differently from a KOPIA that exists but is empty.
    const bool hasKopia = choice.CategoryIni && !choice.CurrentProgram.isEmpty()
                          && choice.CategoryIni->valueExists(choice.CurrentProgram, DataFile::Keys::Kopia);
    edtKatalog->setText(proposedTarget(home, hasKopia ? std::optional(choice.programValue(DataFile::Keys::Kopia))
                                                      : std::nullopt,
                                       choice.CurrentProgram));
}

QString T_frmKopia::proposedTarget(const QString &home, const std::optional<QString> &kopia, const QString &program)
{
    // Traced with home "/home/u": KOPIA "Gra" gives "/home/u/Gra"; an empty KOPIA gives
    // "/home/u/CDROM/", since the empty value is still joined; no KOPIA and program "Atlas" gives
    // "/home/u/CDROM/Atlas".
    if (kopia && !kopia->isEmpty())
        return joined(home, *kopia);
    return joined(joined(home, QStringLiteral("CDROM")), kopia.value_or(program));
}

std::optional<QString> T_frmKopia::chosenTarget(const QString &selected, bool subfolder, const QString &subfolderName)
{
    // "?": the tree has no folder selected, which names no target.
    if (selected.isEmpty() || selected == u"?")
        return std::nullopt;
    return subfolder ? joined(selected, subfolderName) : selected;
}

std::optional<QString> T_frmKopia::targetFolder(const QString &edited)
{
    QString target = edited.trimmed();
    // The size check keeps a lone root "/" whole, while "/data/x/" becomes "/data/x".
    if (target.size() > 1 && target.endsWith(u'/'))
        target.chop(1);
    // A relative path would resolve against the process's current directory, so only absolute
    // paths pass.
    if (target.isEmpty() || QDir::isRelativePath(target))
        return std::nullopt;
    return target;
}

QString T_frmKopia::subfolderName() const
{
    if (m_choice.CategoryIni && m_choice.CategoryIni->valueExists(m_choice.CurrentProgram, DataFile::Keys::Kopia))
        return m_choice.programValue(DataFile::Keys::Kopia);
    return m_choice.CurrentProgram;
}

void T_frmKopia::dirtree1Change(QObject *)
{
    // The checkbox and the KOPIA name are read at each tree selection, so ticking the checkbox
    // alone does not rewrite the edit line. A "?" or empty selection leaves the typed text as it
    // is.
    if (const auto target = chosenTarget(dirtree1->GetSelectedDir(), chkPodkatalog->isChecked(), subfolderName()))
        edtKatalog->setText(*target);
}

void T_frmKopia::refuse(const QString &target, const QString &reason)
{
    QString text = DialogTexts::CannotCreateFolder + u'"' + target + u'"';
    if (!reason.isEmpty())
        text += u'\n' + reason;
    Platform::showMessage(this, text, m_context.ApplicationTitle, Platform::MessageButtons::Ok,
                          Platform::MessageIcon::Warning);
}

bool T_frmKopia::startCopier(const QString &target)
{
    // An empty path from fileBesideProgram is taken as the copier not being found; the message
    // then names it under ProgramDir.
    const QString copier = m_context.fileBesideProgram(CopierName);
    const QStringList arguments{
        QStringLiteral("#1") + m_context.DriveRoot + m_choice.programValue(DataFile::Keys::Katalog),
        QStringLiteral("#2") + target,
    };
    // Success here means only that the launcher reported the start as ok; the copy itself is left
    // to the copier.
    if (!copier.isEmpty() && Platform::Launcher::instance().startProgram(copier, arguments).ok)
        return true;
    const QString shown = copier.isEmpty() ? m_context.ProgramDir + CopierName : copier;
    Platform::showMessage(this, DialogTexts::CannotStartCopier + u'"' + shown + u'"', m_context.ApplicationTitle,
                          Platform::MessageButtons::Ok, Platform::MessageIcon::Warning);
    return false;
}

void T_frmKopia::klwOKClick(QObject *)
{
    // Each failing step returns with the dialog still open, so the user can correct the target and
    // press OK again.
    const std::optional<QString> target = targetFolder(edtKatalog->text());
    if (!target) {
        refuse(edtKatalog->text());
        return;
    }
    // A nonzero result is a system error code, turned into text for the warning; zero means no
    // error.
    if (const int error = Platform::makeFolders(*target)) {
        refuse(*target, Platform::systemErrorText(error));
        return;
    }
    if (startCopier(*target))
        accept();
}

void T_frmKopia::klwAnulujClick(QObject *)
{
    reject();
}

void T_frmKopia::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter run the same checks as the OK button instead of the dialog's default-button
    // handling, so a failed check keeps the dialog open.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        klwOKClick(klwOK);
        return;
    }
    QDialog::keyPressEvent(event);
}
