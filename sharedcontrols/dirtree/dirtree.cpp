/*
 * Shows mounted volumes as top-level nodes of a tree, with their folders below, read lazily when a
 * node is first expanded. Each node keeps its folder path (ending in a slash) and its read, link
 * and user-data values in item data roles. m_roots keeps per-root facts: the volume last seen
 * there and the last folder selected on it. The volume source's change signal adds and removes
 * roots and resets a root whose medium serial changed, while m_lock mutes selection handling
 * during such bulk changes. Owner callbacks can veto folders, supply listings, set icons and hear
 * of deletions, selection changes, clicks and drops.
 */
#include "dirtree.h"

#include <collation.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace {

// PathRole holds the node's folder path ending in '/'. ReadRole is true once its children were
// read. UserDataRole carries the record's UserData. LinkRole marks symbolic links, which are never
// expanded.
enum Role { PathRole = Qt::UserRole, ReadRole, UserDataRole, LinkRole };

// For example, "/home" becomes "/home/" and "/home/" stays as it is; an empty path becomes "/".
QString withSlash(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

// The trash folders of the desktop: ".Trash" and ".Trash-<uid>" at a
// volume's top and the user's ".local/share/Trash".
bool isTrashFolder(const QStringList &names, qsizetype index)
{
    // Lower-cased so that ".Trash" and ".Trash-1000" both match the prefixes below.
    const QString name = names.at(index).toLower();
    if (name == u".trash" || name.startsWith(QStringLiteral(".trash-")))
        return true;
    return name == u"trash" && index >= 2 && names.at(index - 1) == u"share" && names.at(index - 2) == u".local";
}

// Strictly below a trash folder; the trash folder itself is shown.
bool isBelowTrash(const QString &path)
{
    // The loop stops before the last name, so a trash folder at the end of the path is not tested.
    // For "/home/u/.local/share/Trash/files/", i=4 is "Trash" and 5<6, which gives true; for
    // "/home/u/.local/share/Trash/", i reaches only 3, which gives false.
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        if (isTrashFolder(names, i))
            return true;
    }
    return false;
}

// Case-insensitive, Polish letters in place; names differing only in case
// keep a fixed order.
bool nameLess(const TDirTree::TDirRec &a, const TDirTree::TDirRec &b)
{
    const int order = Platform::compareText(a.Name, b.Name);
    // Equal by collation falls back to QString's code-unit order, so "Abc" sorts before "abc"
    // every time.
    return order != 0 ? order < 0 : a.Name < b.Name;
}

QStyle::StandardPixmap driveIconOf(Platform::VolumeKind kind)
{
    // Fixed, RAM-disk and unknown volumes all get the hard-disk icon.
    switch (kind) {
    case Platform::VolumeKind::CdRom: return QStyle::SP_DriveCDIcon;
    case Platform::VolumeKind::Removable: return QStyle::SP_DriveFDIcon;
    case Platform::VolumeKind::Remote: return QStyle::SP_DriveNetIcon;
    default: return QStyle::SP_DriveHDIcon;
    }
}

TDirTree::TDriveType driveTypeOf(Platform::VolumeKind kind)
{
    switch (kind) {
    case Platform::VolumeKind::Removable: return TDirTree::drtRemovable;
    case Platform::VolumeKind::Fixed: return TDirTree::drtFixed;
    case Platform::VolumeKind::Remote: return TDirTree::drtRemote;
    case Platform::VolumeKind::CdRom: return TDirTree::drtCDRom;
    case Platform::VolumeKind::RamDisk: return TDirTree::drtRamDisk;
    case Platform::VolumeKind::Unknown: break;
    }
    return TDirTree::drtUnknown;
}

// The folder as it is on disk, each name matched exactly first and then
// without regard to case; empty when there is no such folder.
// The folder below folder that names lead to, matched in any letter case;
// of names that differ only in case, the exact one first, then the others,
// until one leads all the way.
QString folderBelow(const QString &folder, QStringView names)
{
    // Each call takes the first name of names. For example, with folder "/" and names
    // "home/User/", the name is "home"; if both "Home" and "home" exist, "home" is tried first as
    // "/home/" with "User/" left. A trailing slash leaves an empty last name, which returns the
    // folder reached, and "//" simply skips an empty name.
    const qsizetype slash = names.indexOf(u'/');
    const QStringView name = names.first(slash < 0 ? names.size() : slash);
    if (name.isEmpty())
        return slash < 0 ? folder : folderBelow(folder, names.sliced(slash + 1));
    QStringList candidates;
    // Hidden and system folders count too; "." and ".." are left out.
    for (const QString &entry : QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry == name)
            candidates.prepend(entry);
        else if (entry.compare(name, Qt::CaseInsensitive) == 0)
            candidates.append(entry);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        const QString below = folder + candidate + u'/';
        const QString found = slash < 0 ? below : folderBelow(below, names.sliced(slash + 1));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// An existing folder is returned as written, with a slash added. Only absolute paths get the
// case-insensitive search from "/"; a relative path that is not a folder gives empty.
QString existingFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return withSlash(path);
    if (!path.startsWith(u'/'))
        return {};
    return folderBelow(QStringLiteral("/"), QStringView(path).sliced(1));
}

// The hourglass while the tree reads folders.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

const QString TDirTree::InvalidPathName = QStringLiteral("Invalid Path Name");

// m_initialDirectory is captured here and opened at the first show. The folder icon keeps closed
// pixmaps for the Normal mode and open ones for Selected, so the selected node shows an open
// folder.
TDirTree::TDirTree(QWidget *parent)
    : QTreeWidget(parent)
    , m_source(&Platform::VolumeSource::instance())
    , m_initialDirectory(QDir::currentPath())
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false); // children are added in order
    const QIcon closed = QFileIconProvider().icon(QFileIconProvider::Folder);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (const int size : {16, 24, 32}) {
        m_folderIcon.addPixmap(closed.pixmap(size), QIcon::Normal);
        m_folderIcon.addPixmap(open.pixmap(size), QIcon::Selected);
    }
    connect(m_source, &Platform::VolumeSource::changed, this, &TDirTree::volumesChanged);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { currentNodeChanged(current); });
    connect(this, &QTreeWidget::itemExpanded, this, &TDirTree::nodeExpanded);
}

TDirTree::~TDirTree()
{
    OnDeleteItem = nullptr; // the owner may be gone already
}

// Connections from the old source are dropped first, so its changes stop arriving. A null source
// restores the shared instance.
void TDirTree::setVolumeSource(Platform::VolumeSource *source)
{
    disconnect(m_source, nullptr, this, nullptr);
    m_source = source ? source : &Platform::VolumeSource::instance();
    connect(m_source, &Platform::VolumeSource::changed, this, &TDirTree::volumesChanged);
}

// Before the first read only the setting is stored, and it takes effect when the drives are read.
// After that, the whole tree is rebuilt.
void TDirTree::setDirTypes(TDirTypes types)
{
    if (types == m_dirTypes)
        return;
    m_dirTypes = types;
    if (m_readDone)
        Reload();
}

void TDirTree::setGoBelowRecycleBin(bool below)
{
    if (below == m_goBelowRecycleBin)
        return;
    m_goBelowRecycleBin = below;
    if (m_readDone)
        Reload();
}

// Uses RefreshDrives rather than Reload: roots are only added or removed, so the expanded folders
// of kept volumes stay.
void TDirTree::setDriveTypes(TDriveTypes types)
{
    if (types == m_driveTypes)
        return;
    m_driveTypes = types;
    if (m_readDone)
        RefreshDrives();
}

// Ignored when drops are not supported, as in TEditorDirTree. Both the widget and its viewport
// take the flag because a scroll area receives drops through its viewport.
void TDirTree::setAcceptDropFiles(bool accept)
{
    if (!m_dropsSupported)
        return;
    m_acceptDropFiles = accept;
    setAcceptDrops(accept);
    viewport()->setAcceptDrops(accept);
}

// A null node gives an empty path.
QString TDirTree::pathOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, PathRole).toString() : QString();
}

bool TDirTree::childrenRead(const QTreeWidgetItem *node)
{
    return node && node->data(0, ReadRole).toBool();
}

// --- filters ---

bool TDirTree::acceptsDriveKind(Platform::VolumeKind kind) const
{
    // Unknown volume kinds are tested against the drtUnknown flag.
    return m_driveTypes.testFlag(driveTypeOf(kind));
}

// The trash check comes before OnAddDir, so trash contents are rejected without asking the owner.
// The handler vetoes a folder by clearing doAdd, which starts true. Volume roots pass through here
// too.
bool TDirTree::acceptsFolder(const QString &path)
{
    if (!m_goBelowRecycleBin && isBelowTrash(path))
        return false;
    bool doAdd = true;
    if (OnAddDir)
        OnAddDir(this, path, doAdd);
    return doAdd;
}

// dtAll accepts everything. With only dtNormal, hidden folders are rejected; with only dtHidden,
// only hidden folders pass; with both, every folder passes.
bool TDirTree::passesAttributeFilter(const TDirRec &rec) const
{
    if (m_dirTypes.testFlag(dtAll))
        return true;
    if (rec.Hidden && !m_dirTypes.testFlag(dtHidden))
        return false;
    return m_dirTypes.testFlag(dtNormal) || rec.Hidden;
}

// Sorted with the same collation that refreshRoots uses when it inserts a new root, so both keep
// one order.
QList<Platform::Volume> TDirTree::acceptedVolumes()
{
    QList<Platform::Volume> accepted;
    for (const Platform::Volume &volume : m_source->volumes()) {
        if (acceptsDriveKind(volume.kind) && acceptsFolder(volume.rootPath))
            accepted << volume;
    }
    std::sort(accepted.begin(), accepted.end(), [](const Platform::Volume &a, const Platform::Volume &b) {
        return Platform::compareText(a.rootPath, b.rootPath) < 0;
    });
    return accepted;
}

// --- reading folders ---

QList<TDirTree::TDirRec> TDirTree::folderEntries(const QString &path)
{
    QList<TDirRec> entries;
    if (OnFindDir) {
        TDirRec rec;
        int result = 0;
        for (bool first = true;; first = false) {
            rec = TDirRec();
            OnFindDir(this, path, rec, result, first);
            if (result != 0)
                break;
            entries << rec;
        }
        return entries;
    }
    const QFileInfoList found =
        QDir(path).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : found)
        entries << TDirRec{info.fileName(), true, info.isHidden(), info.isSymLink(), {}};
    return entries;
}

// any_of stops at the first accepted subfolder, but the whole listing is still read first.
bool TDirTree::hasAcceptedSubfolder(const QString &path)
{
    const QList<TDirRec> entries = folderEntries(path);
    return std::any_of(entries.begin(), entries.end(), [&](const TDirRec &rec) {
        return rec.Directory && passesAttributeFilter(rec) && acceptsFolder(path + rec.Name + u'/');
    });
}

// Sets the expand arrow without creating children. Links never get one. Remote volumes always get
// one without touching the disk. Other folders are listed once, and when none of their subfolders
// is accepted, the arrow is hidden because the node has no children.
void TDirTree::probe(QTreeWidgetItem *node)
{
    const QTreeWidgetItem *root = rootOf(node);
    const auto facts = m_roots.constFind(pathOf(root));
    const bool remote = facts != m_roots.cend() && facts->volume.kind == Platform::VolumeKind::Remote;
    if (node->data(0, LinkRole).toBool())
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    else if (remote || hasAcceptedSubfolder(pathOf(node)))
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    else
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Marked read first, so a link, or a folder whose listing is empty, is never listed again on later
// expands. Old children go through deleteChildren, so OnDeleteItem hears of them. Each new child's
// path is the parent path plus its name and '/'. Each child is then probed, which lists every
// child folder once more.
void TDirTree::readChildren(QTreeWidgetItem *node)
{
    node->setData(0, ReadRole, true);
    deleteChildren(node);
    if (node->data(0, LinkRole).toBool())
        return;
    const QString path = pathOf(node);
    QList<TDirRec> entries = folderEntries(path);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const TDirRec &rec) {
                                     return !rec.Directory || rec.Name.isEmpty() || rec.Name == u"."
                                            || rec.Name == u".." || !passesAttributeFilter(rec)
                                            || !acceptsFolder(path + rec.Name + u'/');
                                 }),
                  entries.end());
    std::sort(entries.begin(), entries.end(), nameLess);
    for (const TDirRec &rec : std::as_const(entries)) {
        auto *child = new QTreeWidgetItem(node, QStringList{rec.Name});
        child->setData(0, PathRole, path + rec.Name + u'/');
        child->setData(0, UserDataRole, rec.UserData);
        child->setData(0, LinkRole, rec.Link);
        setIcons(child, m_folderIcon);
    }
    for (int i = 0; i < node->childCount(); ++i)
        probe(node->child(i));
}

void TDirTree::nodeExpanded(QTreeWidgetItem *node)
{
    // Already-read nodes keep their children, so collapsing and expanding again does not reread
    // the disk.
    if (childrenRead(node))
        return;
    WaitCursor wait;
    readChildren(node);
}

void TDirTree::setIcons(QTreeWidgetItem *node, const QIcon &icon)
{
    // The default icon is set before OnGetIcon runs, so the handler can keep it or replace it.
    node->setIcon(0, icon);
    if (OnGetIcon)
        OnGetIcon(this, node);
}

// Depth first, children before their parent, so a handler sees every node of a subtree before that
// subtree is deleted.
void TDirTree::notifyDeletion(QTreeWidgetItem *node)
{
    for (int i = 0; i < node->childCount(); ++i)
        notifyDeletion(node->child(i));
    if (OnDeleteItem)
        OnDeleteItem(this, node);
}

void TDirTree::deleteChildren(QTreeWidgetItem *node)
{
    // The children are detached before notification and deletion, so the tree never holds an item
    // that is being deleted.
    const QList<QTreeWidgetItem *> children = node->takeChildren();
    for (QTreeWidgetItem *child : children) {
        notifyDeletion(child);
        delete child;
    }
}

// --- volumes ---

QTreeWidgetItem *TDirTree::addRootNode(const Platform::Volume &volume, int index)
{
    auto *root = new QTreeWidgetItem(QStringList{volume.caption()});
    root->setData(0, PathRole, volume.rootPath);
    insertTopLevelItem(index, root);
    setIcons(root, style()->standardIcon(driveIconOf(volume.kind)));
    RootFacts &facts = m_roots[volume.rootPath];
    facts.volume = volume;
    if (facts.lastFolder.isEmpty())
        facts.lastFolder = volume.rootPath;
    const bool probeNow = !m_fastLoad
                          && (volume.kind == Platform::VolumeKind::Fixed || volume.kind == Platform::VolumeKind::RamDisk);
    if (probeNow)
        probe(root);
    else
        root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return root;
}

// Children are dropped and the root is marked unread, so the next expand reads the new medium.
// lastFolder is kept. A volume with an empty serial gets no arrow.
void TDirTree::resetRootNode(QTreeWidgetItem *root, const Platform::Volume &volume)
{
    deleteChildren(root);
    root->setData(0, ReadRole, false);
    root->setText(0, volume.caption());
    m_roots[volume.rootPath].volume = volume;
    root->setChildIndicatorPolicy(volume.serial.isEmpty() ? QTreeWidgetItem::DontShowIndicator
                                                          : QTreeWidgetItem::ShowIndicator);
}

// Each node is reported as deleted before clear() removes them. m_lock mutes the selection signals
// that clear() and the rebuild raise. m_roots is not cleared, so each volume's last folder
// survives the rebuild. Setting m_readDone enables the reloads of the setters and volumesChanged.
void TDirTree::ReadDrives()
{
    ++m_lock;
    WaitCursor wait;
    setUpdatesEnabled(false);
    for (int i = 0; i < topLevelItemCount(); ++i)
        notifyDeletion(topLevelItem(i));
    clear();
    const QList<Platform::Volume> volumes = acceptedVolumes();
    for (const Platform::Volume &volume : volumes)
        addRootNode(volume, topLevelItemCount());
    m_readDone = true;
    setUpdatesEnabled(true);
    --m_lock;
    if (currentItem())
        scrollToItem(currentItem());
}

// Roots are walked backwards so removing one does not shift the ones still to visit. A new root
// goes before the first root whose path collates after it. For example, with roots "/" and
// "/media/b/", "/media/a/" lands at index 1.
bool TDirTree::refreshRoots()
{
    const QList<Platform::Volume> volumes = acceptedVolumes();
    bool changed = false;
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *root = topLevelItem(i);
        const bool present = std::any_of(volumes.begin(), volumes.end(),
                                         [&](const Platform::Volume &v) { return v.rootPath == pathOf(root); });
        if (!present) {
            notifyDeletion(root);
            m_roots.remove(pathOf(root));
            delete takeTopLevelItem(i);
            changed = true;
        }
    }
    for (const Platform::Volume &volume : volumes) {
        // rootFor may return an enclosing root such as "/" for "/media/a/", so only an exact path
        // match counts as already present.
        if (rootFor(volume.rootPath) && pathOf(rootFor(volume.rootPath)) == volume.rootPath)
            continue;
        int index = 0;
        while (index < topLevelItemCount() && Platform::compareText(pathOf(topLevelItem(index)), volume.rootPath) <= 0)
            ++index;
        addRootNode(volume, index);
        changed = true;
    }
    if (changed)
        viewport()->update();
    return changed;
}

void TDirTree::RefreshDrives()
{
    ++m_lock;
    const bool changed = refreshRoots();
    // The lock keeps the per-item selection signals quiet, so the owner hears one change at the
    // end, and only if a root was added or removed.
    --m_lock;
    if (changed)
        currentNodeChanged(currentItem());
}

std::optional<Platform::Volume> TDirTree::currentVolumeAt(const QString &rootPath)
{
    for (const Platform::Volume &volume : m_source->volumes()) {
        if (volume.rootPath == rootPath)
            return volume;
    }
    return std::nullopt;
}

// False when the root is null, when the volume is gone from the source or when it has no entry in
// m_roots; true only when the serials differ.
bool TDirTree::mediumChanged(QTreeWidgetItem *root)
{
    if (!root)
        return false;
    const std::optional<Platform::Volume> now = currentVolumeAt(pathOf(root));
    const auto facts = m_roots.constFind(pathOf(root));
    return now && facts != m_roots.cend() && now->serial != facts->volume.serial;
}

// A selection below the root would lose its node to resetRootNode, so it moves to the root first.
// The caller raises the selection change afterwards, since this runs under the lock.
void TDirTree::handleMediumChange(QTreeWidgetItem *root)
{
    const std::optional<Platform::Volume> now = currentVolumeAt(pathOf(root));
    if (!now)
        return;
    ++m_lock;
    QTreeWidgetItem *current = currentItem();
    const bool selectionBelow = current && current != root && rootOf(current) == root;
    resetRootNode(root, *now);
    if (selectionBelow)
        setCurrentItem(root);
    --m_lock;
}

// Volumes came or went, or a medium changed: every changed volume is reset.
void TDirTree::volumesChanged()
{
    // Ignored until the drives have been read once. The removals and medium resets run under the
    // lock, then the owner hears one selection change.
    if (!m_readDone)
        return;
    ++m_lock;
    refreshRoots();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (mediumChanged(topLevelItem(i)))
            handleMediumChange(topLevelItem(i));
    }
    --m_lock;
    currentNodeChanged(currentItem());
}

// --- selection ---

QTreeWidgetItem *TDirTree::rootOf(QTreeWidgetItem *node) const
{
    // A null node gives null.
    while (node && node->parent())
        node = node->parent();
    return node;
}

// The root node whose volume holds path: the longest root path in front of
// it, matched exactly first and then without regard to case.
QTreeWidgetItem *TDirTree::rootFor(const QString &path) const
{
    // For example, with roots "/" and "/media/cd/", the path "/media/cd/x/" matches both and the
    // longer "/media/cd/" wins. "/MEDIA/CD/x/" finds it only in the second, case-insensitive pass.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        QTreeWidgetItem *best = nullptr;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem *root = topLevelItem(i);
            if (path.startsWith(pathOf(root), sensitivity) && (!best || pathOf(root).size() > pathOf(best).size()))
                best = root;
        }
        if (best)
            return best;
    }
    return nullptr;
}

// Reads the node's children on demand, so opening a deep path lists each folder along it.
QTreeWidgetItem *TDirTree::childNamed(QTreeWidgetItem *node, const QString &name)
{
    if (!childrenRead(node))
        readChildren(node);
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int i = 0; i < node->childCount(); ++i) {
            if (node->child(i)->text(0).compare(name, sensitivity) == 0)
                return node->child(i);
        }
    }
    return nullptr;
}

QString TDirTree::currentRootPath() const
{
    const QTreeWidgetItem *root = rootFor(withSlash(QDir::currentPath()));
    // Falls back to the file system's root path when no root holds the current directory.
    return root ? pathOf(root) : QDir::rootPath();
}

// An empty path gives false. "?", which GetSelectedDir returns when nothing is selected, gives
// true and changes nothing. A path that is not an existing folder opens the volume root of the
// current directory instead. When a name along the way is missing, the selection stays as it was,
// yet true is returned.
bool TDirTree::OpenPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (path == u"?")
        return true;
    QString target = existingFolder(path);
    if (target.isEmpty())
        target = currentRootPath();
    WaitCursor wait;
    setUpdatesEnabled(false);
    QTreeWidgetItem *node = rootFor(target);
    if (node) {
        const QStringList names = target.mid(pathOf(node).size()).split(u'/', Qt::SkipEmptyParts);
        for (const QString &name : names) {
            node = childNamed(node, name);
            if (!node)
                break;
        }
    }
    if (node) {
        // The ancestors are expanded so the selected node is visible; expanding them does not
        // reread them, because childNamed has read them already.
        for (QTreeWidgetItem *above = node->parent(); above; above = above->parent())
            above->setExpanded(true);
        setCurrentItem(node);
        scrollToItem(node);
    }
    setUpdatesEnabled(true);
    return true;
}

QString TDirTree::GetSelectedDir() const
{
    const QString path = pathOf(currentItem());
    return path.isEmpty() ? QStringLiteral("?") : path;
}

// If the remembered folder is gone, its volume's root is opened. If nothing is selected after
// that, the first root's last folder is opened.
void TDirTree::Reload()
{
    const QString remembered = GetSelectedDir();
    ReadDrives();
    if (remembered != u"?") {
        OpenPath(remembered);
        if (!currentItem()) {
            if (const QTreeWidgetItem *root = rootFor(remembered))
                OpenPath(pathOf(root));
        }
    }
    if (!currentItem() && topLevelItemCount() > 0)
        OpenPath(m_roots.value(pathOf(topLevelItem(0))).lastFolder);
}

// The medium check can move the selection to the root, so the code reads currentItem() again
// afterwards instead of using current. The selected path becomes that volume's last folder, and
// OnChange may receive a null item.
void TDirTree::currentNodeChanged(QTreeWidgetItem *current)
{
    if (m_lock > 0)
        return;
    QTreeWidgetItem *root = rootOf(current);
    if (mediumChanged(root))
        handleMediumChange(root);
    if (currentItem()) {
        auto facts = m_roots.find(pathOf(rootOf(currentItem())));
        if (facts != m_roots.end())
            facts->lastFolder = GetSelectedDir();
    }
    if (OnChange)
        OnChange(this, currentItem());
}

// --- events ---

void TDirTree::showEvent(QShowEvent *event)
{
    QTreeWidget::showEvent(event);
    // Reads only on the first show, and only when reading on start is enabled. The initial
    // directory is used if it is still a folder, otherwise the current directory.
    if (!m_readOnStart || m_readDone)
        return;
    ReadDrives();
    OpenPath(QFileInfo(m_initialDirectory).isDir() ? m_initialDirectory : QDir::currentPath());
}

// A click on a volume whose medium changed resets it instead of clicking.
void TDirTree::mousePressEvent(QMouseEvent *event)
{
    QTreeWidgetItem *root = rootOf(itemAt(event->position().toPoint()));
    if (root && mediumChanged(root)) {
        handleMediumChange(root);
        currentNodeChanged(currentItem());
        // The press is consumed: the selection does not move and OnClick is not raised.
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
    if (OnClick)
        OnClick(this);
}

void TDirTree::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_acceptDropFiles && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDirTree::dragMoveEvent(QDragMoveEvent *event)
{
    // While dragging, only positions over a node accept, so a drop always has a target folder.
    if (m_acceptDropFiles && event->mimeData()->hasUrls() && itemAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDirTree::dropEvent(QDropEvent *event)
{
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem *target = m_acceptDropFiles ? itemAt(at) : nullptr;
    if (!target || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QStringList files;
    // URLs that are not local files are dropped from the list. A drop with none left is still
    // accepted and reported with an empty list. The reported x and y are viewport coordinates.
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    event->acceptProposedAction();
    if (OnDropFiles)
        OnDropFiles(this, at.x(), at.y(), pathOf(target), files, event->modifiers());
}

// With drops unsupported, setAcceptDropFiles never turns them on for this tree. Trash contents are
// shown. The drives are not read yet here, so setGoBelowRecycleBin only stores its value.
TEditorDirTree::TEditorDirTree(QWidget *parent) : TDirTree(parent)
{
    m_dropsSupported = false;
    setGoBelowRecycleBin(true);
}
