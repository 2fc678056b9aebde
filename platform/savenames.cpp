/*
 * Appends a default extension to a save dialog's name, asking before the longer name replaces an
 * existing file.
 */
#include "savenames.h"

#include "dialogs.h"
#include "fileidentity.h"

#include <QFileInfo>

namespace Platform {

QString withDefaultExtension(QWidget *parent, const QString &chosen, const QString &extension,
                             const QString &caption)
{
    // A name with any suffix, such as "demo.txt", comes back as typed.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    const QString name = chosen + extension;
    if (existsOrLink(name)
        && showMessage(parent, replaceFileQuestion(name), caption, MessageButtons::YesNo, MessageIcon::Question,
                       MessageAnswer::No)
               != MessageAnswer::Yes)
        return {};
    return name;
}

} // namespace Platform
