#pragma once

// How much memory the decoder of one entry may reserve for its dictionary,
// window or model. The size comes from the entry's own data, so an archive
// of a few kilobytes could otherwise ask for gigabytes before one byte is
// decoded. The usual tools write up to 64 MiB whatever the size of the file
// (xz -9) and smaller amounts for small files (7-Zip); an entry may have 16
// times its size, at least those 64 MiB and never more than 256 MiB.

#include <cstddef>
#include <cstdint>
#include <string>

namespace UnzipDecoder {

std::uint64_t memoryAllowed(std::uint64_t uncompressedSize);

// The bytes of an entry's data that declaredMemory() reads.
inline constexpr std::size_t DeclarationSize = 18;

// What the decoder of method reserves as the first bytes of the data
// declare it: the model of PPMd, the window of Zstandard's first frame
// (libzstd refuses windows over 128 MiB in the frames after it); 0 for
// other methods or data too short to tell.
std::uint64_t declaredMemory(std::uint16_t method, const unsigned char *data, std::size_t size);

// The refusal the user reads: "słownik metody LZMA wymaga 4096 MB pamięci,
// a rozmiar wpisu pozwala na 64 MB".
std::string tooMuchMemory(std::uint16_t method, std::uint64_t needed, std::uint64_t allowed);

} // namespace UnzipDecoder
