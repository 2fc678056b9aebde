#pragma once

#include <QString>

#include <array>

// The kinds of object the palette offers, in the order a click on the
// surface serves its pressed buttons.
namespace PaletteKinds {

// A category key: its id is chosen when it is made.
inline constexpr int CategoryKey = 1000;

struct Entry {
    const char *name;    // the palette button's name
    const char *caption; // its caption
    int kind;            // the object id it creates, or CategoryKey
};

const std::array<Entry, 21> &entries();

// The hint window's keys a click on an object looks up when the key is not
// the object's own hint: category keys have one key, and the strip, the
// description, the title and the fields clicked as "title and others" have
// one each.
inline constexpr const char *CategoryHintKey = "Klawisz kategorii";
struct ClickHint {
    int id;
    const char *key;
};
const std::array<ClickHint, 7> &titleAndOthersHints();
// Empty for an object without one (the background among them).
QString titleAndOthersHintKey(int id);
// What the palette button of a kind explains: the key its objects look up
// when clicked, else their hint as they are made; empty for none.
QString paletteHintKey(int kind);

} // namespace PaletteKinds
