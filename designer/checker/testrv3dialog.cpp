/*
 * A modal dialog that tests data files with DataFileChecker and shows where they go wrong.
 * FormCreate fills the file list from the project's Data section. Entries whose stored path leads
 * off the drive are marked with OffTheDrive item data, and refusedOffTheDrive stops both testing
 * and editing them. A test keeps its Report in m_report and lists the faulty programs in
 * cmbErrors. Odczyt_Error then copies the chosen program's faulty values, and the file's faulty
 * description, into the read-only fields. The Edit button opens the chosen file as a document, or
 * else as text.
 */
#include "checker/testrv3dialog.h"

#include "checker/checkermessages.h"
#include "project/designercontext.h"
#include "project/dialogbutton.h"

#include <projectfile/projectformat.h>

#include <lists/boundedlines.h>

#include <dialogs.h>
#include <displaytext.h>
#include <launcher.h>
#include <paths.h>
#include <profilefile.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTestRV3::TfrmTestRV3(DesignerContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTestRV3"));
    setWindowTitle(CheckerMessages::caption());

    cmbPliki = new QComboBox(this);
    cmbPliki->setObjectName(QStringLiteral("cmbPliki"));
    // The box is editable but inserts nothing, so a typed path is tested as typed without being
    // added to the list.
    cmbPliki->setEditable(true);
    cmbPliki->setInsertPolicy(QComboBox::NoInsert);
    cmbPliki->setToolTip(CheckerMessages::filesHint());
    showBoundedLines(*cmbPliki, 48);
    klwBrowse = dialogButton(QStringLiteral("klwBrowse"), QStringLiteral("···"), {}, this);
    klwTestuj = dialogButton(QStringLiteral("klwTestuj"), QStringLiteral("&Testuj"),
                             QStringLiteral("rozpocznij testowanie pliku"), this);
    klwEdycjaRV3 = dialogButton(QStringLiteral("klwEdycjaRV3"), QStringLiteral("&Edytuj"),
                                QStringLiteral("Edytuj wybrany plik"), this);
    klwOk = dialogButton(QStringLiteral("klwOk"), QStringLiteral("&OK"), {}, this);
    klwOk->setDefault(true);

    cmbErrors = new QComboBox(this);
    cmbErrors->setObjectName(QStringLiteral("cmbErrors"));
    cmbErrors->setToolTip(CheckerMessages::errorsHint());

    edtSetup = readOut(QStringLiteral("edtSetup"), CheckerMessages::fieldHint());
    edtKatalog = readOut(QStringLiteral("edtKatalog"), CheckerMessages::fieldHint());
    edtOpis = readOut(QStringLiteral("edtOpis"), CheckerMessages::fieldHint());
    edtAmbitny = readOut(QStringLiteral("edtAmbitny"), CheckerMessages::fieldHint());
    edtZrzut = readOut(QStringLiteral("edtZrzut"), CheckerMessages::fieldHint());
    edtOpisKat = readOut(QStringLiteral("edtOpisKat"), CheckerMessages::descriptionFieldHint());

    lblUwaga = new QLabel(CheckerMessages::note(), this);
    lblUwaga->setObjectName(QStringLiteral("lblUwaga"));
    lblUwaga->setWordWrap(true);

    auto *files = new QHBoxLayout;
    files->addWidget(cmbPliki, 1);
    files->addWidget(klwBrowse);
    files->addWidget(klwTestuj);
    files->addWidget(klwEdycjaRV3);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Plik instalacji:"), edtSetup);
    fields->addRow(QStringLiteral("Katalog programu instalacyjnego:"), edtKatalog);
    fields->addRow(QStringLiteral("Plik opisu standardowego:"), edtOpis);
    fields->addRow(QStringLiteral("Plik opisu dodatkowego:"), edtAmbitny);
    fields->addRow(QStringLiteral("Plik zrzutu ekranowego:"), edtZrzut);
    fields->addRow(QStringLiteral("Plik opisu kategorii:"), edtOpisKat);
    auto *closing = new QHBoxLayout;
    closing->addWidget(lblUwaga, 1);
    closing->addWidget(klwOk, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addWidget(new QLabel(CheckerMessages::errorsLabel(), this));
    layout->addWidget(cmbErrors);
    layout->addLayout(fields);
    layout->addLayout(closing);

    // Each button hands itself to its handler as the sender argument.
    connect(klwBrowse, &QPushButton::clicked, this, [this] { DodajPliki(klwBrowse); });
    connect(klwTestuj, &QPushButton::clicked, this, [this] { klwTestujClick(klwTestuj); });
    connect(klwEdycjaRV3, &QPushButton::clicked, this, [this] { klwEdycjaRV3Click(klwEdycjaRV3); });
    connect(klwOk, &QPushButton::clicked, this, &QDialog::accept);
    // activated fires only on a user choice; klwTestujClick calls Odczyt_Error itself after it
    // changes the selection.
    connect(cmbErrors, &QComboBox::activated, this, [this] { Odczyt_Error(cmbErrors); });
    // Runs last because it fills cmbPliki, which must already exist.
    FormCreate();
}

QLineEdit *TfrmTestRV3::readOut(const QString &name, const QString &hint)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setToolTip(hint);
    return field;
}

void TfrmTestRV3::FormCreate()
{
    // With no project open, the file list starts empty.
    if (!m_context.ProjectIni)
        return;
    const Platform::ProfileFile &project = *m_context.ProjectIni;
    const QString &data = ProjectFormat::Sections::Data;
    for (const QString &key : project.keyNames(data)) {
        // An empty value names no file, not the drive itself.
        const QString stored = project.readString(data, key, {});
        if (stored.isEmpty())
            continue;
        const QString file = Platform::resolveStoredPath(m_context.DriveRoot, stored);
        // A path that a link leads off the drive is listed as stored, as
        // the project manager lists it; testing it says why it is not read.
        if (file.isEmpty())
            cmbPliki->addItem(stored, OffTheDrive);
        else
            cmbPliki->addItem(file);
    }
    // The first stored file is preselected, so Test works straight away.
    if (cmbPliki->count() > 0)
        cmbPliki->setCurrentIndex(0);
}

bool TfrmTestRV3::refusedOffTheDrive(const QString &fileName, CheckerMessages::OffTheDriveAction action)
{
    // findText matches the whole item text, so typing the text of an off-drive entry is refused
    // too, while a path not in the list passes.
    const int index = cmbPliki->findText(fileName);
    if (index < 0 || cmbPliki->itemData(index) != OffTheDrive)
        return false;
    Platform::showMessage(this, CheckerMessages::offTheDrive(fileName, m_context.DriveRoot, action), DesignerCaption,
                          Platform::MessageButtons::Ok, Platform::MessageIcon::Error);
    return true;
}

void TfrmTestRV3::DodajPliki(QObject *)
{
    const QString fileName = Platform::Dialogs::instance().openFile(this, CheckerMessages::browseCaption(), QString(),
                                                                    CheckerMessages::browseFilter());
    if (fileName.isEmpty())
        return;
    // A browsed file carries no OffTheDrive mark and is added even when already listed, then
    // selected.
    cmbPliki->addItem(fileName);
    cmbPliki->setCurrentIndex(cmbPliki->count() - 1);
}

void TfrmTestRV3::klwTestujClick(QObject *)
{
    const QString fileName = cmbPliki->currentText();
    if (fileName.isEmpty())
        return;
    if (refusedOffTheDrive(fileName, CheckerMessages::OffTheDriveAction::Check))
        return;
    DataFileChecker::Outcome outcome = DataFileChecker::check(fileName, m_context.DriveRoot);
    if (!outcome.ok()) {
        // The earlier results stay on screen.
        Platform::showMessage(this, outcome.message, DesignerCaption, Platform::MessageButtons::Ok,
                              Platform::MessageIcon::Error);
        return;
    }
    // The new report replaces the old one only after a successful read.
    m_report = std::move(outcome.report);
    cmbErrors->clear();
    // A line shows the bounded part of a program's name; the name finds the program.
    for (const DataFileChecker::FaultyProgram &program : m_report.programs)
        cmbErrors->addItem(Platform::boundedForDisplay(program.name), program.name);
    // The sound-file line carries its own text as data, and Odczyt_Error looks it up like a
    // program name.
    if (m_report.sound())
        cmbErrors->addItem(CheckerMessages::soundFile(), CheckerMessages::soundFile());
    // An empty list leaves nothing selected, so Odczyt_Error shows only the description.
    cmbErrors->setCurrentIndex(cmbErrors->count() > 0 ? 0 : -1);
    // setCurrentIndex does not emit activated, so the fields are refreshed here directly.
    Odczyt_Error(cmbErrors);
}

QLineEdit *TfrmTestRV3::fieldOf(const QString &key) const
{
    namespace Keys = DataFile::Keys;
    // Only the five per-program keys map to fields; the category description has its own field
    // outside this table.
    const std::pair<const QString &, QLineEdit *> fields[] = {
        {Keys::Setup, edtSetup}, {Keys::Katalog, edtKatalog}, {Keys::Opis, edtOpis},
        {Keys::Ambitny, edtAmbitny}, {Keys::Zrzut, edtZrzut},
    };
    for (const auto &[name, field] : fields) {
        // Keys match case-insensitively; a fault under any other key gets nullptr and is not
        // shown.
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

void TfrmTestRV3::Odczyt_Error(QObject *)
{
    // Clearing all six fields first keeps values from the previously chosen program from
    // lingering.
    for (QLineEdit *field : {edtSetup, edtKatalog, edtOpis, edtAmbitny, edtZrzut, edtOpisKat})
        field->clear();
    // The description belongs to the file: it shows whichever program is chosen.
    edtOpisKat->setText(m_report.faultyDescription);
    const DataFileChecker::FaultyProgram *program =
        cmbErrors->currentIndex() < 0 ? nullptr : m_report.find(cmbErrors->currentData().toString());
    if (!program)
        return;
    for (const DataFileChecker::Fault &fault : program->faults) {
        if (QLineEdit *field = fieldOf(fault.key))
            field->setText(fault.value);
    }
}

void TfrmTestRV3::klwEdycjaRV3Click(QObject *)
{
    const QString fileName = cmbPliki->currentText();
    if (fileName.isEmpty())
        return;
    if (refusedOffTheDrive(fileName, CheckerMessages::OffTheDriveAction::Edit))
        return;
    Platform::Launcher &launcher = Platform::Launcher::instance();
    // Falls back to plain text only when no handler opens the document; the warning appears only
    // when both attempts fail.
    if (launcher.openDocument(fileName) || launcher.openAsText(fileName))
        return;
    Platform::showMessage(this, CheckerMessages::cannotEdit(), DesignerCaption, Platform::MessageButtons::Ok,
                          Platform::MessageIcon::Warning);
}

void runDataFileChecker(QWidget *parent, DesignerContext &context)
{
    // The dialog lives on the stack and is destroyed when exec returns.
    TfrmTestRV3 dialog(context, parent);
    dialog.exec();
}
