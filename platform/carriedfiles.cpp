/*
 * Finds the "linux" folder beside the running program, points Qt's plug-in search at it, and lists
 * the files carried beside any given program. Folder paths come back ending in "/", or empty when
 * absent.
 */
#include "carriedfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace Platform {
namespace {

// The running program's folder, also before the application object exists.
QString runningProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists, the program's path is the target of the link
    // /proc/self/exe.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString existingFolder(const QString &folder)
{
    return QFileInfo(folder).isDir() ? folder + u'/' : QString();
}

} // namespace

QString carriedFolderName()
{
    return QStringLiteral("linux");
}

QString carriedFolder(const QString &subFolder)
{
    return existingFolder(runningProgramFolder() + u'/' + carriedFolderName() + u'/' + subFolder);
}

void useCarriedQtPlugins()
{
    const QString plugins = carriedFolder(QStringLiteral("plugins"));
    // Without a carried folder, Qt keeps its default library paths.
    if (!plugins.isEmpty())
        QCoreApplication::setLibraryPaths({plugins});
}

QStringList carriedFilesOf(const QString &program)
{
    const QDir folder = QFileInfo(program).absoluteDir();
    const QString carried = folder.filePath(carriedFolderName());
    if (!QFileInfo(carried).isDir())
        return {};
    QStringList files;
    QDirIterator walk(carried, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files << folder.relativeFilePath(walk.next());
    files.sort();
    return files;
}

} // namespace Platform
