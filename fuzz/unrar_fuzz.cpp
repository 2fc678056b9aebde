// Opens arbitrary bytes as a RAR archive through the RAR plug-in's entries,
// testing every entry and then extracting into a fresh folder: the plug-in
// must not crash, and nothing may appear outside that folder.
#include "unrar.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" UnRar::Handle RAROpenArchive(UnRar::OpenArchiveData *data);
extern "C" int RARCloseArchive(UnRar::Handle handle);
extern "C" int RARReadHeader(UnRar::Handle handle, UnRar::HeaderData *header);
extern "C" int RARProcessFile(UnRar::Handle handle, int operation, const char *destPath, const char *destName);

namespace {

const std::filesystem::path &workFolder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("unrar_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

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
    const std::filesystem::path archive = workFolder() / "input.rar";
    const std::filesystem::path target = workFolder() / "target" / "inner";
    std::filesystem::remove_all(workFolder() / "target");
    std::filesystem::create_directories(target);
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    processAll(archive.string(), UnRar::Test, target.string());
    processAll(archive.string(), UnRar::ExtractFile, target.string());
    // Everything written stays inside the target.
    for (const auto &entry : std::filesystem::directory_iterator(workFolder() / "target")) {
        if (entry.path().filename() != "inner")
            std::abort();
    }
    return 0;
}
