/*
 * Bounds the memory a decoder may reserve by the entry's uncompressed size, and reads the amount
 * that PPMd and Zstandard data declare in their first bytes. This lets archivedecoder.cpp refuse
 * an entry before libarchive reserves that memory; tooMuchMemory words the refusal.
 */
#include "decodermemory.h"

#include "archivedecoder.h"
#include "zipbytes.h"

#include <algorithm>

namespace UnzipDecoder {
namespace {

constexpr std::uint64_t MiB = 1024 * 1024;
constexpr std::uint64_t Floor = 64 * MiB;
constexpr std::uint64_t Ceiling = 256 * MiB;
constexpr std::uint64_t PerByte = 16;

constexpr std::uint16_t Lzma = 14, Zstandard = 93, Xz = 95, Ppmd = 98;

// PPMd's two bytes: order, model size in MiB less one, restore method.
std::uint64_t ppmdModel(const unsigned char *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Bits 4 to 11 of the field hold the size less one: 15 there gives 16 MiB.
    return ((ZipFormat::read16(data) >> 4 & 0xFF) + 1) * MiB;
}

// Reads count bytes, last first, so {0x34, 0x12} gives 0x1234.
std::uint64_t readLittleEndian(const unsigned char *data, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = count; i > 0; --i)
        value = value << 8 | data[i - 1];
    return value;
}

// The window of a Zstandard frame: its window descriptor, or the content
// size of a frame decoded in one piece.
std::uint64_t zstandardWindow(const unsigned char *data, std::size_t size)
{
    if (size < 6 || ZipFormat::read32(data) != 0xFD2FB528)
        return 0;
    const unsigned descriptor = data[4];
    // Without the single-segment bit, the byte after the descriptor is the window descriptor.
    if (!(descriptor & 0x20)) {
        const unsigned exponent = data[5] >> 3, mantissa = data[5] & 7;
        const std::uint64_t base = std::uint64_t{1} << (10 + exponent);
        // Exponent 11 and mantissa 3 (byte 0x5B) give 2 MiB plus 3/8 of it, 2.75 MiB.
        return base + base / 8 * mantissa;
    }
    static constexpr std::size_t dictionaryIdSizes[] = {0, 1, 2, 4};
    static constexpr std::size_t contentSizeSizes[] = {1, 2, 4, 8};
    // A single-segment frame has no window byte: the dictionary id starts at byte 5, followed by
    // the content size, whose length the top two descriptor bits choose.
    const std::size_t at = 5 + dictionaryIdSizes[descriptor & 3];
    const std::size_t length = contentSizeSizes[descriptor >> 6];
    if (at + length > size)
        return 0;
    // A two-byte content size is stored less 256.
    return readLittleEndian(data + at, length) + (length == 2 ? 256 : 0);
}

std::string megabytes(std::uint64_t bytes)
{
    // Rounds up: 1.5 MiB prints as 2 MB.
    return std::to_string(bytes / MiB + (bytes % MiB != 0)) + " MB";
}

} // namespace

std::uint64_t memoryAllowed(std::uint64_t uncompressedSize)
{
    // An entry of 1 MiB gets 64 MiB, one of 10 MiB gets 160 MiB, and one of 100 MiB gets 256 MiB.
    return std::clamp(uncompressedSize * PerByte, Floor, Ceiling);
}

std::uint64_t declaredMemory(std::uint16_t method, const unsigned char *data, std::size_t size)
{
    switch (method) {
    case Ppmd: return ppmdModel(data, size);
    case Zstandard: return zstandardWindow(data, size);
    default: return 0;
    }
}

std::string tooMuchMemory(std::uint16_t method, std::uint64_t needed, std::uint64_t allowed)
{
    // Dictionary for LZMA and XZ, model for PPMd, window for the rest.
    const char *what = method == Lzma || method == Xz ? "słownik" : method == Ppmd ? "model" : "okno";
    return std::string(what) + " metody " + methodName(method) + " wymaga " + megabytes(needed)
           + " pamięci, a rozmiar wpisu pozwala na " + megabytes(allowed);
}

} // namespace UnzipDecoder
