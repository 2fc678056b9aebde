#pragma once

#include <safefile.h>

#include <functional>

class DesignerContext;
class QWidget;

namespace Platform {
class ProfileFile;
}

// Every write into the open project's file goes through here. The edit is
// made on a profile object of its own, read from the disk (a file that is
// gone starts from what was read of it), and that object becomes the open
// one only once the write reached the disk. So a write that fails leaves
// the open object as the disk has it: nothing of it stays pending for a
// later write (a second-window tick, its undo) to carry there.
// Such a write keeps what another program put into the file meanwhile, and
// the file stays one the next save asks about; only a write over the
// content this designer last read or wrote (or a save the user let write
// over another program's change) keeps the file its own, so the next save
// does not ask. A file that another program has made one of another kind
// (a data file, a picture) is not written, and nothing is written when the
// CD folder of the project is gone.
// The result holds the message of a failure, empty when none.
enum class OpenProjectOwner { IfUnchanged, Designer };
Platform::WriteResult writeOpenProject(DesignerContext &context,
                                       const std::function<void(Platform::ProfileFile &)> &edit,
                                       OpenProjectOwner owner = OpenProjectOwner::IfUnchanged);

// Tells the user that the project file fileName could not be written, and
// why.
void tellSaveFailed(QWidget *parent, const QString &fileName, const QString &error);
