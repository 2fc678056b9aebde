// The next run of the programs, for the tests of the whole-file writer: a
// process of its own, which has looked through no folder yet, writes or
// copies one file and says why when it cannot.
//
//   wholefile_standin [--named] write TARGET CONTENT
//   wholefile_standin [--named] copy SOURCE TARGET
//
// --named takes the way of file systems where a new file cannot stay
// nameless.

#include <safefile.h>

#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.value(0) == QLatin1String("--named")) {
        Platform::allowNamelessWrites(false);
        arguments.removeFirst();
    }
    if (arguments.size() != 3)
        return 2;
    Platform::WriteResult result;
    if (arguments[0] == QLatin1String("write"))
        result = Platform::writeWholeFile(arguments[1], arguments[2].toUtf8());
    else if (arguments[0] == QLatin1String("copy"))
        result = Platform::copyWholeFile(arguments[1], arguments[2]);
    else
        return 2;
    if (result.ok())
        return 0;
    std::fprintf(stderr, "%s\n", result.error.toUtf8().constData());
    return 1;
}
