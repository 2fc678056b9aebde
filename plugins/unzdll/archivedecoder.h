#pragma once

// The decoders besides libzip. Stored and deflated entries without
// encryption, the most of any archive, are read straight from the archive
// file (zlib inflates): libzip would first read the whole directory again,
// converting every entry's time, which an archive of many small files pays
// before its first file. Entries that the system's libzip cannot decode:
// LZMA and XZ by liblzma (lzmadecoder.h), Zstandard, PPMd and WinZip AES by
// libarchive, one entry at a time: it is handed that entry alone, as a small
// archive of its local header, its data and a directory of one, read from
// the archive file where the entry lies. No decoder reserves more memory
// than the entry's size allows (decodermemory.h).

#include "zipdirectory.h"
#include "zipsource.h"

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace UnzipDecoder {

// The method's name as zip tools call it, "metoda 97" for one without a name.
std::string methodName(std::uint16_t method);

// Whether libarchive, not libzip, decodes the entry.
bool needsArchiveDecoder(const ZipFormat::Entry &entry);

struct Outcome {
    bool ok = false;
    std::string error; // why not, for the message; empty when write stopped it
};

using Writer = std::function<bool(const char *data, std::size_t size)>;

// Decodes the entry whose local header lies shift bytes behind the offset
// the directory records, handing its bytes to write. Checks what libarchive
// checks (the WinZip authentication code among it) and the entry's CRC,
// except for AE-2 entries, whose CRC is 0 by design.
Outcome decode(const ZipFormat::Source &source, std::int64_t shift, const ZipFormat::Entry &entry,
               const char *password, const Writer &write);

// Stored and deflated entries read straight from the archive file, with
// one inflater and one pair of buffers for all of them.
class DirectDecoder
{
public:
    DirectDecoder();
    ~DirectDecoder();
    DirectDecoder(const DirectDecoder &) = delete;
    DirectDecoder &operator=(const DirectDecoder &) = delete;

    // Whether the entry is stored or deflated, without encryption.
    static bool decodes(const ZipFormat::Entry &entry);

    // Decodes the entry as decode() does, checking its CRC.
    Outcome decode(const ZipFormat::Source &source, std::int64_t shift, const ZipFormat::Entry &entry,
                   const Writer &write);

private:
    bool inflateAll(const ZipFormat::Source &source, std::int64_t at, std::int64_t left, const Writer &write,
                    std::string &error);

    z_stream m_stream{};
    bool m_inflaterReady = false;
    std::vector<unsigned char> m_input;
    std::vector<unsigned char> m_output;
};

} // namespace UnzipDecoder
