#pragma once

// What the fuzzers of the archive plug-ins share: a folder of their own for
// the process, each input written there as the archive file, an empty
// target folder inside an outer one, and the check that nothing was
// written beside the target.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class ExtractionSandbox
{
public:
    ExtractionSandbox(const std::string &name, const std::string &archiveName)
        : m_folder(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
          m_archive(m_folder / archiveName), m_target(m_folder / "target" / "inner")
    {
    }

    // Writes the input as the archive and makes the target anew.
    void prepare(const uint8_t *data, size_t size) const
    {
        std::filesystem::remove_all(m_folder / "target");
        std::filesystem::create_directories(m_target);
        std::ofstream out(m_archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }

    std::string archive() const { return m_archive.string(); }
    std::string target() const { return m_target.string(); }

    // Everything written stays inside the target.
    void checkNothingBeside() const
    {
        for (const auto &entry : std::filesystem::directory_iterator(m_folder / "target")) {
            if (entry.path().filename() != "inner")
                std::abort();
        }
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_archive;
    std::filesystem::path m_target;
};
