/*
 * Helpers shared by the tests: reading and writing files, a synthetic drag and drop, capturing the
 * texts a widget paints, and tables of ways another program changes or rewrites a file. Further
 * helpers press a key in the next modal message box and list the keys for the changed-file
 * question. Scoped guards cap file size, build a folder tree deeper than a path may be long, or
 * mount a small tmpfs. Each guard does its work in the constructor and undoes it in the
 * destructor. Problems are reported through an ok or mounted flag, or as non-fatal googletest
 * failures that let the test run on.
 */
#include "testsupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>

#include <csignal>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first. If the file cannot be opened nothing is written, yet the path
    // is still returned, so the failure shows up only when the file is read.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which cannot be told apart from an empty
    // file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool dropUrls(QWidget &target, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop is marked unaccepted before it is sent, so isAccepted afterwards reflects what the
    // target's drop handler did.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(&target, &drop);
    // Events posted by the drop handler are run before the result is read.
    QApplication::processEvents();
    return enter.isAccepted() && drop.isAccepted();
}

namespace {

// A paint device that keeps the texts drawn on it and nothing else.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : m_engine(this), m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList texts;

protected:
    // The device reports fixed metrics: 96 dpi, 32-bit depth and a ratio of 1, sized like the
    // widget. Any other metric reads 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Pixmaps, polygons and paths are dropped. Only drawTextItem records anything, appending
        // each item's text to the device in drawing order.
        explicit Engine(TextRecorder *device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { m_device->texts.append(item.text()); }
        Type type() const override { return User; }

    private:
        TextRecorder *m_device;
    };

    // The engine is mutable because paintEngine is const but must hand out a non-const engine.
    mutable Engine m_engine;
    QSize m_size;
};

} // namespace

QStringList textsDrawnBy(QWidget &widget)
{
    // The recorder is sized like the widget. render paints the widget and its children into it,
    // and the texts come back in the order they were drawn.
    TextRecorder recorder(widget.size());
    widget.render(&recorder);
    return recorder.texts;
}

const OutsideChange outsideChanges[3] = {
    {"changed in place",
     [](const QString &path, const QByteArray &added) {
         QFile file(path);
         // Appending in place keeps the same file, which only grows.
         if (!file.open(QIODevice::Append) || file.write(added) != added.size())
             ADD_FAILURE() << "cannot append to " << path.toStdString();
     }},
    {"replaced by another file",
     [](const QString &path, const QByteArray &added) {
         // The new content goes to a side file first. Then the original is removed and the side
         // file renamed to the path, so the path names a different file holding the old bytes plus
         // added.
         const QString other = path + QStringLiteral(".TMP");
         writeFile(other, readFile(path) + added);
         if (!QFile::remove(path) || !QFile::rename(other, path))
             ADD_FAILURE() << "cannot replace " << path.toStdString();
     }},
    {"removed and written anew",
     [](const QString &path, const QByteArray &added) {
         // The bytes are read before the removal, because after it there is nothing left to read.
         const QByteArray bytes = readFile(path) + added;
         if (!QFile::remove(path))
             ADD_FAILURE() << "cannot remove " << path.toStdString();
         writeFile(path, bytes);
     }},
};

namespace {

QDateTime modifiedTime(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

void setModifiedTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // The file is opened because setFileTime works on an open file; ReadWrite without Truncate
    // keeps its content.
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        ADD_FAILURE() << "cannot set the time of " << path.toStdString();
}

void copyIntoPlace(const QString &path, const QDateTime &time)
{
    // The bytes are copied to a side file, back-dated to time when time is valid, then renamed
    // over path. POSIX rename replaces an existing target where QFile::rename refuses, so the path
    // ends up naming the copy. An invalid time leaves the copy with its own, newer time.
    const QString other = path + QStringLiteral(".TMP");
    writeFile(other, readFile(path));
    if (time.isValid())
        setModifiedTime(other, time);
    if (::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) != 0)
        ADD_FAILURE() << "cannot put a copy in place of " << path.toStdString();
}

void changeWithinTimeStep(const QString &path)
{
    const QDateTime time = modifiedTime(path);
    QByteArray bytes = readFile(path);
    // The search runs from the end for the last letter. For example, "ab1\n" finds 'b' and becomes
    // "aB1\n", the same size.
    const auto letter = std::find_if(bytes.rbegin(), bytes.rend(), [](char c) { return std::isalpha(uchar(c)); });
    if (letter == bytes.rend()) {
        ADD_FAILURE() << "no letter to change in " << path.toStdString();
        return;
    }
    *letter = char(std::islower(uchar(*letter)) ? std::toupper(uchar(*letter)) : std::tolower(uchar(*letter)));
    QFile file(path);
    // The file is opened without Truncate and written from the start with the same number of
    // bytes, so every byte is overwritten and the size stays the same.
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot change " << path.toStdString();
    // The file is closed before the time is set back, so no buffered write lands afterwards and
    // moves the modification time again.
    file.close();
    setModifiedTime(path, time);
}

} // namespace

// Only the last entry changes the content. The first three keep the bytes equal and differ only in
// whether the file is replaced and what its time becomes.
const OutsideWrite outsideWrites[4] = {
    {"the same bytes in a new file of its time", [](const QString &path) { copyIntoPlace(path, modifiedTime(path)); },
     false},
    {"the same bytes copied into its place", [](const QString &path) { copyIntoPlace(path, {}); }, false},
    {"the same bytes written into it again", [](const QString &path) { writeFile(path, readFile(path)); }, false},
    {"one letter changed within the time step", changeWithinTimeStep, true},
};

const QuestionKey changedFileKeys[3] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier, false},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
    {"Alt+T", Qt::Key_T, Qt::AltModifier, true},
};

void pressInNextMessageBox(int key, Qt::KeyboardModifiers modifiers)
{
    // A zero timer posts the lambda, so it runs inside the modal box's own event loop once the box
    // is open. It must therefore be called before the code that shows the box.
    QTimer::singleShot(0, [key, modifiers] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        // The box is made active so the key event goes to it.
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key(key), modifiers);
        // A button's letter clicks it after a moment, as it shows it pressed.
        if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the key answered nothing";
            // Rejecting closes a box the key left open, so the test does not stay stuck in the
            // box's modal loop.
            box->reject();
        }
    });
}

QString outputDir()
{
    // The path comes from KALVORA_TEST_OUTPUT_DIR, set at build time, and the folder is created on
    // every call.
    const QString dir = QStringLiteral(KALVORA_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir;
}

FileSizeLimit::FileSizeLimit(qint64 maxBytes)
{
    // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of ending
    // the process. Only the soft limit changes; the hard limit stays as it was read.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_oldSoft = qint64(limit.rlim_cur);
    limit.rlim_cur = rlim_t(maxBytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // Settings are restored in reverse order: the old soft limit comes back before the old
    // handler, so the handler is never restored while writes are still capped.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_oldSoft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

QList<QPair<QString, QString>> makeSpecialFiles(const QString &dir)
{
    QDir().mkpath(dir);
    const QString fifo = dir + QStringLiteral("/fifo");
    // Results are not checked, and an entry that already exists is left as it is.
    mkfifo(QFile::encodeName(fifo).constData(), 0600);
    QFile::link(QStringLiteral("/dev/zero"), dir + QStringLiteral("/zero"));
    QDir().mkpath(dir + QStringLiteral("/folder"));
    QFile::link(fifo, dir + QStringLiteral("/fifolink"));
    return {
        {QStringLiteral("FIFO"), fifo},
        {QStringLiteral("link to /dev/zero"), dir + QStringLiteral("/zero")},
        {QStringLiteral("folder"), dir + QStringLiteral("/folder")},
        {QStringLiteral("link to a FIFO"), dir + QStringLiteral("/fifolink")},
    };
}

namespace {

// Removes the nested folders of name below fd, from the bottom up, with
// the file each may hold.
void removeNested(int fd, const QByteArray &name, const QByteArray &fileName)
{
    // O_NOFOLLOW keeps a symbolic link of the same name from being entered. When the open fails,
    // the recursion stops at the deepest folder.
    const int inner = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (inner < 0)
        return;
    // Recursing first removes the deepest folder first. Each folder's file is unlinked, then the
    // folder is removed through its parent's handle, so no path longer than one name is ever used.
    removeNested(inner, name, fileName);
    ::unlinkat(inner, fileName.constData(), 0);
    ::close(inner);
    ::unlinkat(fd, name.constData(), AT_REMOVEDIR);
}

} // namespace

// root gets a trailing slash so folder() can append names directly. All levels and files are made
// here, and ok() reports whether every step worked.
DeepTree::DeepTree(const QString &root, const QByteArray &name, int levels, const QList<QPair<int, qint64>> &files,
                   const QByteArray &fileName)
    : m_root(root.endsWith(u'/') ? root : root + u'/')
    , m_name(name)
    , m_fileName(fileName)
    , m_levels(levels)
{
    QDir().mkpath(m_root);
    // Each level is created and opened relative to the handle of the level above, and then that
    // parent handle is closed. Only one descriptor is held at a time, and no long path is ever
    // passed.
    int current = ::open(QFile::encodeName(m_root).constData(), O_RDONLY | O_DIRECTORY);
    bool ok = current >= 0;
    for (int level = 1; ok && level <= levels; ++level) {
        // mkdirat fails when the folder already exists, which stops the build with ok false.
        const int next = ::mkdirat(current, name.constData(), 0700) == 0
                             ? ::openat(current, name.constData(), O_RDONLY | O_DIRECTORY)
                             : -1;
        ::close(current);
        current = next;
        ok = current >= 0;
        // Files are matched to the level just opened. For example, levels 3 with files {{2, 100}}
        // gives root/name/name/setup.exe of 100 bytes. Two entries for the same level truncate the
        // same file, so the last size wins.
        for (const auto &file : files) {
            if (!ok || file.first != level)
                continue;
            const int out = ::openat(current, fileName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ok = out >= 0 && ::ftruncate(out, file.second) == 0;
            if (out >= 0)
                ::close(out);
        }
    }
    if (current >= 0)
        ::close(current);
    m_ok = ok;
}

DeepTree::~DeepTree()
{
    // When root cannot be opened, nothing is removed.
    const int fd = ::open(QFile::encodeName(m_root).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    removeNested(fd, m_name, m_fileName);
    ::close(fd);
}

QString DeepTree::folder(int level) const
{
    QString path = m_root;
    // For example, root "/tmp/x/", name "a" and level 2 give "/tmp/x/a/a/".
    for (int i = 0; i < level; ++i)
        path += QFile::decodeName(m_name) + u'/';
    return path;
}

TestMount::TestMount() : TestMount(QString()) {}

// m_own is declared before m_path, so it is constructed first and its path is ready here. It is
// used only when no folder is given.
TestMount::TestMount(const QString &folder) : m_path(folder.isEmpty() ? m_own.path() : folder)
{
    QDir().mkpath(m_path);
    // The mount fails where the process may not mount, and mounted() is then false.
    m_mounted = ::mount("kalvora-test", QFile::encodeName(m_path).constData(), "tmpfs", 0, "size=4m") == 0;
}

TestMount::~TestMount()
{
    // MNT_DETACH unmounts lazily, so the unmount goes through even while files on it are still
    // open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

bool TestMount::makeReadOnly() const
{
    // The existing mount is remounted read-only. Without a mount there is nothing to remount, and
    // false is returned.
    return m_mounted
           && ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace TestSupport
