#pragma once

// Why a start, an opening through the desktop or a file class registration
// failed, in the programs' Polish: the callers put these after their own
// message. fileMissing() is also the programs' one text for a file that is
// not there, which the designer's and the data editor's messages give.

#include <QString>

namespace LaunchTexts {

inline QString fileMissing(const QString &path)
{
    return QStringLiteral("Plik %1 nie istnieje").arg(path);
}

inline QString notAFolder(const QString &path)
{
    return QStringLiteral("%1 nie jest katalogiem").arg(path);
}

inline QString noApplication(const QString &path)
{
    return QStringLiteral("Żaden program nie otwiera pliku %1").arg(path);
}

inline QString noTextEditor(const QString &path)
{
    return QStringLiteral("Nie ustawiono edytora tekstu, który otworzyłby plik %1").arg(path);
}

inline QString applicationDidNotOpen(const QString &application, const QString &path)
{
    return QStringLiteral("Program %1 nie otworzył pliku %2").arg(application, path);
}

inline QString openerFailed(const QString &path, int status)
{
    return QStringLiteral("Pulpit nie otworzył pliku %1 (xdg-open zakończył się kodem %2)").arg(path).arg(status);
}

inline QString notStarted(const QString &program)
{
    return QStringLiteral("Nie udało się uruchomić programu %1").arg(program);
}

inline QString notStarted(const QString &program, const QString &reason)
{
    return notStarted(program) + QStringLiteral(": ") + reason;
}

// What a program that did not start gives as its reason.
inline const QString MissingOrNotAllowed = QStringLiteral("nie ma takiego programu albo brak uprawnień do jego uruchomienia");
inline const QString StartTimedOut = QStringLiteral("przekroczono czas oczekiwania na start");

inline QString notWritten(const QString &path)
{
    return QStringLiteral("Nie udało się zapisać pliku %1").arg(path);
}

} // namespace LaunchTexts
