/*
 * Sorts a file's bytes into blank, project, data file or other. kindOf rules out blank bytes, NUL
 * bytes and picture signatures first, then decodes the rest as CP1250 and walks its lines once, as
 * the profile readers see them. identify reads a file under the profile size limit and passes the
 * bytes to kindOf; opensAsProject and opensAsDataFile each accept a blank file besides their own
 * kind.
 */
#include "storedfilekind.h"

#include <datafile/datafile.h>
#include <projectfile/projectformat.h>

#include <cp1250.h>
#include <profilefile.h>
#include <safefile.h>

#include <array>

namespace StoredFile {
namespace {

bool isBlank(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n' && byte != '\f' && byte != '\v')
            return false;
    }
    return true;
}

// The pictures a menu uses (BMP, JPEG, PNG, GIF), by their first bytes.
bool isPicture(QByteArrayView bytes)
{
    static const std::array<QByteArrayView, 5> signatures = {
        QByteArrayView("BM"), QByteArrayView("\xFF\xD8\xFF"), QByteArrayView("\x89PNG"),
        QByteArrayView("GIF87a"), QByteArrayView("GIF89a")};
    for (const QByteArrayView signature : signatures) {
        if (bytes.startsWith(signature))
            return true;
    }
    return false;
}

bool isDataHeaderKey(QStringView key)
{
    return Platform::ProfileSyntax::sameName(key, u"TITLE") || Platform::ProfileSyntax::sameName(key, u"DESC");
}

// One walk over the lines, read as the profile functions read them.
Kind kindOfText(const QString &text)
{
    bool inSection = false;
    bool looseText = false;
    bool projectSection = false;
    // Each pass cuts one line off rest at '\n'; the last line may lack one, and a trailing '\r' is
    // dropped so CRLF lines split the same.
    for (QStringView rest = text; !rest.isEmpty();) {
        const qsizetype end = rest.indexOf(u'\n');
        QStringView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QStringView() : rest.sliced(end + 1);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (const QString section = Platform::ProfileSyntax::sectionName(line); !section.isNull()) {
            inSection = true;
            projectSection = projectSection || ProjectFormat::isProjectSection(section);
            continue;
        }
        QStringView key;
        QStringView value;
        const bool keyLine = Platform::ProfileSyntax::splitKeyLine(line, key, value);
        // Inside a section only a program-only key decides; every other line there is skipped.
        if (inSection) {
            if (keyLine && DataFile::isProgramOnlyKey(key))
                return Kind::DataFile;
            continue;
        }
        // Before the first section, TITLE or DESC marks a data file at once; any other non-blank
        // line not starting with ';' counts as loose text.
        if (keyLine && isDataHeaderKey(key))
            return Kind::DataFile;
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(u';'))
            looseText = true;
    }
    // A project needs at least one project section and no loose text; a stray "x" line above
    // "[LEFT]" makes the file Other.
    return projectSection && !looseText ? Kind::Project : Kind::Other;
}

} // namespace

Kind kindOf(const QByteArray &bytes)
{
    if (isBlank(bytes))
        return Kind::Blank;
    if (bytes.contains('\0') || isPicture(bytes))
        return Kind::Other;
    return kindOfText(Platform::fromCp1250(bytes));
}

Identified identify(const QString &fileName)
{
    const Platform::ReadResult read = Platform::readRegularFile(fileName, Platform::SizeLimits::Profile);
    // missing is set only for the Missing status; other failures still carry their reason in
    // error.
    if (!read.ok())
        return {Kind::Other, read.error, read.status == Platform::ReadResult::Status::Missing};
    return {kindOf(read.bytes), {}, false};
}

bool opensAsProject(Kind kind)
{
    return kind == Kind::Blank || kind == Kind::Project;
}

bool opensAsDataFile(Kind kind)
{
    return kind == Kind::Blank || kind == Kind::DataFile;
}

} // namespace StoredFile
