#pragma once

// What kind of stored file some bytes are: a menu project, a category's data
// file, or something else. The designer writes only into projects and the
// data editor only into data files; both ask here before they open a file,
// so neither ever binds its save to a file of the other kind (or to a text,
// a picture, a program) and writes its sections into it.

#include <QByteArray>
#include <QString>

namespace StoredFile {

enum class Kind {
    // Nothing but blanks (or no bytes at all): a file not written yet, which
    // either program may take as a new, empty document.
    Blank,
    // Sections of a menu project and nothing a data file has.
    Project,
    // "TITLE=" or "DESC=" outside any section, or a section holding a key
    // only a program of a data file has (SETUP, OPIS, KATALOG, ...), whatever
    // the section is called: "[Bonus]" or "[Data]" name programs there.
    DataFile,
    // Anything else: NUL bytes, a picture, text outside any section, no
    // section at all, or sections of neither kind (another program's
    // settings, say).
    Other,
};

Kind kindOf(const QByteArray &bytes);

// The kind of the file at fileName, read whole under the limit for profile
// files. A file that is missing, no regular file, too large or unreadable
// gives no kind and the reason in error (Polish, naming the file).
struct Identified
{
    Kind kind = Kind::Other;
    QString error;
    bool missing = false;
    bool ok() const { return error.isEmpty(); }
};
Identified identify(const QString &fileName);

// Which kinds each program may open and write: the designer a blank file or
// a project, the data editor a blank file or a data file.
bool opensAsProject(Kind kind);
bool opensAsDataFile(Kind kind);

} // namespace StoredFile
