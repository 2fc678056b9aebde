#pragma once

#include <QString>

namespace Platform {

// Why the system refused a call (an errno value), in the programs' Polish:
// "Brak miejsca na dysku" for a full disk and the like; "Błąd systemu nr n"
// for a number the table does not know, never the system's English.
QString systemErrorText(int errorNumber);

// Why no file can be made in folder (a read-only disc, a pulled stick, no
// permission), in the same words; empty when one can.
QString folderWriteFailure(const QString &folder);

} // namespace Platform
