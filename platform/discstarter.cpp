/*
 * Builds a POSIX sh script that finds a program stored on a disc under a "\"-separated path and
 * execs it, and writes the script at the disc's root. Each path name and argument is single-quoted
 * by quoted, so sh takes them literally. writeDiscStarter writes the bytes first, then sets mode
 * 0755. It accepts a refusal from a file system that has no permission bits.
 */
#include "discstarter.h"

#include "systemerror.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>

namespace Platform {
namespace {

// A word for sh, taken as it stands: in single quotes, a quote as '\''.
QByteArray quoted(const QString &word)
{
    // The word is in UTF-8, so Polish letters reach sh as their bytes. "it's" becomes 'it'\''s'.
    QByteArray bytes = word.toUtf8();
    bytes.replace('\'', "'\\''");
    return '\'' + bytes + '\'';
}

QByteArray quotedWords(const QStringList &words)
{
    // Each word is quoted on its own and the words are joined by single spaces. An empty list
    // gives empty bytes.
    QByteArrayList parts;
    for (const QString &word : words)
        parts << quoted(word);
    return parts.join(' ');
}

} // namespace

QByteArray discStarterScript(const QString &storedProgram, const QStringList &arguments)
{
    // SkipEmptyParts drops empty names from leading, trailing or doubled backslashes, so
    // "MENU\orvanta" gives MENU and orvanta.
    const QStringList names = storedProgram.split(u'\\', Qt::SkipEmptyParts);
    QByteArray script = R"sh(#!/bin/sh
# Starts the menu of this disc on Linux, as AUTORUN.INF does on Windows.
# Written by generation: the program is found from this script's folder,
# each name in the letter case the disc was read with.
cd -- "$(dirname -- "$0")" || exit 1
lower() { printf '%s' "$1" | tr '[:upper:]' '[:lower:]'; }
program=.
for name in )sh";
    // The names become the list the script's loop walks, one folder level at a time.
    script += quotedWords(names);
    script += R"sh(; do
  if [ -e "$program/$name" ]; then
    program=$program/$name
    continue
  fi
  found=
  for entry in "$program"/* "$program"/.[!.]*; do
    if [ "$(lower "${entry##*/}")" = "$(lower "$name")" ]; then
      found=$entry
      break
    fi
  done
  if [ -z "$found" ]; then
    echo "autorun.sh: $program/$name is not on the disc" >&2
    exit 1
  fi
  program=$found
done
exec "$program")sh";
    // The quoted arguments follow the exec'd program. Without arguments it is exec'd alone.
    if (!arguments.isEmpty())
        script += ' ' + quotedWords(arguments);
    script += '\n';
    return script;
}

WriteResult writeDiscStarter(const QString &root, const QString &storedProgram, const QStringList &arguments)
{
    const QString path = QDir(root).filePath(DiscStarterName);
    // A write failure is returned as it is, without trying chmod.
    WriteResult written = writeWholeFile(path, discStarterScript(storedProgram, arguments));
    if (!written.ok())
        return written;
    // A file system without permission bits (FAT, a disc without Rock Ridge)
    // refuses the change: there the mount decides what may run.
    if (::chmod(QFile::encodeName(path).constData(), 0755) != 0 && errno != EPERM && errno != ENOTSUP
        && errno != ENOSYS) {
        // Any other errno makes the write fail, with the system's text as its reason.
        const QString reason = systemErrorText(errno);
        return {writeFailure(path, reason), reason};
    }
    return written;
}

} // namespace Platform
