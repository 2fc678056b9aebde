#pragma once

// Why the system refused a call, in the programs' Polish, for code that
// has no Qt (the archive plug-ins and their shared writer): every errno
// value gets a Polish text, one the table does not know its number.

#include <string>

namespace Platform {

// UTF-8 text of errorNumber: "Brak miejsca na dysku" for ENOSPC, "Błąd
// systemu nr 4711" for a number the table does not know.
std::string systemReason(int errorNumber);

} // namespace Platform
