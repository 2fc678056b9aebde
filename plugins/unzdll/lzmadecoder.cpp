/*
 * Decodes LZMA and XZ entries with liblzma under the memory limit of decodermemory.h, plus an
 * allowance for liblzma's tables. For LZMA, zip's 9-byte header is checked and replaced by a .lzma
 * header built in memory and fed to the decoder before the data, so the alone decoder reads a
 * standalone .lzma stream. XZ data go to the stream decoder as they are. Data are read from the
 * archive in 64 KiB blocks, each output block is handed to the writer, and liblzma errors become
 * Polish reasons.
 */
#include "lzmadecoder.h"

#include "decodermemory.h"
#include "zipbytes.h"

#include <lzma.h>

#include <algorithm>
#include <vector>

namespace UnzipDecoder {
namespace {

constexpr std::uint16_t Lzma = 14, Xz = 95;
constexpr std::size_t BlockSize = 64 * 1024;
// What liblzma counts on top of the dictionary: its own tables.
constexpr std::uint64_t TablesOverhead = 1024 * 1024;

// zip's LZMA data: two bytes of the encoder's version, two of the size of
// the properties (5), the properties, then the stream.
constexpr std::size_t LzmaHeaderSize = 9;

std::string reasonOf(lzma_ret result, std::uint16_t method, const lzma_stream &stream, std::uint64_t allowed)
{
    switch (result) {
    // Reports what liblzma would need, read from the stream, against the entry's allowance without
    // the table overhead.
    case LZMA_MEMLIMIT_ERROR: return tooMuchMemory(method, lzma_memusage(&stream), allowed);
    case LZMA_MEM_ERROR: return "brak pamięci";
    // liblzma returns LZMA_BUF_ERROR when no progress is possible, here when the input ends before
    // the stream does.
    case LZMA_BUF_ERROR: return "dane wpisu urywają się przed końcem";
    case LZMA_FORMAT_ERROR:
    case LZMA_OPTIONS_ERROR: return "nieczytelny wpis";
    default: return "błąd dekompresji";
    }
}

// The .lzma header zip's LZMA data stands for: the five bytes of
// properties, then the size, unknown (all ones) where an end marker closes
// the data.
std::vector<std::uint8_t> aloneHeader(const unsigned char *properties, const ZipFormat::Entry &entry)
{
    std::vector<std::uint8_t> header(properties, properties + 5);
    // Flag bit 1 marks data closed by an end marker, and the size is then all ones, meaning
    // unknown. Otherwise it is the directory's uncompressed size, written as 8 bytes little-endian
    // after the properties.
    const std::uint64_t size = entry.flags() & 0x0002 ? UINT64_MAX : entry.uncompressedSize();
    for (int i = 0; i < 8; ++i)
        header.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    return header;
}

// Owns the lzma_stream so that lzma_end runs on every return from decodeLzma; copying is deleted
// to keep one owner.
class LzmaStream
{
public:
    LzmaStream() = default;
    ~LzmaStream() { lzma_end(&stream); }
    LzmaStream(const LzmaStream &) = delete;
    LzmaStream &operator=(const LzmaStream &) = delete;

    lzma_stream stream = LZMA_STREAM_INIT;
};

} // namespace

bool decodedByLiblzma(const ZipFormat::Entry &entry)
{
    return entry.method() == Lzma || entry.method() == Xz;
}

Outcome decodeLzma(const ZipFormat::Source &source, std::int64_t dataStart, std::int64_t length,
                   const ZipFormat::Entry &entry, const Writer &write)
{
    const std::uint16_t method = entry.method();
    const std::uint64_t allowed = memoryAllowed(entry.uncompressedSize());
    LzmaStream decoder;
    lzma_stream &stream = decoder.stream;
    std::vector<std::uint8_t> front; // decoded before the data
    lzma_ret result = LZMA_OK;
    if (method == Lzma) {
        unsigned char header[LzmaHeaderSize];
        // The properties size at bytes 2 and 3 must be 5; the properties follow at byte 4.
        if (length < static_cast<std::int64_t>(LzmaHeaderSize) || !source.readAt(dataStart, header, sizeof header)
            || ZipFormat::read16(header + 2) != 5)
            return {false, "uszkodzony nagłówek danych LZMA"};
        dataStart += LzmaHeaderSize;
        length -= LzmaHeaderSize;
        front = aloneHeader(header + 4, entry);
        // The limit is allowed plus 1 MiB: with allowed at 64 MiB, liblzma may use up to 65 MiB.
        result = lzma_alone_decoder(&stream, allowed + TablesOverhead);
    } else {
        // Flags 0: decoding ends with the first stream.
        result = lzma_stream_decoder(&stream, allowed + TablesOverhead, 0);
    }
    if (result != LZMA_OK)
        return {false, reasonOf(result, method, stream, allowed)};

    std::vector<std::uint8_t> input(BlockSize), output(BlockSize);
    // The built header goes in first. The data are read only once it is used up, since refills
    // wait for avail_in to reach 0.
    stream.next_in = front.data();
    stream.avail_in = front.size();
    for (;;) {
        if (stream.avail_in == 0 && length > 0) {
            const std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(BlockSize, length));
            if (!source.readAt(dataStart, input.data(), count))
                return {false, "błąd odczytu archiwum"};
            dataStart += static_cast<std::int64_t>(count);
            length -= static_cast<std::int64_t>(count);
            stream.next_in = input.data();
            stream.avail_in = count;
        }
        stream.next_out = output.data();
        stream.avail_out = output.size();
        // LZMA_FINISH is passed only once all input is handed over, telling liblzma no more
        // follows.
        result = lzma_code(&stream, stream.avail_in == 0 && length == 0 ? LZMA_FINISH : LZMA_RUN);
        const std::size_t produced = output.size() - stream.avail_out;
        // Each call's output is written before the result is checked, so bytes decoded before an
        // error still reach write.
        if (produced > 0 && !write(reinterpret_cast<const char *>(output.data()), produced))
            return {false, {}}; // the writer said why
        // Success ends here; compressed bytes left after the stream end are not read.
        if (result == LZMA_STREAM_END)
            return {true, {}};
        if (result != LZMA_OK)
            return {false, reasonOf(result, method, stream, allowed)};
    }
}

} // namespace UnzipDecoder
