/*
 * Lists and replaces folder prefixes in the path values of a project profile file. The rows come
 * from ProjectFiles::pathKeys(). foldersIn() offers the folder part of values in project rows that
 * have a positive folderOrder, while rewrite() replaces a leading old folder in the values of
 * every row. changeFolder() checks the request and the file's kind before rewriting and flushing.
 */
#include "pathchange/pathrewrite.h"

#include "pathchange/pathmessages.h"
#include "project/designermessages.h"
#include "project/projectfiles.h"
#include "propertyeditors/pickedpaths.h"

#include <profilefile.h>
#include <storedfile/storedfilekind.h>

#include <QSet>

#include <algorithm>

namespace PathRewrite {
namespace {

using ProjectFiles::PathKey;

// Used so that values written with either separator compare alike.
QString withBackslashes(QString text)
{
    return text.replace(u'/', u'\\');
}

// The project's rows whose folders the change offers, in that order.
QList<PathKey> folderRows()
{
    QList<PathKey> rows;
    for (const PathKey &row : ProjectFiles::pathKeys()) {
        if (row.source == ProjectFiles::Source::Project && row.folderOrder > 0)
            rows.append(row);
    }
    // stable_sort keeps the pathKeys() order among rows with the same folderOrder.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PathKey &a, const PathKey &b) { return a.folderOrder < b.folderOrder; });
    return rows;
}

} // namespace

QStringList foldersIn(const Platform::ProfileFile &project)
{
    QStringList folders;
    QSet<QString> seen;
    for (const PathKey &row : folderRows()) {
        for (const QString &key : ProjectFiles::keysOf(project, row)) {
            const QString value = project.readString(row.section, key, {});
            // Cuts after the last separator of either kind but keeps the value's own separators:
            // "Progs/Gry\x.exe" gives "Progs/Gry\"; a value with no separator gives an empty
            // string and is skipped.
            const QString folder = value.left(withBackslashes(value).lastIndexOf(u'\\') + 1);
            // Duplicates are detected regardless of letter case; the first spelling met is the one
            // listed.
            if (!folder.isEmpty() && !seen.contains(folder.toCaseFolded())) {
                seen.insert(folder.toCaseFolded());
                folders.append(folder);
            }
        }
    }
    return folders;
}

QString storedFolder(const QString &typed)
{
    QString folder = withBackslashes(typed.trimmed());
    // For example " Gry/Demo " becomes "Gry\Demo\"; an empty string stays empty and stands for the
    // drive root.
    if (!folder.isEmpty() && !folder.endsWith(u'\\'))
        folder += u'\\';
    return folder;
}

QString refusal(const QString &root, const QString &oldFolder, const QString &newFolder)
{
    if (oldFolder.isEmpty())
        return PathMessages::noOldFolder();
    // Once an old folder is given, the new one must pass fromTypedPath's check against the root;
    // its error text, empty when the check passes, is the refusal.
    return PickedPaths::fromTypedPath(root, newFolder).error;
}

int rewrite(Platform::ProfileFile &project, const QString &oldFolder, const QString &newFolder)
{
    const QString old = withBackslashes(oldFolder);
    int changed = 0;
    for (const PathKey &row : ProjectFiles::pathKeys()) {
        for (const QString &key : ProjectFiles::keysOf(project, row)) {
            const QString value = project.readString(row.section, key, {});
            // Matched regardless of case with unified separators, and the tail is kept as written:
            // "GRY/x.exe" with old "Gry\" and new "Nowe\" becomes "Nowe\x.exe".
            if (!withBackslashes(value).startsWith(old, Qt::CaseInsensitive))
                continue;
            project.writeString(row.section, key, newFolder + value.mid(old.size()));
            ++changed;
        }
    }
    return changed;
}

Outcome changeFolder(const QString &projectFile, const QString &root, const QString &oldFolder,
                     const QString &newFolder)
{
    // The same refusal check as the dialog's, so an invalid pair never reaches the file.
    if (const QString refused = refusal(root, oldFolder, newFolder); !refused.isEmpty())
        return {0, refused};
    // Another program may have put a file of another kind in its place.
    if (const StoredFile::Identified kind = StoredFile::identify(projectFile);
        kind.ok() && !StoredFile::opensAsProject(kind.kind))
        return {0, DesignerMessages::saveFailed(projectFile, DesignerMessages::noLongerAProject())};
    Platform::ProfileFile project(projectFile);
    const int changed = rewrite(project, oldFolder, newFolder);
    // Changes count only once flush succeeds; otherwise zero is reported along with the error.
    if (!project.flush())
        return {0, DesignerMessages::saveFailed(projectFile, project.errorString())};
    return {changed, {}};
}

} // namespace PathRewrite
