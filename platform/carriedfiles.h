#pragma once

#include <QString>
#include <QStringList>

// What the runtime carries onto a CD beside itself: the folder "linux" next
// to the program holds the libraries it loads (lib/), Qt's plug-ins
// (plugins/), the faces of the Windows font names (fonts/), a General MIDI
// sound font (sounds/), Qt's Polish texts (translations/) and the licence
// texts of all of them (licenses/). The build lays it out; generation copies
// it with the runtime. A program with the folder beside it takes these
// before the machine's own, so the menu looks and sounds the same on every
// machine, and on the author's as on the user's.

namespace Platform {

// The folder's name beside the program.
QString carriedFolderName();

// One of the carried sub-folders of the running program, with a final "/";
// empty when the program carries none.
QString carriedFolder(const QString &subFolder);

// Called before the application object is made: Qt loads its plug-ins only
// from the carried folder, when there is one, never from the machine's Qt,
// whose version may not be the carried libraries'.
void useCarriedQtPlugins();

// The files carried beside program (a full path), relative to the
// program's folder ("linux/lib/..."), sorted; empty when it carries none.
QStringList carriedFilesOf(const QString &program);

} // namespace Platform
