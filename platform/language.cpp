/*
 * Loads Qt's Polish base translations once per process and picks Polish plural forms for counts.
 * The translator is kept in a static and installed only after a load succeeds. pluralForm applies
 * the Polish rule, and countOf puts the number before the chosen word.
 */
#include "language.h"

#include "carriedfiles.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

namespace Platform {

bool loadPolishTranslations()
{
    // Set only after an install, so a failed call can be tried again and any later call returns
    // true at once.
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    const QString folders[] = {carriedFolder(QStringLiteral("translations")),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    auto *candidate = new QTranslator(QCoreApplication::instance());
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // The texts the program carries match its Qt; the machine's may not be there.
    const bool loaded = std::any_of(std::begin(folders), std::end(folders), [&](const QString &folder) {
        // any_of stops at the first folder that loads, so the carried texts win over the
        // machine's.
        return !folder.isEmpty() && candidate->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    });
    if (!loaded) {
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

QString pluralForm(qint64 count, const QString &one, const QString &few, const QString &many)
{
    const qint64 n = count < 0 ? -count : count;
    if (n == 1)
        return one;
    const qint64 lastDigit = n % 10;
    const qint64 lastTwo = n % 100;
    // Example: 22 gives lastDigit 2 and lastTwo 22, so few. 12 has lastTwo 12, so many. 0, 5 and
    // 11 give many.
    if (lastDigit >= 2 && lastDigit <= 4 && !(lastTwo >= 12 && lastTwo <= 14))
        return few;
    return many;
}

QString countOf(qint64 count, const QString &one, const QString &few, const QString &many)
{
    // The sign is kept in the number but ignored for the form: -3 gives "-3 " plus few.
    return QString::number(count) + u' ' + pluralForm(count, one, few, many);
}

} // namespace Platform
