/*
 * Keeps the hint window's texts as a table from case-folded keys to texts, filled from key=text
 * lines, and works out which key a control or menu item looks up.
 */
#include "hinttexts.h"

#include <textfile.h>

#include <QAction>
#include <QWidget>

void HintTexts::load(const QString &fileName)
{
    // Cleared here as well, because an unreadable file never reaches loadText and must not leave
    // texts from an earlier load.
    m_texts.clear();
    if (const std::optional<QString> text = Platform::readTextFile(fileName))
        loadText(*text);
}

void HintTexts::loadText(const QString &text)
{
    m_texts.clear();
    for (const QString &line : text.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        // A line with no '=' (-1) or one that starts with '=' (0) has no key and is skipped; any
        // later '=' stays part of the text.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).toCaseFolded();
        // Keys are case-folded here and in value(), so letter case does not matter; "Open=a"
        // followed by "OPEN=b" keeps "a".
        if (!m_texts.contains(key))
            m_texts.insert(key, line.mid(equals + 1));
    }
}

QString HintTexts::value(const QString &key) const
{
    return m_texts.value(key.toCaseFolded());
}

QString HintTexts::keyOf(const QObject *object)
{
    if (!object)
        return {};
    const QString own = object->property(KeyProperty).toString();
    if (!own.isEmpty())
        return own;
    QString hint;
    if (const auto *action = qobject_cast<const QAction *>(object))
        hint = action->statusTip();
    else if (object->isWidgetType())
        hint = static_cast<const QWidget *>(object)->toolTip();
    // section() keeps what comes before the first line break; a hint with no line break is
    // returned whole.
    return hint.section(u'\n', 0, 0);
}
