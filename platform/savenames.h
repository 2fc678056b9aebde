#pragma once

#include <QString>

class QWidget;

namespace Platform {

// What is asked before a file the save dialog did not ask about is replaced.
inline QString replaceFileQuestion(const QString &path)
{
    return QStringLiteral("Plik \"") + path + QStringLiteral("\" już istnieje. Czy zastąpić go?");
}

// The name a save dialog gave, with extension (".RV3") added when it has
// none. The dialog asked about an existing file only under the name as
// typed: one under the longer name is asked about here, with "Nie" as the
// default, and kept by an empty name. An empty name stays empty.
QString withDefaultExtension(QWidget *parent, const QString &chosen, const QString &extension,
                             const QString &caption);

} // namespace Platform
