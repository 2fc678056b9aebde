/*
 * Holds the project file's tables (the window's single objects, the function keys, and each key's
 * default for the designer and for the runtime) and the helpers that turn object ids into key
 * names and back and convert font styles and glyph layouts to and from text. ProjectValues wraps a
 * Platform::ProfileFile for one Reader. Its overloads without a fallback look the default up in
 * kDefaults for that reader, and path values are resolved against the drive root in the way that
 * reader needs. rebaseStoredPaths walks the same pathValuedKeys() table to rewrite stored paths in
 * place.
 */
#include "projectformat.h"

#include <paths.h>
#include <screenlimits.h>

#include <array>

namespace ProjectFormat {
namespace {

// One named object of a project window. Its key is how the profile sections refer to it instead of
// a number.
struct SingleObject {
    int id;
    const char *key;
    const char *hint; // the designer's hint of a new one
};

// objectKey and newObjectHint index this by id - ListId, so the entries must follow the ids from
// ListId to RozmiarId in order with no gaps.
constexpr std::array<SingleObject, 9> kSingleObjects = {{
    {ListId, "LIST", ""},
    {SerialId, "SERIAL", "Numer seryjny"},
    {SystemId, "SYSTEM", "Wymagany system"},
    {ToolsId, "TOOLS", ""},
    {DescriptionId, "DESCRIPTION", ""},
    {TitleId, "TITLE", ""},
    {BackId, "BACK", ""},
    {InfoId, "INFO", "Informacje o programie"},
    {RozmiarId, "ROZMIAR", "Rozmiar programu"},
}};

struct FunctionKey {
    const char *caption;
    const char *hint;
};

// Indexed by id - 10001.
const std::array<FunctionKey, 12> kFunctionKeys = {{
    {"Start", "Start"},
    {"Kopiuj", "Kopiuj"},
    {"Opis", "Dodatkowy opis"},
    {"Eksploruj", "Eksploruj"},
    {"Informacja o...", "Informacja o..."},
    {"Koniec", "Zakończ program"},
    {"Szukaj", "Znajdź program(y)"},
    {"Edycja opisu", "Edycja opisu"},
    {"MIN", "Minimalizuj"},
    {"Muzyka", "ON"},
    {"Zrzut", "Zrzut ekranowy"},
    {"Opcje", "Opcje menu"},
}};

// A default value for one section and key. An empty runtime string is not the same as nullptr: it
// gives the runtime "" where the designer has text, as FUNCTIONS_HINT/INFO does.
struct Default {
    const char *section;
    const char *key;
    const char *designer;
    const char *runtime; // nullptr: the same as the designer's
};

// Searched in order by defaultValue with letter case ignored, so the first entry for a section and
// key wins.
const std::array<Default, 59> kDefaults = {{
    {"WINDOW", "WIDTH", "640", nullptr},
    {"WINDOW", "HEIGHT", "480", nullptr},
    {"WINDOW", "NOBORDER", "0", nullptr},
    {"WINDOW", "NOBORDERICONS", "0", nullptr},
    {"WINDOW", "COLOR", "clBlack", nullptr},
    {"WINDOW", "BACK_ALIGN", "1", nullptr},
    {"WINDOW", "BACKGROUND", "", "BACK.BMP"},
    {"WINDOW", "TILE", "0", nullptr},
    {"WINDOW", "TOOLS_ALIGN", "1", nullptr},
    {"WINDOW", "TOOLS_COLOR", "clBLACK", nullptr},
    {"WINDOW", "TOOLS_BACKGROUND", "", "TOOLS.BMP"},
    {"WINDOW", "TOOLS_TILE", "0", nullptr},
    {"WINDOW", "LIST", "clYellow", "clWindow"},
    {"WINDOW", "LISTSelected", "clBlue", nullptr},
    {"WINDOW", "LISTTRANSP", "0", nullptr},
    {"WINDOW", "DESC", "clYellow", "clBlue"},
    {"WINDOW", "DESCTRANSP", "1", nullptr},
    {"WINDOW", "SERIAL", "clWINDOW", "clWindow"},
    {"WINDOW", "SYSTEM", "clWINDOW", "clWindow"},
    {"WINDOW", "INFO", "clWINDOW", "clWindow"},
    {"WINDOW", "ROZMIAR", "clWINDOW", "clWindow"},
    {"WINDOW", "TITLE", "clWINDOW", "clWindow"},
    {"WINDOW", "SERIAL_IF_IS", "0", nullptr},
    {"WINDOW", "SYSTEM_IF_IS", "0", nullptr},
    {"WINDOW", "PRGInfo_IF_IS", "0", nullptr},
    {"WINDOW", "SIZE_IF_IS", "0", nullptr},
    {"WINDOW", "LIST_ON_CLICK", "0", nullptr},
    {"WINDOW", "ONE_PROG_KAT", "0", nullptr},
    {"WINDOW", "DESC_ON_MOVE", "0", nullptr},
    {"WINDOW", "CURSOR_HAND", "0", nullptr},
    {"WINDOW", "ALWAYS_DOWN", "0", nullptr},
    {"WINDOW", "AUTOLOAD", "0", nullptr},
    {"WINDOW", "HintKolor", "clInfoBk", nullptr},
    {"WINDOW", "HintTextKolor", "clInfoText", nullptr},
    {"WINDOW", "HintOval", "0", nullptr},
    {"WINDOW", "KOPIA_FONT_COLOR", "clYellow", nullptr},
    {"SOUND", "BACKGROUND", "", nullptr},
    {"SOUND", "MPEG_DLL", "", nullptr},
    {"SOUND", "ON_UP", "", nullptr},
    {"SOUND", "ON_DOWN", "", nullptr},
    {"SOUND", "ON_MOVE", "", nullptr},
    {"BONUS", "MASKA", "", nullptr},
    {"CDROM", "CD_TITLE", "ZELTRIN KALVORA 4.0", nullptr},
    {"CDROM", "CD_DESCRIPTION", "", nullptr},
    {"ZELTRIN", "CDROM_ID", "", "ZELTRIN CDROM"},
    {"Ekran", "AVI", "*.AVI", nullptr},
    {"Ekran", "BMP", "*.BMP", nullptr},
    {"AVI", "H", "200", nullptr},
    {"AVI", "W", "320", nullptr},
    {"BMP", "H", "200", nullptr},
    {"BMP", "W", "320", nullptr},
    {"FUNCTIONS_HINT", "SERIAL", "Numer seryjny", nullptr},
    {"FUNCTIONS_HINT", "SYSTEM", "Wymagany system", nullptr},
    {"FUNCTIONS_HINT", "INFO", "Informacje o programie", ""},
    {"FUNCTIONS_HINT", "ROZMIAR", " ROZMIAR", ""},
    // The runtime's information window; the designer exports these keys.
    {"INFOCD", "FONT_COLOR", "", "clYellow"},
    {"INFOCD", "PLIK", "", "INFOCD.TXT"},
    {"INFOCD", "LEFT", "", "10"},
    {"INFOCD", "TOP", "", "10"},
}};

// The table names are plain ASCII, so reading them as Latin-1 compares them exactly as written.
bool sameName(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

bool isProjectSection(const QString &name)
{
    using namespace Sections;
    // Built once on first use. The lookup trims the name and ignores letter case, so " window "
    // counts as a project section.
    static const QStringList all{Names,    Data,     Glyph,     Functions, FunctionsCaption, FunctionsHint,
                                 WordWrap, LayHow,   NumGlyphs, NoBorder,  NewBorder,        FontName,
                                 FontColor, FontSize, FontStyle, Left,     Top,              Width,
                                 Height,   Objects,  NextWindow, NextWindowIni, Window,      Sound,
                                 Bonus,    Cdrom,    Zeltrin,   Ekran,     InfoCd};
    return all.contains(name.trimmed(), Qt::CaseInsensitive);
}

bool isCategoryId(int id)
{
    // Both bounds count, as they do in the two checks below.
    return id >= FirstCategoryId && id <= LastCategoryId;
}

bool isFunctionId(int id)
{
    return id >= FirstFunctionId && id <= LastFunctionId;
}

bool isSingleObjectId(int id)
{
    return id >= ListId && id <= RozmiarId;
}

QString objectKey(int id)
{
    // Made once: the readers and writers ask for these keys again and again.
    static const std::array<QString, kSingleObjects.size()> singleObjectKeys = [] {
        std::array<QString, kSingleObjects.size()> keys;
        for (size_t i = 0; i < kSingleObjects.size(); ++i)
            keys[i] = QLatin1String(kSingleObjects[i].key);
        return keys;
    }();
    // Only the named objects have a word as their key. Any other id, in range or not, is written
    // as its decimal number, so 42 gives "42".
    if (isSingleObjectId(id))
        return singleObjectKeys[size_t(id - ListId)];
    return QString::number(id);
}

std::optional<int> objectIdFromKey(const QString &key)
{
    // Names are tried before numbers, with the key trimmed and letter case ignored: " list " gives
    // ListId.
    for (const SingleObject &object : kSingleObjects) {
        if (sameName(key.trimmed(), object.key))
            return object.id;
    }
    bool ok = false;
    const int id = key.trimmed().toInt(&ok);
    // A number counts only as a category or function id. Any other number, or text that is not a
    // number, gives nullopt.
    if (ok && (isCategoryId(id) || isFunctionId(id)))
        return id;
    return std::nullopt;
}

QString newObjectCaption(int id)
{
    // This must come before the single-object test, because TitleId lies in that range and would
    // otherwise get an empty caption.
    if (id == TitleId)
        return QStringLiteral("Wybrana Kategoria");
    if (isSingleObjectId(id))
        return {};
    if (isFunctionId(id))
        return QString::fromUtf8(kFunctionKeys[size_t(id - FirstFunctionId)].caption);
    // The caption counts from 1000, so id 1003 gets "Kategoria3".
    if (isCategoryId(id))
        return QStringLiteral("Kategoria%1").arg(id - 1000);
    return {};
}

QString newObjectHint(int id)
{
    if (isFunctionId(id))
        return QString::fromUtf8(kFunctionKeys[size_t(id - FirstFunctionId)].hint);
    if (isSingleObjectId(id))
        return QString::fromUtf8(kSingleObjects[size_t(id - ListId)].hint);
    return {};
}

FontStyles addFontStyles(const QString &text, FontStyles current)
{
    const QString upper = text.toUpper();
    if (upper.contains(u'B'))
        current |= FontBold;
    if (upper.contains(u'I'))
        current |= FontItalic;
    if (upper.contains(u'U'))
        current |= FontUnderline;
    return current;
}

QString fontStylesToString(FontStyles styles)
{
    // Letters are written in the fixed order B, I, U. Read back through addFontStyles with no
    // styles set, they give the same set again.
    QString text;
    if (styles & FontBold)
        text += u'B';
    if (styles & FontItalic)
        text += u'I';
    if (styles & FontUnderline)
        text += u'U';
    return text;
}

GlyphLayout glyphLayoutFromString(const QString &text, GlyphLayout current)
{
    // Only an exact single letter, in either case, is recognised. Any other text keeps current.
    const QString upper = text.toUpper();
    if (upper == u"L")
        return GlyphLayout::Left;
    if (upper == u"R")
        return GlyphLayout::Right;
    if (upper == u"T")
        return GlyphLayout::Top;
    if (upper == u"B")
        return GlyphLayout::Bottom;
    return current;
}

QString glyphLayoutToString(GlyphLayout layout)
{
    switch (layout) {
    case GlyphLayout::Right: return QStringLiteral("R");
    case GlyphLayout::Top: return QStringLiteral("T");
    case GlyphLayout::Bottom: return QStringLiteral("B");
    case GlyphLayout::Left: break;
    }
    // Left is written as "L", which glyphLayoutFromString reads back as Left.
    return QStringLiteral("L");
}

QRect defaultBounds(Reader reader, int id)
{
    // The rectangles are x, y, width, height. Text fields are 22 high in the runtime and 25 in the
    // designer.
    const int fieldHeight = reader == Reader::Runtime ? 22 : 25;
    switch (id) {
    case ListId: return {100, 100, 150, 300};
    case SerialId: return {10, 30, 75, fieldHeight};
    case SystemId:
    case InfoId:
    case RozmiarId: return {10, 10, 75, fieldHeight};
    // The designer's tool bar defaults to zero width, the runtime's to the full 640.
    case ToolsId: return reader == Reader::Runtime ? QRect(0, 0, 640, 50) : QRect(0, 0, 0, 50);
    case DescriptionId:
    case TitleId: return {375, 100, 150, 300};
    // Categories, function keys and unknown ids have no default position.
    default: return {0, 0, 0, 0};
    }
}

QRect defaultInfoCdBounds(const QSize &window)
{
    // Leaves a 10-pixel margin on every side: a 640x480 window gives 10, 10, 620, 460.
    return {10, 10, window.width() - 20, window.height() - 20};
}

QString defaultValue(Reader reader, const QString &section, const QString &key)
{
    for (const Default &entry : kDefaults) {
        if (sameName(section, entry.section) && sameName(key, entry.key)) {
            // A null runtime entry falls back to the designer's value. A non-null one, even "", is
            // used as it is.
            const char *value = reader == Reader::Runtime && entry.runtime ? entry.runtime
                                                                           : entry.designer;
            return QString::fromUtf8(value);
        }
    }
    // A section and key with no entry default to "".
    return {};
}

ProjectValues::ProjectValues(const Platform::ProfileFile &file, Reader reader, QString driveRoot)
    : m_file(file)
    , m_reader(reader)
    , m_driveRoot(std::move(driveRoot))
{
}

QString ProjectValues::text(const QString &section, const QString &key, const QString &fallback) const
{
    return m_file.readString(section, key, fallback);
}

int ProjectValues::integer(const QString &section, const QString &key, int fallback) const
{
    return m_file.readInteger(section, key, fallback);
}

bool ProjectValues::boolean(const QString &section, const QString &key, bool fallback) const
{
    return m_file.readBool(section, key, fallback);
}

Platform::TColor ProjectValues::color(const QString &section, const QString &key,
                                      Platform::TColor fallback) const
{
    // A missing key gives the fallback without parsing anything. Only a value that is present is
    // handed to stringToColor.
    if (!m_file.valueExists(section, key))
        return fallback;
    return Platform::stringToColor(m_file.readString(section, key, {}), fallback);
}

FontStyles ProjectValues::fontStyles(const QString &section, const QString &key, FontStyles current) const
{
    return addFontStyles(m_file.readString(section, key, {}), current);
}

GlyphLayout ProjectValues::glyphLayout(const QString &section, const QString &key, GlyphLayout current) const
{
    // A missing key reads as "L" and so gives Left whatever current is. Only present text that is
    // not a layout letter keeps current.
    return glyphLayoutFromString(m_file.readString(section, key, QStringLiteral("L")), current);
}

QString ProjectValues::path(const QString &section, const QString &key, const QString &fallback) const
{
    const QString stored = m_file.readString(section, key, fallback);
    // An empty stored value (or an empty fallback) stays empty and is never passed to resolve.
    return stored.isEmpty() ? QString() : resolve(stored);
}

QString ProjectValues::resolve(const QString &storedPath) const
{
    // The designer also finds what a project stored before its CD folder
    // was made; the runtime reads a generated CD, whose paths are its own.
    return m_reader == Reader::Designer ? Platform::resolveDocumentPath(m_driveRoot, storedPath)
                                        : Platform::resolveStoredPath(m_driveRoot, storedPath);
}

const QList<PathValuedKey> &pathValuedKeys()
{
    // An entry with an empty key means every key of that section holds a path. rebaseStoredPaths
    // then walks the section's key names instead of one key.
    static const QList<PathValuedKey> keys = {
        {Sections::Data, {}},
        {Sections::Glyph, {}},
        {Sections::NextWindowIni, {}},
        {Sections::Window, QStringLiteral("BACKGROUND")},
        {Sections::Window, QStringLiteral("TOOLS_BACKGROUND")},
        {Sections::Bonus, QStringLiteral("MASKA")},
        {Sections::Sound, QStringLiteral("ON_UP")},
        {Sections::Sound, QStringLiteral("ON_DOWN")},
        {Sections::Sound, QStringLiteral("ON_MOVE")},
        {Sections::Sound, QStringLiteral("BACKGROUND")},
        {Sections::Cdrom, QStringLiteral("CD_DESCRIPTION")},
        {Sections::InfoCd, QStringLiteral("MASKA")},
        {Sections::InfoCd, QStringLiteral("BMP")},
        {Sections::InfoCd, QStringLiteral("PLIK")},
        {Sections::Ekran, QStringLiteral("AVI")},
        {Sections::Ekran, QStringLiteral("BMP")},
    };
    return keys;
}

int rebaseStoredPaths(Platform::ProfileFile &file, const QString &root)
{
    int rewritten = 0;
    // One resolver serves every value of the file, so all the look-ups share it.
    Platform::DocumentPathResolver paths(root);
    const auto rebase = [&](const QString &section, const QString &key) {
        const QString rebased = paths.rebased(file.readString(section, key, {}));
        // An empty result means nothing is rewritten, and the value is neither written nor
        // counted.
        if (rebased.isEmpty())
            return;
        file.writeString(section, key, rebased);
        ++rewritten;
    };
    for (const PathValuedKey &entry : pathValuedKeys()) {
        if (!entry.key.isEmpty()) {
            // A named key is rebased only when it exists, so the rebase never adds a key to the
            // file.
            if (file.valueExists(entry.section, entry.key))
                rebase(entry.section, entry.key);
            continue;
        }
        for (const QString &key : file.keyNames(entry.section))
            rebase(entry.section, key);
    }
    return rewritten;
}

QString ProjectValues::text(const QString &section, const QString &key) const
{
    // A missing key takes this reader's default from kDefaults. For example, WINDOW/BACKGROUND
    // reads "BACK.BMP" in the runtime and "" in the designer.
    return text(section, key, defaultValue(m_reader, section, key));
}

int ProjectValues::integer(const QString &section, const QString &key) const
{
    // A default of "", or of non-numeric text, gives 0. WINDOW/WIDTH defaults to 640.
    return integer(section, key, defaultValue(m_reader, section, key).toInt());
}

bool ProjectValues::boolean(const QString &section, const QString &key) const
{
    // The default text is read as a number, so "1" gives true and "" or "0" give false.
    return boolean(section, key, defaultValue(m_reader, section, key).toInt() != 0);
}

Platform::TColor ProjectValues::color(const QString &section, const QString &key) const
{
    // When the default text is not a colour name, or is empty, the fallback becomes clBlack.
    const auto fallback = Platform::colorFromString(defaultValue(m_reader, section, key));
    return color(section, key, fallback.value_or(Platform::clBlack));
}

QRect ProjectValues::bounds(int id) const
{
    // Uses the default rectangle of the object's kind for this reader.
    return bounds(id, defaultBounds(m_reader, id));
}

QRect ProjectValues::bounds(int id, const QRect &fallback) const
{
    return bounds(objectKey(id), fallback);
}

QRect ProjectValues::bounds(const QString &key, const QRect &fallback) const
{
    using namespace Platform::ScreenLimits;
    // Each side is read from its own section (LEFT, TOP, WIDTH, HEIGHT) under the object's key and
    // clamped on its own. A missing one keeps that side of the fallback.
    return QRect(clampCoordinate(integer(Sections::Left, key, fallback.left())),
                 clampCoordinate(integer(Sections::Top, key, fallback.top())),
                 clampExtent(integer(Sections::Width, key, fallback.width())),
                 clampExtent(integer(Sections::Height, key, fallback.height())));
}

QSize ProjectValues::windowSize() const
{
    using namespace Platform::ScreenLimits;
    // Defaults are 640 by 480 from kDefaults, for both readers, and each is clamped as an extent.
    return QSize(clampExtent(integer(Sections::Window, QStringLiteral("WIDTH"))),
                 clampExtent(integer(Sections::Window, QStringLiteral("HEIGHT"))));
}

} // namespace ProjectFormat
