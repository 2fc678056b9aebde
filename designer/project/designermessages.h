/*
 * Every message the designer shows the user is kept here as an inline function that returns a
 * QString built from fixed text and the names or values passed in. Texts with one argument add it
 * between literals; texts with two fill %1 and %2 through a single QString::arg call, which fills
 * both in one pass, so a percent sign inside a file name is not read as a further placeholder. The
 * filters use the Qt file dialog form, with filters separated by ";;". tellSaveFailed shows
 * saveFailed in a box captioned with DesignerCaption.
 */
#pragma once

#include <QString>

// The designer's messages, word for word. Line breaks are "\n", which the
// message boxes break at.
namespace DesignerMessages {

inline QString noFreeCategoryId()
{
    // The id range is only literal text here, and nothing checks it against the ids the key
    // creator actually hands out.
    return QStringLiteral("Nie można dodać klawisza kategorii: wszystkie numery od 1001 do 9999 są zajęte.");
}

inline QString noKeyGlyph(const QString &file)
{
    return QStringLiteral("Brak dostępu do bitmapy klawisza!\n") + file;
}

inline QString missingGlyphFile(const QString &file)
{
    // The text ends with a sample [BITMAPY] entry; the doubled backslash is a C++ escape, so the
    // user sees one backslash between folder and file.
    return QStringLiteral("Plik bitmapy ") + file
           + QStringLiteral(" nie istnieje. Należy skopiować plik do katalogu głównego dysku "
                            "lub do katalogu uwzględnionego w pliku ini w następujący sposób:\n"
                            "[BITMAPY]\n100x=katalog\\plik.bmp");
}

inline QString noBackground(const QString &file)
{
    return QStringLiteral("Brak bitmapy stanowiącej tło okna:\n") + file;
}

inline QString badMaskFormat(const QString &file)
{
    // The "\n" after the colon puts the file name on its own line, and the closing requirement
    // starts on the next line.
    return QStringLiteral("Niewłaściwy format pliku BMP (maski): \n") + file
           + QStringLiteral("\n- musi dwukolorowa czarno-biała (1 BIT)");
}

inline QString missingMask(const QString &file)
{
    return QStringLiteral("Plik:\n") + file
           + QStringLiteral("\ndo którego odnosi się wpis w projekcie menu, nie istnieje!");
}

inline QString noToolsBackground(const QString &value)
{
    // The raw value is put inside double quotes, so an empty value or one with stray spaces can
    // still be seen in the box.
    return QStringLiteral("Brak bitmapy stanowiącej tło paska narzędziowego:\n\"") + value + u'"';
}

inline QString exportNeedsDescription()
{
    return QStringLiteral("Eksportuj jako INFOCD działa tylko wtedy, gdy projekt posiada obiekt:\n"
                          "OPIS PROGRAMÓW !!!");
}

inline QString exportNeedsProjectFile(const QString &file)
{
    // The file name follows on a new line, after the list of project extensions the export
    // accepts.
    return QStringLiteral("Eksportować można tylko do pliku projektu (*.KLV, *.INI, *.SBL):\n") + file;
}

inline QString saveFailed(const QString &file, const QString &reason)
{
    // File and reason each get their own line. writeOpenProject supplies the reason, either the
    // profile file's errorString or one of the messages below.
    return QStringLiteral("Nie można zapisać pliku:\n") + file + u'\n' + reason;
}

// Why a write into the open project stopped: another program put a file of
// another kind (a data file, a text, a picture) in its place.
inline QString noLongerAProject()
{
    return QStringLiteral("Plik nie jest już plikiem projektu menu; projektu w nim nie zapisano.");
}

inline QString cannotCreate(const QString &file)
{
    return QStringLiteral("Nie można utworzyć pliku:\n") + file;
}

inline QString templatePrompt() { return QStringLiteral("Wprowadź nazwę dla nowego szablonu:"); }
inline QString templateProposal() { return QStringLiteral("Nowy Szablon"); }

inline QString badTemplateName(const QString &name)
{
    // The rule is quoted in the text: an empty name, "..", a backslash or a slash. The escapes
    // make the user see a single backslash inside quotes.
    return QStringLiteral("Niewłaściwa nazwa szablonu: \"") + name
           + QStringLiteral("\"\nNazwa nie może być pusta ani zawierać \"..\", \"\\\" lub \"/\".");
}

inline QString templateExists(const QString &name)
{
    return QStringLiteral("Szablon \"") + name + QStringLiteral("\" już istnieje. Czy zastąpić go?");
}

// A link (or a file) of that name in the templates folder is not
// written through.
inline QString templateNotAFolder(const QString &name, const QString &templatesFolder)
{
    return QStringLiteral("Szablonu \"") + name + QStringLiteral("\" nie zapisano: w folderze szablonów\n")
           + templatesFolder + QStringLiteral("\npod tą nazwą jest dowiązanie lub plik, a nie folder.");
}

inline QString templateFileIsALink(const QString &file)
{
    return QStringLiteral("Szablonu nie zapisano: plik\n") + file
           + QStringLiteral("\njest dowiązaniem, a szablon zapisuje się tylko w folderze szablonów.");
}

inline QString projectFilter()
{
    // Each pattern is listed in upper and lower case, so the filter matches on file systems that
    // tell letter case apart.
    return QStringLiteral("Pliki konfiguracji menu (*.KLV *.klv);;Pliki szablonu menu (*.SBL *.sbl);;"
                          "Wszystkie pliki (*)");
}

inline QString infoCdFilter()
{
    // Unlike projectFilter, this one also takes *.INI files, in line with the extensions that
    // exportNeedsProjectFile names.
    return QStringLiteral("Pliki konfiguracji menu (*.KLV, *.INI) (*.INI *.ini *.KLV *.klv);;"
                          "Pliki szablonu menu (*.SBL *.sbl);;Wszystkie pliki (*)");
}

inline QString infoCdDialogCaption() { return QStringLiteral("Wybierz istniejący(!) plik projektu..."); }

inline QString noCdFolder(const QString &project, const QString &proposal)
{
    // %1 is the project and %2 the proposed folder. The last three lines explain the Yes, No and
    // Cancel answers, so the box showing this text has to offer exactly those three buttons with
    // those meanings.
    return QStringLiteral("Projekt %1\nnie leży w katalogu płyty (folderze z plikiem AUTORUN.INF).\n"
                          "Ścieżki plików zapisuje się względem katalogu płyty, a bez niego - od \"/\", "
                          "i na płycie nie zadziałają.\n\n"
                          "Czy uczynić katalogiem płyty folder:\n%2\n\n"
                          "Tak - utwórz w nim AUTORUN.INF\nNie - wybierz inny folder\n"
                          "Anuluj - pracuj bez katalogu płyty")
        .arg(project, proposal);
}

inline QString chooseCdFolderCaption()
{
    return QStringLiteral("Katalog płyty (musi zawierać projekt):");
}

inline QString cdFolderMustHoldProject(const QString &folder, const QString &project)
{
    // Both names are filled by one arg call, folder first and project second.
    return QStringLiteral("Folder %1 nie zawiera projektu %2 - nie może być jego katalogiem płyty.").arg(folder, project);
}

inline QString cannotMakeCdFolder(const QString &folder, const QString &reason)
{
    // The reason goes on its own line after the folder it concerns.
    return QStringLiteral("Nie można utworzyć pliku AUTORUN.INF w folderze %1:\n%2").arg(folder, reason);
}

inline QString cdFolderShown(const QString &folder)
{
    // This text and noCdFolderShown below are the two readings of the CD folder state: a named
    // folder, or none, in which case paths count from "/".
    return QStringLiteral("Katalog płyty: %1").arg(folder);
}

inline QString noCdFolderShown()
{
    return QStringLiteral("Katalog płyty: brak (ścieżki od \"/\")");
}

// The CD folder of the open project is no longer as it was opened: a stick
// pulled out leaves an empty mount point, where nothing may be written.
inline QString cdFolderGone(const QString &folder, const QString &project)
{
    // It names both the folder and the project, because the same text is used whether the folder,
    // its AUTORUN.INF or the project is the one that is missing.
    return QStringLiteral("Katalogu płyty %1 już nie ma - czy nośnik (np. pendrive) został odłączony?\n"
                          "Nie ma w nim pliku AUTORUN.INF albo otwartego projektu %2. Nic tam nie zapisano.")
        .arg(folder, project);
}

} // namespace DesignerMessages
