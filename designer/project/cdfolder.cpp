/*
 * Decides which folder serves as the root of the CD image a project sits in, and offers to create
 * one. A drive root counts as a CD folder when it is set and is not the filesystem root.
 * proposal() climbs from the project's folder to one that holds every file the project names,
 * avoiding the filesystem root and the home folder. offerCdFolder() asks the user, lets them pick
 * another folder, writes a minimal AUTORUN.INF there and records the resulting root in the
 * context.
 */
#include "cdfolder.h"

#include "project/designercontext.h"
#include "project/designermessages.h"

#include <dialogs.h>
#include <paths.h>
#include <profilefile.h>
#include <safefile.h>
#include <projectfile/projectformat.h>

#include <QDir>
#include <QFileInfo>

namespace CdFolder {
namespace {

QString folderWithSlash(QString folder)
{
    // cleanPath strips a trailing slash except on "/", hence the check: "/a/b/" becomes "/a/b",
    // then "/a/b/".
    folder = QDir::cleanPath(folder);
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool holds(const QString &folder, const QString &path)
{
    // Compared with a trailing slash so "/a/b" does not hold "/a/bc"; the folder itself counts as
    // held.
    return path.startsWith(folderWithSlash(folder)) || folderWithSlash(path) == folderWithSlash(folder);
}

} // namespace

bool isCdFolder(const QString &driveRoot)
{
    return !driveRoot.isEmpty() && QDir::cleanPath(driveRoot) != QLatin1String("/");
}

QString describe(const QString &driveRoot)
{
    return isCdFolder(driveRoot) ? DesignerMessages::cdFolderShown(QDir::toNativeSeparators(driveRoot))
                                 : DesignerMessages::noCdFolderShown();
}

QString proposal(const QString &projectFile, const QStringList &namedFiles, const QString &home)
{
    const QString projectDir = QFileInfo(projectFile).absolutePath();
    QString folder = projectDir;
    for (const QString &file : namedFiles) {
        // Climbs until the folder holds the file or reaches the root, whose path() is itself; each
        // file starts from where the previous one left off, so the result holds them all.
        while (!holds(folder, file) && QFileInfo(folder).path() != folder)
            folder = QFileInfo(folder).path();
    }
    const QString homeDir = QDir::cleanPath(home);
    // The filesystem root, or any folder containing the home folder, is too high to propose.
    const bool tooHigh = folder == QLatin1String("/") || holds(folder, homeDir);
    if (!tooHigh)
        return folderWithSlash(folder);
    // Below home: the first folder under it on the way to the project.
    if (holds(homeDir, projectDir) && projectDir != homeDir) {
        // With home /home/u and project folder /home/u/cd/menu, this gives /home/u/cd/.
        const QString below = projectDir.mid(homeDir.size() + 1).section(u'/', 0, 0);
        return folderWithSlash(homeDir + u'/' + below);
    }
    return folderWithSlash(projectDir);
}

QString goneReason(const QString &driveRoot, const QString &projectFile)
{
    if (!isCdFolder(driveRoot))
        return {};
    // The folder counts as gone when it is missing, has no AUTORUN.INF in any letter case, or the
    // project file is not a regular file; an empty projectFile skips that last check.
    const bool there = QFileInfo(driveRoot).isDir()
                       && !Platform::findEntryCaseInsensitive(driveRoot, QStringLiteral("AUTORUN.INF")).isEmpty()
                       && (projectFile.isEmpty() || Platform::isRegularFile(projectFile));
    return there ? QString() : DesignerMessages::cdFolderGone(QDir::toNativeSeparators(driveRoot), projectFile);
}

QStringList filesNamedFromTop(const QString &projectFile)
{
    const Platform::ProfileFile project(projectFile);
    // Values are resolved against the filesystem root, and only paths that exist are kept.
    Platform::StoredPathResolver resolver(QStringLiteral("/"));
    QStringList files;
    const auto add = [&](const QString &section, const QString &key) {
        const QString value = project.readString(section, key, {});
        if (value.trimmed().isEmpty())
            return;
        const QString path = resolver.resolve(value);
        if (!path.isEmpty() && QFileInfo::exists(path))
            files << path;
    };
    for (const ProjectFormat::PathValuedKey &entry : ProjectFormat::pathValuedKeys()) {
        // An entry without a key stands for every key in its section.
        if (!entry.key.isEmpty()) {
            add(entry.section, entry.key);
            continue;
        }
        for (const QString &key : project.keyNames(entry.section))
            add(entry.section, key);
    }
    return files;
}

} // namespace CdFolder

bool offerCdFolder(QWidget *parent, DesignerContext &context, const QString &projectFile, QString *autorunWritten)
{
    const QString absolute = QFileInfo(projectFile).absoluteFilePath();
    // A project already inside a CD folder needs nothing further.
    if (CdFolder::isCdFolder(Platform::documentDriveRoot(absolute)))
        return true;
    // Offered once per project for as long as the context lives; a repeat call returns false
    // without asking.
    if (context.CdFolderOffered.contains(absolute))
        return false;
    context.CdFolderOffered.insert(absolute);

    QString folder = CdFolder::proposal(absolute, CdFolder::filesNamedFromTop(absolute), QDir::homePath());
    const Platform::MessageAnswer answer =
        Platform::showMessage(parent, DesignerMessages::noCdFolder(absolute, QDir::toNativeSeparators(folder)),
                              DesignerCaption, Platform::MessageButtons::YesNoCancel, Platform::MessageIcon::Question);
    // No lets the user choose another folder, Yes takes the proposal, and any other answer stops.
    if (answer == Platform::MessageAnswer::No) {
        folder = Platform::Dialogs::instance().chooseFolder(parent, DesignerMessages::chooseCdFolderCaption(), folder);
        if (folder.isEmpty())
            return false;
        folder = QFileInfo(folder).absoluteFilePath();
        // The chosen folder must contain the project, otherwise it cannot be its root.
        if (!Platform::liesInside(folder, absolute)) {
            Platform::showMessage(parent, DesignerMessages::cdFolderMustHoldProject(folder, absolute), DesignerCaption,
                                  Platform::MessageButtons::Ok, Platform::MessageIcon::Error);
            return false;
        }
    } else if (answer != Platform::MessageAnswer::Yes) {
        return false;
    }
    // Checked before writing, so autorunWritten is set only when this call created the file.
    const bool hadAutorun = !Platform::findEntryCaseInsensitive(folder, QStringLiteral("AUTORUN.INF")).isEmpty();
    if (const QString error = Platform::writeMinimalAutorun(folder); !error.isEmpty()) {
        Platform::showMessage(parent, DesignerMessages::cannotMakeCdFolder(folder, error), DesignerCaption,
                              Platform::MessageButtons::Ok, Platform::MessageIcon::Error);
        return false;
    }
    if (autorunWritten && !hadAutorun)
        *autorunWritten = QDir(folder).filePath(QStringLiteral("AUTORUN.INF"));
    // Read back from the project's path, so the recorded root is whatever documentDriveRoot now
    // finds.
    context.DriveRoot = Platform::documentDriveRoot(absolute);
    return true;
}
