/*
 * Writes desktop-entry shortcut files into the user's desktop or applications folder, or into a
 * subfolder of either. Each public call resolves the named shell folder, creates the folders it
 * needs, and hands off to writeLink. writeLink checks path lengths, writes the entry as one whole
 * file, and marks it executable. Every call returns a result holding either the written path or an
 * error text.
 */
#include "shelllinks.h"

#include "desktopentry.h"
#include "filenames/filenames.h"

#include <folderwrites.h>
#include <paths.h>
#include <safefile.h>
#include <systemerror.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A failure carries an empty path and the error text.
ShellLinkResult failure(const QString &error)
{
    return {QString(), error};
}

ShellLinkResult folderNotCreated(const QString &folder, int error)
{
    // The system error code is turned into text and appended on a new line.
    return failure(QStringLiteral("Nie można utworzyć katalogu %1\n%2").arg(folder, Platform::systemErrorText(error)));
}

ShellLinkResult writeLink(const QString &target, const QString &description, const QString &linkName,
                          const QString &folder)
{
    // The shortcut's name comes from linkName when one is given, or else from the target with the
    // shortcut extension.
    const QString linkFile = folder + u'/' + shortcutFileName(linkName, target);
    if (!Platform::pathFitsFileSystem(target))
        return failure(QStringLiteral("Ścieżka programu jest za długa: %1").arg(target));
    if (!Platform::pathFitsFileSystem(linkFile))
        return failure(QStringLiteral("Ścieżka skrótu jest za długa: %1").arg(linkFile));
    DesktopEntry entry;
    // The entry's display name is the link file's name without its extension.
    entry.name = QFileInfo(linkFile).completeBaseName();
    entry.comment = description;
    entry.exec = {target};
    // The program starts in the folder that holds it.
    entry.workingDir = QFileInfo(target).absolutePath();
    const Platform::WriteResult written = Platform::writeWholeFile(linkFile, writeDesktopEntry(entry));
    if (!written.ok())
        return failure(written.error);
    // Desktops start only links their owner may execute.
    QFile::setPermissions(linkFile, QFile::permissions(linkFile) | QFile::ExeOwner);
    return {linkFile, QString()};
}

} // namespace

// Only "Desktop" and "Programs" are recognised, in any letter case. Any other name, or a location
// the platform cannot give, fails.
ShellLinkResult GetShellFolderPath(const QString &name)
{
    QString path;
    if (name.compare(QStringLiteral("Desktop"), Qt::CaseInsensitive) == 0)
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    else if (name.compare(QStringLiteral("Programs"), Qt::CaseInsensitive) == 0)
        path = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (path.isEmpty())
        return failure(QStringLiteral("\"%1\" item not found in registry").arg(name));
    return {path, QString()};
}

QString shortcutFileName(const QString &linkName, const QString &target)
{
    if (linkName.isEmpty())
        return ChangeExtension(target, ShellLinkExtension, false);
    return linkName + u'.' + ShellLinkExtension;
}

ShellLinkResult CreateShortcut(const QString &target, const QString &description, const QString &linkName,
                               const QString &folderName)
{
    const ShellLinkResult folder = GetShellFolderPath(folderName);
    if (!folder.ok())
        return folder;
    // makeFolders returns a nonzero error code on failure, which is put into the message.
    if (const int error = Platform::makeFolders(folder.path))
        return folderNotCreated(folder.path, error);
    return writeLink(target, description, linkName, folder.path);
}

ShellLinkResult CreateShortcutInFolder(const QString &target, const QString &description,
                                       const QString &linkName, const QString &subFolder,
                                       const QString &folderName)
{
    const ShellLinkResult folder = GetShellFolderPath(folderName);
    if (!folder.ok())
        return folder;
    QString inFolder = folder.path + u'/' + subFolder;
    // Trailing separators are cut, so a subFolder of "Tools//" gives ".../Tools".
    while (inFolder.endsWith(u'/') || inFolder.endsWith(u'\\'))
        inFolder.chop(1);
    if (const int error = Platform::makeFolders(inFolder))
        return folderNotCreated(inFolder, error);
    return writeLink(target, description, linkName, inFolder);
}
