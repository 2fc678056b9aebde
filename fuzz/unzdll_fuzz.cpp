// Opens arbitrary bytes as an archive through the unzip plug-in's entry,
// testing every entry and extracting into a fresh folder: the plug-in must
// not crash, and nothing may appear outside that folder.
#include "extractionsandbox.h"
#include "unzdll.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" std::int32_t UnzDllExec(const UnzDll::ExecRecord *record);

namespace {

std::int32_t quiet(UnzDll::CallbackRecord *)
{
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ExtractionSandbox sandbox("unzdll_fuzz", "input.zip");
    sandbox.prepare(data, size);
    const std::string zipName = sandbox.archive();
    const std::string targetName = sandbox.target();
    for (const int test : {-1, 0}) {
        UnzDll::ExecRecord record;
        record.callback = &quiet;
        record.test = test;
        record.directoryNames = -1;
        record.overwrite = -1;
        record.zipName = zipName.c_str();
        record.targetFolder = targetName.c_str();
        UnzDllExec(&record);
    }
    sandbox.checkNothingBeside();
    return 0;
}
