#pragma once

// Generation of a CD folder from a saved project, without widgets:
// listSources -> makePlan (targets, checks) -> execute -> report.
// Nothing is deleted unless every check of the plan passed.

#include "config/generatorconfig.h"

#include <datafile/datafile.h>
#include <fileidentity.h>
#include <filestamp.h>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace Platform {
class ProfileFile;
}

namespace Generation {

// The folder a file goes to on the CD. Runtime: what the runtime carries
// beside itself, into the menu folder with the folders it lies in there.
enum class Route { None, Data, Multimedia, Menu, Runtime };

using FileIdentity = Platform::FileIdentity;

// One line of the source list.
struct SourceLine {
    // Warning: a file a copied data file names that the CD will not hold.
    enum class Kind { Header, Message, File, Warning };
    Kind kind = Kind::File;
    QString text;        // as stored (project values), the full path ([PLIKI] entries), or from the runtime's folder (what it carries)
    QString path;        // the file on disk; empty for headers and messages
    bool exists = false; // the tick
    bool notRegular = false; // there, but no regular file (a FIFO, a device): never copied
    FileIdentity id;     // of the file, when it exists
    bool fromSettings = false; // named by Dodorurav.cfg: always to the menu folder
    Route route = Route::None;
    QString carriedAs; // Runtime: the path from the runtime's folder, kept on the CD
    bool runtime = false; // the runtime itself ([PLIKI] MENU)
    qint64 size = 0;   // of the file, when it exists
    // Shown after the text: an existing file that no folder takes, or one
    // that cannot be read.
    QString note;
    bool warned = false; // there, yet drawn as a warning: a data file that cannot be read
    QString displayText() const { return note.isEmpty() ? text : text + QStringLiteral(" ") + note; }
};

inline const QString NotCopiedNote = QStringLiteral("(nie zostanie skopiowany)");
inline const QString NotRegularNote = QStringLiteral("(to nie jest zwykły plik, nie zostanie skopiowany)");

// The folders the dialog's fields name, absolute.
struct Folders {
    QString menu, multimedia, data;
};

// The menu folder generation proposes: menuFolder as Dodorurav.cfg names it,
// else "MENU" in the project's CD folder, else (no CD folder) in the home
// folder's "KalvoraCD".
QString proposedMenuFolder(const QString &menuFolder, const QString &driveRoot, const QString &home);
// The three fields for a proposed menu folder: it, then it + "/Multimedia/"
// and + "/Dane/" (before the fields get their final "/").
Folders proposedFolders(const QString &menuFolder);

// A file or folder that a program of a data file names and that the CD will
// not hold: missing, or lying outside the CD folder. Or a data file that
// cannot be read at all: the runtime cannot read its copy either.
struct DataFileWarning {
    QString dataFile; // the data file's name
    QString program;  // its section
    QString key;      // SETUP, KATALOG, ... or DESC for the category
    QString value;    // as stored
    bool outside = false; // found, but outside the CD folder; else missing
    QString unreadable;   // why the data file itself cannot be read; empty when it can
    QString text() const;
};

// What the data files among sources name, looked at from the CD folder
// cdRoot as the runtime will. programs counts the programs with a warning.
struct DataFileCheck {
    std::vector<DataFileWarning> warnings;
    int programs = 0;
    // Data files with paths stored from "/" before the CD folder existed:
    // their copies are to hold those paths from cdRoot.
    std::set<FileIdentity> storedFromTop;
    // Each data file as it was read, to tell a file saved since.
    std::map<FileIdentity, Platform::FileStamp> stamps;
    // Data files that cannot be read, and why.
    std::map<FileIdentity, QString> unreadable;
};
DataFileCheck checkDataFiles(const std::vector<SourceLine> &sources, const QString &cdRoot);
// The warnings as lines of the source list, under a header of their own.
std::vector<SourceLine> warningLines(const DataFileCheck &check);
// Gives the lines of data files that cannot be read their reason, drawn
// as warnings: such a file is there, yet no ordinary ticked line.
void markUnreadable(std::vector<SourceLine> &sources, const DataFileCheck &check);

// A field with a final "/" (an empty one stays empty and is refused later).
QString withSlash(const QString &folder);

// The route of a file name by its extension (compared upper-cased, exactly).
Route routeByExtension(const QString &fileName);

// The source list of a project: the configuration files, then the files of
// each, then the files Dodorurav.cfg names. project is the open project,
// projectPath its file; stored values resolve from driveRoot.
std::vector<SourceLine> listSources(const Platform::ProfileFile &project, const QString &projectPath,
                                    const QString &driveRoot, const GeneratorConfig &settings);

// A target of the plan.
struct Target {
    QString path;         // folder + file name
    QString source;       // the file copied there
    FileIdentity sourceId;
    Route route = Route::None;
    bool exists = false;  // before generation
    bool inPlace = false; // the source itself: neither deleted nor copied
    bool configuration = false; // a project or sub-window copy to rewrite
};

struct Plan {
    QString driveRoot;
    QString projectPath;
    QString cdRoot;        // where AUTORUN.INF goes
    Folders folders;       // with final "/"
    // The folders as stored paths from the CD root ("MENU\", "MENU\Dane\").
    QString storedMenu, storedMultimedia, storedData;
    std::vector<SourceLine> sources;
    std::vector<Target> targets; // in source order, each file once
    QStringList refusals;        // why nothing may be done; empty when it may
    DataFileCheck dataFiles;     // what the copied data files name off the CD
    bool ok() const { return refusals.isEmpty(); }
    // What the runtime adds to the CD: itself and what it carries.
    qint64 runtimeBytes() const;
    QString folderOf(Route route) const;
    QString storedFolderOf(Route route) const;
};

// The CD root of a menu folder: the nearest folder at or above it that holds
// "AUTORUN.INF" (any case), else its parent.
QString cdRootOf(const QString &menuFolder);

// Targets and every check that must pass before anything is deleted. When
// driveRoot is a CD folder, the menu folder must lie inside it.
Plan makePlan(const std::vector<SourceLine> &sources, const Folders &folders, const QString &driveRoot,
              const QString &projectPath);

// What AUTORUN.INF starts and its icon ("path,n", may be empty).
struct AutorunChoice {
    // OPEN names the runtime; else the autostart program, when it is copied
    // onto the CD (else the runtime after all).
    bool menu = false;
    QString icon;
};

// Progress of the copy: the group's title, files done of total; false stops.
using ProgressFn = std::function<bool(const QString &title, int done, int total, const QString &name)>;

// Tells when progress is worth showing: at a new title, and then a few times
// a second. A window repainted after each of thousands of files would spend
// longer painting than the copy takes.
class ProgressPacer
{
public:
    static constexpr int IntervalMs = 40;
    bool due(const QString &title);

private:
    QElapsedTimer m_shown;
    QString m_title;
};

// Something generation could not do. A file or folder that failed carries
// its reason, so that a reason shared by many files is told once; what
// concerns no single file (a stopped copy, a refused plan) is a message.
struct Failure {
    enum class Step { Delete, MakeFolder, Copy, Message };
    Step step = Step::Message;
    QString path;   // the file or folder; empty for a message
    QString reason; // why, in Polish (the system's words where it gave any); a message's whole text
    QString text() const; // one line: what, which and why
};

struct Report {
    std::vector<Failure> failures;
    QStringList copied;     // targets written
    bool renameFailed = false;
    bool autostartWritten = false; // OPEN names the autostart program
    bool starterWritten = false;   // autorun.sh starts it on Linux
    bool ok() const { return failures.empty() && !renameFailed; }
    QStringList errors() const; // each failure's text()
};

// The failures for the user: each reason once, with how many files it hit
// and their names under it, in the order met; messages after them.
QString failureDetails(const std::vector<Failure> &failures);

inline const QString DataTitle = QStringLiteral("Pliki danych ...");
inline const QString MultimediaTitle = QStringLiteral("Pliki multimedialne ...");
inline const QString MenuTitle = QStringLiteral("Aplikacje i konfiguracja ...");
inline const QString RuntimeTitle = QStringLiteral("Program menu i jego biblioteki ...");

// A size as the messages give it: "83,4 MB".
QString sizeText(qint64 bytes);

// Carries out a plan that passed its checks; project is the open project
// (read for the start-screen files of every copy).
Report execute(const Plan &plan, const Platform::ProfileFile &project, const GeneratorConfig &settings,
               const AutorunChoice &autorun, const ProgressFn &progress = {});

} // namespace Generation
