#include "displaytext.h"

namespace Platform {

QString boundedForDisplay(const QString &text)
{
    if (text.size() <= MaxDisplayLength)
        return text;
    // Two thirds from the beginning, the rest from the end, the ellipsis
    // between them.
    qsizetype head = (MaxDisplayLength - 1) * 2 / 3;
    qsizetype tail = MaxDisplayLength - 1 - head;
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.first(head) + QChar(0x2026) + text.last(tail);
}

} // namespace Platform
