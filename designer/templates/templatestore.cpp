/*
 * Lists project templates, each being a subfolder of a templates folder found without regard to
 * case in the user's folder and in the program's folder, and copies, deletes or previews them.
 * listTemplates gathers the user's folders first, then the shipped ones, keeps one entry per
 * case-folded name and sorts the result by name. The other functions take one listed Template and
 * check again with stillThere that its folder exists before acting. Removing and saving a preview
 * refuse shipped templates. Every failure comes back as a Result holding a TemplateMessages text,
 * and an empty Result means success.
 */
#include "templatestore.h"

#include "templates/templatemessages.h"

#include <collation.h>
#include <fileidentity.h>
#include <paths.h>
#include <safefile.h>
#include <systemerror.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Templates {
namespace {

// A template folder: a real folder, not a link to one, and no hidden name.
bool isTemplateFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink() && !info.fileName().startsWith(u'.');
}

// Gives the full path of the entry named FolderName in dir, matched in any letter case, or an
// empty string when dir is empty or has no such entry.
QString templatesFolderIn(const QString &dir)
{
    if (dir.isEmpty())
        return {};
    const QString found = Platform::findEntryCaseInsensitive(dir, FolderName);
    return found.isEmpty() ? QString() : QDir(dir).filePath(found);
}

// Appends each template folder whose case-folded name is not yet in names and records that name,
// so folders added by an earlier call win over later ones that differ only in case. Hidden and
// system entries are listed so that isTemplateFolder alone decides what is kept.
void addTemplatesOf(const QString &folder, bool shipped, QList<Template> &templates, QSet<QString> &names)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString folded = entry.fileName().toCaseFolded();
        if (!isTemplateFolder(entry) || names.contains(folded))
            continue;
        names.insert(folded);
        templates.append({entry.fileName(), entry.absoluteFilePath(), shipped});
    }
}

// Goes through the local file-name encoding, so std::filesystem gets the same bytes QFile would
// use.
std::filesystem::path localPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

QList<Template> listTemplates(const QString &userDir, const QString &programDir)
{
    const QString user = templatesFolderIn(userDir);
    QString shipped = templatesFolderIn(programDir);
    if (!user.isEmpty() && Platform::isSameFile(user, shipped))
        shipped.clear(); // one folder, listed once as the user's
    QList<Template> templates;
    QSet<QString> names;
    // The user's folder goes first, so its templates hide shipped ones of the same name.
    addTemplatesOf(user, false, templates, names);
    addTemplatesOf(shipped, true, templates, names);
    // A stable sort, so names that textLess leaves unordered keep their listing order.
    std::stable_sort(templates.begin(), templates.end(),
                     [](const Template &a, const Template &b) { return Platform::textLess(a.name, b.name); });
    return templates;
}

bool stillThere(const Template &entry)
{
    return isTemplateFolder(QFileInfo(entry.folder));
}

QString projectFile(const Template &entry)
{
    // The project file is the folder's name plus .SBL in any case on disk; when none is found, the
    // expected name is returned so the later read reports it missing.
    const QString name = entry.name + QStringLiteral(".SBL");
    const QString found = Platform::findEntryCaseInsensitive(entry.folder, name);
    return entry.folder + u'/' + (found.isEmpty() ? name : found);
}

QString previewFile(const Template &entry)
{
    const QString found = Platform::findEntryCaseInsensitive(entry.folder, PreviewName);
    return entry.folder + u'/' + (found.isEmpty() ? PreviewName : found);
}

QImage readPreview(const Template &entry)
{
    return Platform::readPicture(previewFile(entry));
}

Result copyTo(const Template &entry, const QString &target)
{
    const QString source = projectFile(entry);
    if (!stillThere(entry))
        return {TemplateMessages::templateGone(entry.name)};
    // Refused so that the write below never targets the template's own project file.
    if (Platform::isSameFile(source, target))
        return {TemplateMessages::copyOntoTemplate(target)};
    // The read is bounded by the Profile size limit, and its error text goes on a second line
    // under the missing-file message.
    const Platform::ReadResult read = Platform::readRegularFile(source, Platform::SizeLimits::Profile);
    if (!read.ok())
        return {TemplateMessages::noTemplateFile(source) + u'\n' + read.error};
    // Written anew: a shipped template's read-only bits must not make the
    // new project unsavable.
    const Platform::WriteResult written = Platform::writeWholeFile(target, read.bytes);
    if (!written.ok())
        return {TemplateMessages::copyFailed(target, written.error)};
    return {};
}

Result remove(const Template &entry)
{
    if (entry.shipped)
        return {TemplateMessages::shippedTemplate(entry.name)};
    if (!stillThere(entry))
        return {TemplateMessages::templateGone(entry.name)};
    // remove_all takes links as what they are and never enters them.
    std::error_code error;
    // The error_code overload reports failure instead of throwing.
    std::filesystem::remove_all(localPath(entry.folder), error);
    if (error)
        return {TemplateMessages::deleteFailed(entry.folder, Platform::systemErrorText(error.value()))};
    return {};
}

QImage previewPicture(const QImage &picture, const QSize &size)
{
    // A null picture, or a size with a zero or negative side, gives a null image.
    if (picture.isNull() || size.isEmpty())
        return {};
    // Stretched to exactly size regardless of aspect, then reduced to 24-bit RGB, the format
    // savePreview writes.
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
}

Result savePreview(const Template &entry, const QImage &picture)
{
    if (entry.shipped)
        return {TemplateMessages::shippedTemplate(entry.name)};
    if (!stillThere(entry))
        return {TemplateMessages::templateGone(entry.name)};
    const QString file = previewFile(entry);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The BMP is encoded in memory first, so a failed encoding leaves the existing preview file
    // untouched.
    if (picture.isNull() || !picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return {TemplateMessages::previewFailed(file, QStringLiteral("BMP"))};
    const Platform::WriteResult written = Platform::writeWholeFile(file, bytes);
    if (!written.ok())
        return {TemplateMessages::previewFailed(file, written.error)};
    return {};
}

} // namespace Templates
