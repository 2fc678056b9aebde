// Opens arbitrary bytes as a RAR archive through the RAR plug-in's entries,
// testing every entry and then extracting into a fresh folder: the plug-in
// must not crash, and nothing may appear outside that folder.
#include "extractionsandbox.h"
#include "unrar.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" UnRar::Handle RAROpenArchive(UnRar::OpenArchiveData *data);
extern "C" int RARCloseArchive(UnRar::Handle handle);
extern "C" int RARReadHeader(UnRar::Handle handle, UnRar::HeaderData *header);
extern "C" int RARProcessFile(UnRar::Handle handle, int operation, const char *destPath, const char *destName);

namespace {

void processAll(const std::string &archive, int operation, const std::string &target)
{
    UnRar::OpenArchiveData open;
    open.ArcName = archive.c_str();
    open.OpenMode = UnRar::Extract;
    UnRar::Handle handle = RAROpenArchive(&open);
    if (!handle)
        return;
    UnRar::HeaderData header;
    while (RARReadHeader(handle, &header) == UnRar::Success)
        RARProcessFile(handle, operation, target.c_str(), nullptr);
    RARCloseArchive(handle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ExtractionSandbox sandbox("unrar_fuzz", "input.rar");
    sandbox.prepare(data, size);
    processAll(sandbox.archive(), UnRar::Test, sandbox.target());
    processAll(sandbox.archive(), UnRar::ExtractFile, sandbox.target());
    sandbox.checkNothingBeside();
    return 0;
}
