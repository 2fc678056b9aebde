#pragma once

#include <QString>

namespace Platform {

// The most characters a line of a list or a grid shows of a text read from
// a file (a program's name, a path, an entry of an archive). Such a text
// is as long as whoever made the file wanted: a name of millions of
// characters would be laid out whole at every repaint and stall the
// window. No screen shows more than this in one line.
inline constexpr qsizetype MaxDisplayLength = 500;

// text as a line shows it: whole when it fits the bound, else its
// beginning and its end (where a path keeps its file name) around "…",
// never splitting a surrogate pair. Only the line is cut; what the program
// does with the text uses the text itself.
QString boundedForDisplay(const QString &text);

} // namespace Platform
