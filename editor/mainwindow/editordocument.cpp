/*
 * Holds one open data file for the editor: its category of programs, the selected program index, a
 * modified flag, and the file's stamp and drive root. open (or createEmpty, which makes a blank
 * file and then opens it) reads the file and fills all of that state. save and saveAs write the
 * category back and refresh the stamp, clearing the modified flag only when the write succeeds.
 * The editing methods change the category and set the modified flag; addProgram turns a folder on
 * disk into paths relative to the drive root through storedPath. fileChangedElsewhere compares the
 * stamp from the last read or write against the file now on disk.
 */
#include "editordocument.h"
#include "editormessages.h"

#include <paths.h>
#include <storedfile/storedfilekind.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

QString EditorDocument::driveRootOf(const QString &path)
{
    return Platform::documentDriveRoot(path);
}
void EditorDocument::setCurrent(int index)
{
    // Any index outside 0..count()-1 becomes -1, meaning no selection; with 3 programs,
    // setCurrent(3) gives -1.
    m_current = index >= 0 && index < count() ? index : -1;
}

const DataFile::Program *EditorDocument::currentProgram() const
{
    return m_current >= 0 ? &m_category.programs.at(m_current) : nullptr;
}

DataFile::Result EditorDocument::open(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return {EditorMessages::fileMissing(fileName)};
    // Only a data file (or a blank one) is taken: a save would write a
    // data file over whatever else is there. A file that cannot be read is
    // the read's to tell of.
    if (const StoredFile::Identified kind = StoredFile::identify(fileName); kind.ok()) {
        if (kind.kind == StoredFile::Kind::Project)
            return {EditorMessages::projectNotData(fileName)};
        if (!StoredFile::opensAsDataFile(kind.kind))
            return {EditorMessages::notDataFile(fileName)};
    }
    // The stamp goes into a local and the members change only after the read succeeds, so a failed
    // open leaves the previous document whole.
    Platform::FileStamp stamp;
    DataFile::ReadResult read = DataFile::read(fileName, &stamp);
    if (!read.ok())
        return {read.message};
    m_stamp = stamp;
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    // The drive root comes from the absolute path and must be set before the rebase below, which
    // uses it.
    m_driveRoot = driveRootOf(m_fileName);
    m_category = std::move(read.category);
    // Paths stored before the CD folder had its "AUTORUN.INF" are taken
    // from it; the next save writes them so.
    DataFile::rebaseStoredPaths(m_category, m_driveRoot);
    // The first program is selected when there is one.
    m_current = count() > 0 ? 0 : -1;
    m_modified = false;
    return {};
}

DataFile::Result EditorDocument::createEmpty(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {EditorMessages::createError(fileName)};
    file.close();
    return open(fileName);
}

bool EditorDocument::fileChangedElsewhere() const
{
    return hasFile() && Platform::changedSince(m_fileName, m_stamp);
}

DataFile::Result EditorDocument::save()
{
    if (!hasFile())
        return {EditorMessages::noDataFile()};
    const DataFile::Result written = DataFile::write(m_fileName, m_category, &m_stamp);
    if (written.ok())
        m_modified = false;
    return written;
}

DataFile::Result EditorDocument::saveAs(const QString &fileName)
{
    Platform::FileStamp stamp;
    // As in open, a failed write leaves the old name, stamp and drive root in place.
    const DataFile::Result written = DataFile::write(fileName, m_category, &stamp);
    if (!written.ok())
        return written;
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    m_stamp = stamp;
    m_driveRoot = driveRootOf(m_fileName);
    m_modified = false;
    return written;
}

void EditorDocument::setTitle(const QString &title)
{
    m_category.title = title;
    m_modified = true;
}

void EditorDocument::setDescription(const QString &description)
{
    m_category.description = description;
    m_modified = true;
}

QString EditorDocument::storedPath(const QString &absolutePath, QString *message) const
{
    const QString clean = QDir::cleanPath(QFileInfo(absolutePath).absoluteFilePath());
    const QString root = QDir::cleanPath(m_driveRoot);
    // The '/' appended to root stops a sibling sharing its prefix from passing: with root
    // "/media/cd", "/media/cd/games" is inside but "/media/cdrom/x" is not.
    const bool inside = root == QStringLiteral("/") || clean == root || clean.startsWith(root + u'/');
    if (!inside) {
        if (message)
            *message = EditorMessages::outsideDriveRoot(QDir::toNativeSeparators(absolutePath), m_driveRoot);
        return {};
    }
    // The drive root itself is stored as an empty path.
    return clean == root ? QString() : Platform::toStoredPath(m_driveRoot, clean);
}

namespace {

// The name of the folder's "File_ID.DIZ" in its own letter case; empty when
// there is none.
QString dizNameIn(const QString &folder)
{
    return Platform::findEntryCaseInsensitive(folder, QStringLiteral("File_ID.DIZ"));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

EditorDocument::AddResult EditorDocument::addProgram(const QString &folderPath, const QString &setupName,
                                                     bool corrections)
{
    AddResult result;
    if (!hasFile()) {
        result.outcome = AddOutcome::Refused;
        result.message = EditorMessages::noDataFile();
        return result;
    }
    // Corrections need a selected program; without one a default AddResult comes back and nothing
    // changes.
    if (corrections && !currentProgram())
        return result;
    QString folder = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    QString stored = storedPath(folder, &result.message);
    // storedPath returns empty both for the root and for a refusal, so only the message tells them
    // apart.
    if (!result.message.isEmpty()) {
        result.outcome = AddOutcome::Refused;
        return result;
    }
    // The folder gets '/' for reading the disk, and the stored path gets '\' so file names can be
    // appended directly, as in "GAMES\X\" plus "SETUP.EXE".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!stored.isEmpty())
        stored += u'\\';

    DataFile::Program fresh;
    // In corrections mode the selected program is overwritten in place, keeping its name and
    // kopia.
    int index = m_current;
    if (!corrections) {
        // The root folder has no name of its own; the name checks refuse it.
        const QString name = stored.isEmpty() ? QString() : QDir(folder).dirName();
        const DataFile::Result check = DataFile::checkProgramName(name);
        if (!check.ok()) {
            result.outcome = AddOutcome::Refused;
            result.message = check.message;
            return result;
        }
        for (int i = 0; i < count(); ++i) {
            if (sameName(m_category.programs[i].name, name)) {
                m_current = i;
                // Names match regardless of letter case; the existing program is selected instead
                // of adding a second one.
                return {AddOutcome::Duplicate, EditorMessages::duplicateName(), i};
            }
        }
        fresh.name = name;
        fresh.kopia = name;
        m_category.programs.append(fresh);
        index = count() - 1;
    }
    // These fields are written both for a new program and for a corrected one.
    DataFile::Program &program = m_category.programs[index];
    program.katalog = stored;
    const QString diz = dizNameIn(folder);
    program.opis = diz.isEmpty() ? EditorMessages::noDizInformation() : stored + diz;
    program.rozmiar = DataFile::formatSize(DataFile::totalFileSize(folder));
    program.setup = stored + setupName;
    m_current = index;
    m_modified = true;
    result.outcome = corrections ? AddOutcome::Updated : AddOutcome::Added;
    result.index = index;
    return result;
}

DataFile::Result EditorDocument::renameProgram(int index, const QString &name)
{
    if (index < 0 || index >= count())
        return {};
    // An unchanged name succeeds without any check; a change in letter case alone is checked only
    // against the other programs.
    if (m_category.programs[index].name == name)
        return {};
    const DataFile::Result check = DataFile::checkProgramName(name);
    if (!check.ok())
        return check;
    for (int i = 0; i < count(); ++i) {
        if (i != index && sameName(m_category.programs[i].name, name))
            return {EditorMessages::duplicateName()};
    }
    m_category.programs[index].name = name;
    m_modified = true;
    return {};
}

bool EditorDocument::setField(int index, Field field, const QString &value)
{
    // field points to one QString member of a program; an equal value returns false and leaves the
    // modified flag alone.
    if (index < 0 || index >= count() || m_category.programs[index].*field == value)
        return false;
    m_category.programs[index].*field = value;
    m_modified = true;
    return true;
}

void EditorDocument::deleteCurrent()
{
    if (m_current < 0)
        return;
    m_category.programs.removeAt(m_current);
    m_modified = true;
    // The selection moves to the previous program, or stays at 0 when the first was deleted:
    // deleting index 2 of 4 selects 1, and deleting the last remaining program gives -1.
    m_current = count() == 0 ? -1 : std::max(0, m_current - 1);
}

EditorDocument::Disk1Fix EditorDocument::disk1Fix(const QString &katalog)
{
    Disk1Fix fix;
    // For "GAMES\X\DISK1\", at is the backslash before DISK1, so katalog becomes "GAMES\X\" and
    // kopia "X"; without a match the fix does not apply.
    const qsizetype at = katalog.indexOf(QStringLiteral("\\DISK1\\"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return fix;
    fix.applies = true;
    fix.katalog = katalog.left(at + 1);
    const QStringList names = fix.katalog.split(u'\\', Qt::SkipEmptyParts);
    fix.kopia = names.isEmpty() ? QString() : names.last();
    return fix;
}

QString EditorDocument::programIndex(Field field) const
{
    QString text;
    for (const DataFile::Program &program : m_category.programs)
        text += program.name + QStringLiteral(" - ") + program.*field + QStringLiteral("\r\n");
    return text;
}
