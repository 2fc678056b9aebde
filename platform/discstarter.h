#pragma once

#include "safefile.h"

#include <QString>
#include <QStringList>

// The Linux desktop's counterpart of AUTORUN.INF: an executable shell script
// "autorun.sh" at the root of a disc, one of the names the freedesktop.org
// autostart specification gives. A file manager that sees it takes the
// disc for software ("x-content/unix-software") and offers to run it, with
// the disc's root as the working folder.

namespace Platform {

inline const QString DiscStarterName = QStringLiteral("autorun.sh");

// The script that starts the program at storedProgram (a stored path from
// the disc's root, "\" separated, such as "MENU\orvanta") with arguments.
// It finds the program from its own folder, wherever the disc is mounted
// (blanks and Polish letters included), and matches each name in any letter
// case, as a disc read without Rock Ridge or Joliet gives them.
QByteArray discStarterScript(const QString &storedProgram, const QStringList &arguments);

// Writes the script as root + "autorun.sh", executable where the file
// system keeps permission bits.
WriteResult writeDiscStarter(const QString &root, const QString &storedProgram, const QStringList &arguments);

} // namespace Platform
