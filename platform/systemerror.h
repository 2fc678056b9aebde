#pragma once

#include <QString>

namespace Platform {

// Why the system refused a call (an errno value), in the programs' Polish:
// "Brak miejsca na dysku" for a full disk and the like; "Błąd systemu nr n"
// for a number the table does not know, never the system's English.
QString systemErrorText(int errorNumber);

} // namespace Platform
