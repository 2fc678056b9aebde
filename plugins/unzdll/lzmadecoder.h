#pragma once

// LZMA and XZ entries are decoded by liblzma itself, under a memory limit:
// each block of an XZ stream declares a dictionary of its own, found only
// once the blocks before it are decoded, so no look at the first bytes can
// bound what a decoder without a limit reserves.

#include "archivedecoder.h"

namespace UnzipDecoder {

// Whether decodeLzma() decodes the entry: LZMA or XZ without encryption.
bool decodedByLiblzma(const ZipFormat::Entry &entry);

// Decodes the length bytes of data at dataStart of the entry, handing its
// bytes to write.
Outcome decodeLzma(const ZipFormat::Source &source, std::int64_t dataStart, std::int64_t length,
                   const ZipFormat::Entry &entry, const Writer &write);

} // namespace UnzipDecoder
