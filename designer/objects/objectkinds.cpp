/*
 * Holds the palette's fixed tables and the lookups that choose the hint window key for a kind of
 * object. entries() lists each palette button with its caption and the kind it creates.
 * titleAndOthersHints() gives seven object ids their own keys. paletteHintKey() tries the category
 * key, then that table, then the hint a new object of the kind receives.
 */
#include "objectkinds.h"

#include <projectfile/projectformat.h>

using namespace ProjectFormat;

namespace PaletteKinds {

const std::array<Entry, 21> &entries()
{
    static const std::array<Entry, 21> table = {{
        {"klwKategorii", "Klawisz kategorii", CategoryKey},
        {"klwStart", "Start", StartId},
        {"klwEksploruj", "Eksploruj", ExploreId},
        {"klwAmbitny", "Opis", DescriptionEditId},
        {"klwKopiuj", "Kopiuj", CopyId},
        {"klwAbout", "Informacja", AboutId},
        {"klwEdycja", "Edycja", DescriptionToggleId},
        {"klwMuzyka", "Muzyka", MusicId},
        {"klwKoniec", "Koniec/Wróć", CloseId},
        {"klwSzukaj", "Szukaj", SearchId},
        {"klwZrzuty", "Zrzuty", ScreenshotId},
        {"klwLista", "Lista programów", ListId},
        {"klwOpisProgramow", "Opis programów", DescriptionId},
        {"klwNumer", "Numer seryjny", SerialId},
        {"klwSystem", "Wymagany system", SystemId},
        {"klwPRGInfo", "Informacje o programie", InfoId},
        {"klwRozmiar", "Rozmiar programu", RozmiarId},
        {"klwPasek", "Pasek \"narzędzi\"", ToolsId},
        {"klwTytul", "Tytuł aplikacji/Nazwa kategorii", TitleId},
        {"klwMin", "Minimalizuj", MinimizeId},
        {"klwOpcje", "Opcje", OptionsId},
    }};
    return table;
}

const std::array<ClickHint, 7> &titleAndOthersHints()
{
    static const std::array<ClickHint, 7> table = {{
        {TitleId, "Tytul"},
        {DescriptionId, "Opis programów"},
        {ToolsId, "Pasek narzędzi"},
        {SerialId, "Numer seryjny"},
        {SystemId, "Wymagany system"},
        {InfoId, "Info"},
        {RozmiarId, "Rozmiar"},
    }};
    return table;
}

QString titleAndOthersHintKey(int id)
{
    // Linear search; an id not in the table yields an empty string.
    for (const ClickHint &hint : titleAndOthersHints()) {
        if (hint.id == id)
            return QString::fromUtf8(hint.key);
    }
    return {};
}

QString paletteHintKey(int kind)
{
    // CategoryKey is not an object id, so it is checked before the id table.
    if (kind == CategoryKey)
        return QString::fromUtf8(CategoryHintKey);
    const QString key = titleAndOthersHintKey(kind);
    // Kinds that have no click key, StartId for example, fall back to the hint newObjectHint gives
    // that kind.
    return key.isEmpty() ? newObjectHint(kind) : key;
}

} // namespace PaletteKinds
