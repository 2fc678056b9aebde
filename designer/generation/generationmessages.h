#pragma once

#include <QString>

// Generation's messages about what it could not write, word for word.
namespace GenerationMessages {

inline QString failedTitle()
{
    return QStringLiteral("Generowanie nie powiodło się:");
}

inline QString folderNotWritable(const QString &folder, const QString &reason)
{
    return QStringLiteral("Nie można zapisywać w folderze %1: %2").arg(folder, reason);
}

inline QString notDeleted(const QString &path, const QString &reason)
{
    return QStringLiteral("Nie można usunąć pliku %1: %2").arg(path, reason);
}

inline QString folderNotMade(const QString &folder, const QString &reason)
{
    return QStringLiteral("Nie można utworzyć folderu %1: %2").arg(folder, reason);
}

inline QString notCopied(const QString &path, const QString &reason)
{
    return QStringLiteral("Nie skopiowano %1: %2").arg(path, reason);
}

// The copy of a data file, read again to rebase its paths.
inline QString dataFileNotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("Nie można odczytać pliku danych %1: %2").arg(path, reason);
}

// After the name of a data file in the source list.
inline QString unreadableNote(const QString &reason)
{
    return QStringLiteral("(nie można odczytać: %1)").arg(reason);
}

// How many a reason hit; after "nie" the noun stays in the genitive
// whatever the count: "nie usunięto 1 pliku", "nie usunięto 3 plików".
inline QString filesNotDeleted(int count)
{
    return QStringLiteral("nie usunięto %1 %2").arg(count).arg(count == 1 ? QStringLiteral("pliku") : QStringLiteral("plików"));
}

inline QString foldersNotMade(int count)
{
    return QStringLiteral("nie utworzono %1 %2").arg(count).arg(count == 1 ? QStringLiteral("folderu") : QStringLiteral("folderów"));
}

inline QString filesNotCopied(int count)
{
    return QStringLiteral("nie skopiowano %1 %2").arg(count).arg(count == 1 ? QStringLiteral("pliku") : QStringLiteral("plików"));
}

// The heading of the files one reason hit: "Nośnik jest tylko do odczytu
// (nie usunięto 37 plików):".
inline QString reasonHeading(const QString &reason, const QString &count)
{
    return QStringLiteral("%1 (%2):").arg(reason, count);
}

} // namespace GenerationMessages
