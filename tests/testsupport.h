#pragma once

#include <QByteArray>
#include <Qt>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class QWidget;

namespace TestSupport {

// Writes bytes to a file (creating its folders) and returns its path.
QString writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// A drag of urls entering target and their drop on it, as the desktop sends
// them, with the events that follow handled; whether both were taken.
bool dropUrls(QWidget &target, const QList<QUrl> &urls);

// The ways another program changes a file a program has read, each leaving
// the file's bytes followed by added: written in place, replaced through a
// rename, removed and written anew.
struct OutsideChange {
    const char *name;
    void (*apply)(const QString &path, const QByteArray &added);
};
extern const OutsideChange outsideChanges[3];

// Writes of another program into a file a program has read, and whether
// they change its bytes. The same bytes come back in a new file of its time
// (as a stick pulled and plugged in again gives the file a new inode),
// copied into its place now, or written into it again: no change. One
// letter changes case, the file's size and modification time kept, as a
// change within FAT's 2-second time step looks: a change.
struct OutsideWrite {
    const char *name;
    void (*apply)(const QString &path);
    bool changesBytes;
};
extern const OutsideWrite outsideWrites[4];

// Presses key in the next message box shown (the programs' real one, with
// no stand-in answering it), and lets it close.
void pressInNextMessageBox(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The keys at the question before a save writes over another program's
// change: Enter and Escape keep the file, Alt+T writes.
struct QuestionKey {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool writes;
};
extern const QuestionKey changedFileKeys[3];

// Folder in the build tree where tests leave pictures for reviewers.
QString outputDir();

// Every text widget draws when it paints itself whole, its children with
// it: one entry for each run of text the painter hands on.
QStringList textsDrawnBy(QWidget &widget);

// A full disk for this process while it lives: files cannot grow beyond
// maxBytes (RLIMIT_FSIZE), and a write past it fails instead of raising
// SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    qint64 m_oldSoft = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// The special files a CD can name in place of a regular one, made in dir:
// a FIFO, a link to /dev/zero, a folder and a link to the FIFO. Returns
// name -> path.
QList<QPair<QString, QString>> makeSpecialFiles(const QString &dir);

// Folders nested below root, each of the same name, deeper than a path may
// be long: made, filled and removed through handles, level by level. A
// level may hold a file of fileName with the given size (level 1 is the
// first folder below root).
class DeepTree
{
public:
    DeepTree(const QString &root, const QByteArray &name, int levels, const QList<QPair<int, qint64>> &files,
             const QByteArray &fileName = "setup.exe");
    ~DeepTree();
    DeepTree(const DeepTree &) = delete;
    DeepTree &operator=(const DeepTree &) = delete;

    bool ok() const { return m_ok; }
    // The folder of a level, with a trailing "/" (root's own for 0).
    QString folder(int level) const;

private:
    QString m_root;
    QByteArray m_name;
    QByteArray m_fileName;
    int m_levels = 0;
    bool m_ok = false;
};

// A small tmpfs mounted at a folder while it lives, where the system lets
// the tests mount one (root with the right to mount): a disc or a stick
// that can be made read-only, which root cannot write either, unlike a
// folder without write permission. Without a folder it is mounted on an
// empty temporary one of its own. Where mounting is refused, mounted() is
// false and the test skips.
class TestMount
{
public:
    TestMount();
    explicit TestMount(const QString &folder); // made when missing
    ~TestMount();
    TestMount(const TestMount &) = delete;
    TestMount &operator=(const TestMount &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }
    // Mounted again read-only, as a CD or a write-protected stick is.
    bool makeReadOnly() const;

private:
    QTemporaryDir m_own;
    QString m_path;
    bool m_mounted = false;
};

} // namespace TestSupport
