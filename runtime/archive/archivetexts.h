#pragma once

// The archive window's own texts.

#include <QString>

namespace ArchiveTexts {

inline const QString WindowCaption = QStringLiteral("Obsługa archiwów");
inline const QString ExtractCaption = QStringLiteral("Katalog dla rozpakowania archiwum");
inline const QString ConvertCaption = QStringLiteral("Konwertuj archiwum ZIP do EXE");

inline const QString NameHeader = QStringLiteral("Nazwa pliku");
inline const QString PackedHeader = QStringLiteral("Spakowany");
inline const QString SizeHeader = QStringLiteral("Oryginalny");
inline const QString DateHeader = QStringLiteral("Data Czas");

inline const QString CannotLaunch = QStringLiteral("Nie udało się uruchomić: ");
inline const QString ArchiveMissing = QStringLiteral("Brak pliku: ");
inline const QString NothingToExtract = QStringLiteral("Brak plików do rozpakowania!");
inline const QString NothingSelected = QStringLiteral("Brak zaznaczonych plików!");
inline const QString LibraryError = QStringLiteral("Błąd biblioteki UNZDLL.DLL!!!");
inline const QString ExtractedCount = QStringLiteral("Liczba plików rozpakowanych: ");
// The RAR count ends in "plik.", "pliki." or "plików." as the number asks.
QString filesCount(qint64 count);
// An extraction that did not write all it was asked to: the folder, why,
// and how many files were written (the count's own text).
inline const QString NothingExtracted = QStringLiteral("Nie udało się rozpakować plików do katalogu:\r");
inline const QString PartlyExtracted = QStringLiteral("Nie wszystkie pliki udało się rozpakować do katalogu:\r");
inline QString extractionFailed(const QString &folder, const QString &reason, qint64 written, const QString &count)
{
    return (written == 0 ? NothingExtracted : PartlyExtracted) + folder + u'\r' + reason + u'\r' + ExtractedCount
           + count;
}
// What a result code of the RAR plug-in means.
inline QString rarError(int code)
{
    switch (code) {
    case 11: return QStringLiteral("Brak pamięci");
    case 12: return QStringLiteral("Uszkodzone dane w archiwum");
    case 13: return QStringLiteral("Uszkodzone archiwum");
    case 14: return QStringLiteral("Nieznany format archiwum");
    case 15: return QStringLiteral("Nie udało się otworzyć archiwum");
    case 16: return QStringLiteral("Nie udało się utworzyć pliku");
    case 17: return QStringLiteral("Nie udało się zamknąć pliku");
    case 18: return QStringLiteral("Błąd odczytu archiwum");
    case 19: return QStringLiteral("Błąd zapisu pliku");
    case 20: return QStringLiteral("Za mały bufor");
    case 22: return QStringLiteral("Archiwum jest zaszyfrowane, a nie podano hasła");
    default: return QStringLiteral("Błąd biblioteki unrar.dll nr %1").arg(code);
    }
}
inline const QString EmptyArchive = QStringLiteral("Brak plików w archiwum!");
inline const QString ConvertFailed = QStringLiteral("Błąd w czasie konwersji ZIP do EXE !!!");
inline const QString ConvertDone = QStringLiteral("Pomyślnie utworzono plik archiwum samorozpakowującego: \r");
inline const QString CopyFailed =
    QStringLiteral("Nie udało się skopiować pliku ZIP do wskazanego katalogu!!!\nOperacja konwersji zostanie przerwana!!!");
// A target folder that cannot be made: the dialog says so, and why, and stays.
inline QString folderNotCreated(const QString &folder, const QString &reason)
{
    return QStringLiteral("Nie udało się utworzyć katalogu: ") + folder + u'\r' + reason;
}

inline const QString ConvertButton = QStringLiteral("&Konwertuj do EXE");
inline const QString ConvertButtonListed = QStringLiteral("Konwertuj do exe");
inline const QString DefaultSfxCaption = QStringLiteral("Archiwum samorozpakowujące");

} // namespace ArchiveTexts
