/*
 * Turns errno values into fixed Polish texts by a linear search of a constant table, and falls
 * back to a numbered message for values the table lacks. Each row pairs a number with a UTF-8
 * string literal. The first row with a matching number is the one returned, so row order matters
 * only where two constants share a value. The #if guards leave out EOPNOTSUPP and EWOULDBLOCK
 * where they equal ENOTSUP and EAGAIN, and either way both give the same text.
 */
#include "systemreasons.h"

#include <cerrno>

namespace Platform {
namespace {

// One table row, kept as a plain aggregate so that the whole table can be constexpr.
struct Reason {
    int errorNumber;
    // A string literal, so it lives for the whole run and is never freed.
    const char *text;
};

// Files and folders first, then what removable and network media report
// when they are pulled, hang or go away, then the rest a user can meet.
constexpr Reason kReasons[] = {
    {ENOSPC, "Brak miejsca na dysku"},
    {EDQUOT, "Przekroczony przydział miejsca na dysku"},
    {EFBIG, "Plik jest za duży"},
    {EROFS, "Nośnik jest tylko do odczytu"},
    {EACCES, "Brak uprawnień"},
    {EPERM, "Operacja niedozwolona"},
    {ENOENT, "Nie ma takiego pliku ani katalogu"},
    {ENOTDIR, "Część ścieżki nie jest katalogiem"},
    {EISDIR, "To jest katalog"},
    {EEXIST, "Plik już istnieje"},
    {ENOTEMPTY, "Katalog nie jest pusty"},
    {ENAMETOOLONG, "Za długa nazwa pliku"},
    {ELOOP, "Za dużo dowiązań symbolicznych"},
    {EMLINK, "Za dużo dowiązań"},
    {EXDEV, "Plików nie można przenosić między dyskami"},
    {ETXTBSY, "Plik programu jest w użyciu"},
    {EBUSY, "Urządzenie lub zasób jest zajęty"},
    {ENOLCK, "Brak wolnych blokad plików"},
    {EBADF, "Nieprawidłowy uchwyt pliku"},
    {ESPIPE, "W tym pliku nie można zmieniać pozycji"},
    {EOVERFLOW, "Wartość za duża dla tego typu danych"},
    {EMFILE, "Za dużo otwartych plików"},
    {ENFILE, "Za dużo otwartych plików w systemie"},
    {EIO, "Błąd wejścia/wyjścia"},
    {ENODEV, "Nie ma takiego urządzenia"},
    {ENXIO, "Nie ma takiego urządzenia lub adresu"},
    {ENOMEDIUM, "Brak nośnika w napędzie"},
    {EMEDIUMTYPE, "Niewłaściwy rodzaj nośnika"},
    {ESTALE, "Plik sieciowy jest już nieaktualny"},
    {ENOTCONN, "Połączenie z nośnikiem zostało przerwane"},
    {ETIMEDOUT, "Przekroczono czas oczekiwania"},
    {ETIME, "Przekroczono czas oczekiwania"},
    {EHOSTDOWN, "Komputer w sieci jest wyłączony"},
    {EHOSTUNREACH, "Brak połączenia z komputerem w sieci"},
    {ENETDOWN, "Sieć nie działa"},
    {ENETUNREACH, "Sieć jest nieosiągalna"},
    {ENETRESET, "Sieć przerwała połączenie"},
    {ECONNRESET, "Połączenie zostało zerwane"},
    {ECONNREFUSED, "Połączenie zostało odrzucone"},
    {ECONNABORTED, "Połączenie zostało przerwane"},
    {EPIPE, "Przerwany potok"},
    {EREMOTEIO, "Błąd zdalnego wejścia/wyjścia"},
    {ENOSYS, "Funkcja nie jest obsługiwana"},
    {ENOTSUP, "Operacja nie jest obsługiwana"},
#if EOPNOTSUPP != ENOTSUP
    {EOPNOTSUPP, "Operacja nie jest obsługiwana"},
#endif
    {ENOTTY, "Niewłaściwa operacja dla tego urządzenia"},
    {EAGAIN, "Zasób chwilowo niedostępny"},
#if EWOULDBLOCK != EAGAIN
    {EWOULDBLOCK, "Zasób chwilowo niedostępny"},
#endif
    {EINTR, "Operacja przerwana"},
    {ECANCELED, "Operacja anulowana"},
    {EDEADLK, "Uniknięto zakleszczenia zasobu"},
    {ENOMEM, "Brak pamięci"},
    {EFAULT, "Nieprawidłowy adres"},
    {EINVAL, "Nieprawidłowy argument"},
    {ERANGE, "Wynik poza zakresem"},
    {EILSEQ, "Niewłaściwy znak w nazwie"},
    {ENOEXEC, "To nie jest program, który system umie uruchomić"},
    {E2BIG, "Za długa lista argumentów"},
    {ECHILD, "Brak procesu potomnego"},
    {ESRCH, "Nie ma takiego procesu"},
    {ENODATA, "Brak danych"},
    {ENOBUFS, "Brak miejsca w buforze"},
    {EUCLEAN, "System plików wymaga naprawy"},
    {EBADMSG, "Uszkodzone dane"},
    {ENOKEY, "Brak wymaganego klucza"},
};

} // namespace

// Returns a new std::string on each call, copied from the literal, so the caller owns the result.
std::string systemReason(int errorNumber)
{
    // The table is small and constant, so a front-to-back scan is cheap and needs no sorting to
    // stay correct when rows are added.
    for (const Reason &reason : kReasons) {
        if (reason.errorNumber == errorNumber)
            return reason.text;
    }
    // Every number without a row ends here, including 0 and negative values: 4711 gives "Błąd
    // systemu nr 4711", and std::to_string writes the minus sign of a negative number.
    return "Błąd systemu nr " + std::to_string(errorNumber);
}

} // namespace Platform
