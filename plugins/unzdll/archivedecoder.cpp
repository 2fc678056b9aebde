/*
 * Decodes one zip entry that needs libarchive or liblzma. decode() reads the entry's local header
 * from the archive file and takes the real method from a WinZip AES extra field when there is one.
 * It then measures the entry's local part, including any data descriptor. LZMA and XZ go to
 * decodeLzma(); other methods are first checked against the memory their data declare, then handed
 * to libarchive through OneEntryStream. That stream presents the local part followed by a
 * one-entry directory built in memory, so libarchive reads a complete archive of that entry alone.
 * Every decoded byte passes through a wrapper that feeds a CRC, which is compared with the
 * directory's value once decoding succeeds.
 */
#include "archivedecoder.h"

#include "decodermemory.h"
#include "lzmadecoder.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace UnzipDecoder {
namespace {

// Zip compression method ids as headers store them; WinZipAes marks encrypted data whose real
// method sits in the AES extra field.
constexpr std::uint16_t Stored = 0, Deflated = 8, Bzip2 = 12, Lzma = 14, Zstandard = 93, Xz = 95, Ppmd = 98,
                        WinZipAes = 99;
// Fixed part of a local file header, before the name and extra field; the name length sits at byte
// 26 and the extra length at byte 28.
constexpr std::size_t LocalHeaderSize = 30;
constexpr std::size_t BlockSize = 64 * 1024;

// Zip fields are little-endian: the first byte is the low one, so bytes 0x34 0x12 read as 0x1234.
std::uint16_t get16(const unsigned char *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Two 16-bit halves, the low half first.
std::uint32_t get32(const unsigned char *p)
{
    return static_cast<std::uint32_t>(get16(p)) | (static_cast<std::uint32_t>(get16(p + 2)) << 16);
}

// Appends the low 16 bits of value, low byte first; higher bits are dropped.
void put16(std::string &out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Methods the libarchive path accepts once AES is unwrapped. Stored and Deflated are here because
// an AES entry may wrap them; LZMA and XZ are here because this check runs before decode() chooses
// liblzma.
bool decodedByLibarchive(std::uint16_t method)
{
    switch (method) {
    case Stored: case Deflated: case Bzip2: case Lzma: case Zstandard: case Xz: case Ppmd:
        return true;
    default:
        return false;
    }
}

// The WinZip AES field of an extra block: its vendor version (1 or 2) and
// the method of the data under the encryption; nothing when there is none.
struct AesField {
    std::uint16_t vendorVersion = 0;
    std::uint16_t method = 0;
};

// Walks the extra block as records of a 16-bit id and a 16-bit data size. In the AES record the
// version is the first data field, and the method follows the two-byte vendor id and the one-byte
// strength, at data offset 5. When the record repeats, the last one wins.
AesField aesFieldOf(const std::string &extra)
{
    AesField field;
    std::size_t at = 0;
    while (at + 4 <= extra.size()) {
        const auto *p = reinterpret_cast<const unsigned char *>(extra.data() + at);
        const std::uint16_t id = get16(p);
        const std::uint16_t size = get16(p + 2);
        // A record whose size runs past the block ends the walk, keeping what earlier records
        // gave.
        if (at + 4 + size > extra.size())
            break;
        if (id == 0x9901 && size >= 7) {
            field.vendorVersion = get16(p + 4);
            field.method = get16(p + 9);
        }
        at += 4 + size;
    }
    return field;
}

// The bytes libarchive reads: the entry's local part from the archive file,
// then a directory of one entry and its end record from memory.
class OneEntryStream
{
public:
    // start is the local header's offset in the archive file, and localLength is the byte count
    // from there through the data descriptor; the trailer is served right after them.
    OneEntryStream(const ZipFormat::Source &source, std::int64_t start, std::int64_t localLength, std::string trailer)
        : m_source(source), m_start(start), m_localLength(localLength), m_trailer(std::move(trailer)),
          m_buffer(BlockSize)
    {
    }

    std::int64_t size() const { return m_localLength + static_cast<std::int64_t>(m_trailer.size()); }

    // Each read stays on one side of the boundary: with localLength 100000 the reads return 65536
    // and then 34464 bytes from the file, then trailer bytes. The block points into m_buffer or
    // m_trailer and holds only until the next read.
    la_ssize_t read(const void **block)
    {
        // 0 tells libarchive the end is reached.
        if (m_position >= size())
            return 0;
        std::size_t count = 0;
        if (m_position < m_localLength) {
            count = static_cast<std::size_t>(std::min<std::int64_t>(BlockSize, m_localLength - m_position));
            // A failed file read returns -1, an error to libarchive.
            if (!m_source.readAt(m_start + m_position, m_buffer.data(), count))
                return -1;
            *block = m_buffer.data();
        } else {
            const std::size_t at = static_cast<std::size_t>(m_position - m_localLength);
            count = std::min(BlockSize, m_trailer.size() - at);
            *block = m_trailer.data() + at;
        }
        m_position += static_cast<std::int64_t>(count);
        return static_cast<la_ssize_t>(count);
    }

    // SEEK_END counts from the end of the trailer; a target past the end or before 0 yields
    // ARCHIVE_FATAL and leaves the position unchanged.
    la_int64_t seek(la_int64_t offset, int whence)
    {
        const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_position : size();
        const std::int64_t target = base + offset;
        if (target < 0 || target > size())
            return ARCHIVE_FATAL;
        m_position = target;
        return m_position;
    }

    la_int64_t skip(la_int64_t request)
    {
        // Negative requests skip nothing, and requests past the end stop there; the return value
        // is the number of bytes actually skipped.
        const std::int64_t step = std::clamp<std::int64_t>(request, 0, size() - m_position);
        m_position += step;
        return step;
    }

private:
    const ZipFormat::Source &m_source;
    std::int64_t m_start;
    std::int64_t m_localLength;
    std::string m_trailer;
    std::vector<char> m_buffer;
    // Offset in the virtual file, 0 at the local header.
    std::int64_t m_position = 0;
};

// These trampolines turn libarchive's client data pointer, set to the stream in
// decodeWithLibarchive, back into the OneEntryStream.
la_ssize_t readCallback(archive *, void *data, const void **block)
{
    return static_cast<OneEntryStream *>(data)->read(block);
}

la_int64_t seekCallback(archive *, void *data, la_int64_t offset, int whence)
{
    return static_cast<OneEntryStream *>(data)->seek(offset, whence);
}

la_int64_t skipCallback(archive *, void *data, la_int64_t request)
{
    return static_cast<OneEntryStream *>(data)->skip(request);
}

Outcome failure(const std::string &why)
{
    return {false, why};
}

// The directory of one entry (the entry's own header, its offset 0, the
// local extra field, no comment) and the end record behind it.
std::string oneEntryDirectory(const ZipFormat::Entry &entry, const std::string &extra, std::int64_t localLength)
{
    std::string directory;
    // The central directory record starts with its signature, and header supplies the rest. The
    // offsets patched below count from the byte after this signature, so 38 and 40 together hold
    // the 32-bit local header offset.
    put32(directory, 0x02014B50);
    std::string header(reinterpret_cast<const char *>(entry.header.data()), entry.header.size());
    const auto patch16 = [&](std::size_t at, std::uint32_t value) {
        header[at] = static_cast<char>(value & 0xFF);
        header[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    // The name and extra lengths must match the bytes appended below. The local extra replaces
    // whatever extra the directory had, so libarchive finds the same AES field in both places.
    patch16(24, static_cast<std::uint32_t>(entry.rawName.size()));
    patch16(26, static_cast<std::uint32_t>(extra.size()));
    patch16(28, 0); // no comment
    patch16(30, 0); // disk 0
    patch16(38, 0); // local header at offset 0
    patch16(40, 0);
    directory += header + entry.rawName + extra;
    // Taken before the end record is appended, so it counts only the record above.
    const std::uint32_t directorySize = static_cast<std::uint32_t>(directory.size());
    // End record: this disk and the directory's disk are 0, with one entry on the disk and one in
    // all. Then come the directory's size and its offset localLength, where the trailer begins in
    // OneEntryStream, and no comment.
    put32(directory, 0x06054B50);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 1);
    put16(directory, 1);
    put32(directory, directorySize);
    put32(directory, static_cast<std::uint32_t>(localLength));
    put16(directory, 0);
    return directory;
}

// libarchive's English names the kind of failure; the user reads it in
// Polish, the generic text where the kind is not one of these.
std::string libarchiveReason(archive *reader, const char *generic)
{
    // archive_error_string may give null, which is read as empty so the generic text applies. The
    // searches drop first letters so that both capitalised and lower-case forms match.
    const char *english = archive_error_string(reader);
    const std::string text = english ? english : "";
    if (text.find("CRC") != std::string::npos)
        return "błąd CRC";
    if (text.find("assphrase") != std::string::npos)
        return "błędne hasło lub brak hasła";
    if (text.find("runcated") != std::string::npos)
        return "dane wpisu urywają się przed końcem";
    if (text.find("too much memory") != std::string::npos)
        return "dekompresja wymaga zbyt wiele pamięci";
    return generic;
}

// libarchive reads the entry's local part and a directory of one made for it.
Outcome decodeWithLibarchive(const ZipFormat::Source &source, std::int64_t start, std::int64_t localLength,
                             const ZipFormat::Entry &entry, const std::string &extra, const char *password,
                             const Writer &write)
{
    // The stream is declared before the reader, so it outlives archive_read_free below.
    OneEntryStream stream(source, start, localLength, oneEntryDirectory(entry, extra, localLength));
    archive *reader = archive_read_new();
    // The seekable zip reader looks for the end record through the seek callback, which is why the
    // stream serves one.
    archive_read_support_format_zip_seekable(reader);
    // An empty password adds no passphrase, so an encrypted entry fails with libarchive's
    // passphrase error.
    if (password && *password)
        archive_read_add_passphrase(reader, password);
    archive_read_set_callback_data(reader, &stream);
    archive_read_set_read_callback(reader, readCallback);
    archive_read_set_seek_callback(reader, seekCallback);
    archive_read_set_skip_callback(reader, skipCallback);

    Outcome outcome;
    archive_entry *header = nullptr;
    if (archive_read_open1(reader) != ARCHIVE_OK || archive_read_next_header(reader, &header) != ARCHIVE_OK) {
        outcome = failure(libarchiveReason(reader, "nieczytelny wpis"));
        archive_read_free(reader);
        return outcome;
    }
    std::vector<char> buffer(BlockSize);
    // Set before the loop so that reaching the end of data (got 0) leaves success.
    outcome.ok = true;
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, buffer.data(), buffer.size());
        if (got < 0) {
            outcome = failure(libarchiveReason(reader, "błąd dekompresji"));
            break;
        }
        if (got == 0)
            break;
        // A false return from write stops decoding; the empty error tells the caller not to report
        // it again.
        if (!write(buffer.data(), static_cast<std::size_t>(got))) {
            outcome = failure({}); // the writer said why
            break;
        }
    }
    // Reached on every path out of the loop.
    archive_read_free(reader);
    return outcome;
}

// PPMd and Zstandard reserve what the first bytes of their data declare,
// read here before libarchive reserves it; empty when within the limit.
// Encrypted data (WinZip AES) declares nothing readable before it is
// decrypted, which takes a password: the runtime never gives one.
std::string memoryRefused(const ZipFormat::Source &source, std::int64_t dataStart, const ZipFormat::Entry &entry)
{
    unsigned char head[DeclarationSize] = {};
    // A short entry gives fewer bytes: with compressedSize 10, only 10 are read and declaredMemory
    // sees size 10.
    const std::size_t count = std::min<std::size_t>(sizeof head, entry.compressedSize());
    // A failed read refuses nothing, leaving the error to the decoder that reads the same bytes.
    if (!source.readAt(dataStart, head, count))
        return {};
    // For a WinZip AES entry the method is 99, for which declaredMemory returns 0, so such entries
    // are never refused here.
    const std::uint64_t needed = declaredMemory(entry.method(), head, count);
    const std::uint64_t allowed = memoryAllowed(entry.uncompressedSize());
    // Example: a PPMd model of 128 MiB for an entry of 2 MiB exceeds the 64 MiB allowed and is
    // refused.
    return needed > allowed ? tooMuchMemory(entry.method(), needed, allowed) : std::string();
}

} // namespace

// Names include methods (9, 96, 97) that no decoder here handles, so refusal messages can name
// them.
std::string methodName(std::uint16_t method)
{
    switch (method) {
    case Stored: return "bez kompresji";
    case Deflated: return "Deflate";
    case 9: return "Deflate64";
    case Bzip2: return "BZIP2";
    case Lzma: return "LZMA";
    case Zstandard: return "Zstandard";
    case 96: return "JPEG";
    case 97: return "WavPack";
    case Xz: return "XZ";
    case Ppmd: return "PPMd";
    case WinZipAes: return "WinZip AES";
    default: return "metoda " + std::to_string(method);
    }
}

// Stored, Deflated and BZIP2 entries are left to the other readers; LZMA and XZ are listed even
// though decode() passes them on to liblzma.
bool needsArchiveDecoder(const ZipFormat::Entry &entry)
{
    switch (entry.method()) {
    case Lzma: case Zstandard: case Xz: case Ppmd: case WinZipAes:
        return true;
    default:
        return false;
    }
}

Outcome decode(const ZipFormat::Source &source, std::int64_t shift, const ZipFormat::Entry &entry,
               const char *password, const Writer &write)
{
    // shift moves the directory's offset to where the local header really lies, and may be
    // negative; a start before the file is refused.
    const std::int64_t start = static_cast<std::int64_t>(entry.localHeaderOffset()) + shift;
    unsigned char local[LocalHeaderSize];
    if (start < 0 || !source.readAt(start, local, sizeof local) || get32(local) != 0x04034B50)
        return failure("brak nagłówka lokalnego");
    // Lengths come from the local header, not the directory, since they place the data.
    const std::size_t nameLength = get16(local + 26);
    const std::size_t extraLength = get16(local + 28);
    // The local extra field is used throughout, both for the AES field and in the one-entry
    // directory.
    std::string extra(extraLength, '\0');
    if (extraLength > 0 && !source.readAt(start + LocalHeaderSize + nameLength, extra.data(), extraLength))
        return failure("uszkodzony nagłówek lokalny");

    const AesField aes = aesFieldOf(extra);
    // An AES entry decodes by the method inside its AES field; a missing field leaves
    // vendorVersion 0 and is refused just below.
    const std::uint16_t method = entry.method() == WinZipAes ? aes.method : entry.method();
    if (entry.method() == WinZipAes && aes.vendorVersion == 0)
        return failure("brak opisu szyfrowania WinZip AES");
    if (!decodedByLibarchive(method))
        return failure("metoda kompresji " + methodName(method) + " nie jest obsługiwana");

    // Example local part: header 30 + name 8 + extra 11 + compressed 1000 = 1049 bytes.
    std::int64_t localLength = static_cast<std::int64_t>(LocalHeaderSize + nameLength + extraLength)
                               + entry.compressedSize();
    if (entry.flags() & 0x0008) {
        // The data descriptor follows the data, with or without its signature.
        unsigned char signature[4];
        const bool marked = source.readAt(start + localLength, signature, 4) && get32(signature) == 0x08074B50;
        // The descriptor holds the CRC and the compressed and uncompressed sizes, 12 bytes, plus 4
        // for the signature: 1049 becomes 1065 with it.
        localLength += marked ? 16 : 12;
    }
    // Checked before any decoding, so no decoder reads past the archive.
    if (start + localLength > source.size())
        return failure("dane wpisu wykraczają poza archiwum");

    const std::int64_t dataStart = start + static_cast<std::int64_t>(LocalHeaderSize + nameLength + extraLength);
    // zlib's initial CRC value; checked accumulates it over every byte handed to write, in order.
    uLong crc = crc32(0L, Z_NULL, 0);
    const Writer checked = [&](const char *data, std::size_t size) {
        crc = crc32(crc, reinterpret_cast<const Bytef *>(data), static_cast<uInt>(size));
        return write(data, size);
    };
    Outcome outcome;
    // Only LZMA and XZ by their directory method reach liblzma, which is given the compressed
    // bytes without the descriptor. The memory check below applies to the libarchive path alone.
    if (decodedByLiblzma(entry))
        outcome = decodeLzma(source, dataStart, entry.compressedSize(), entry, checked);
    else if (std::string refused = memoryRefused(source, dataStart, entry); !refused.empty())
        return failure(refused);
    else
        outcome = decodeWithLibarchive(source, start, localLength, entry, extra, password, checked);
    // AE-2 leaves the CRC 0: the authentication code, checked by libarchive,
    // stands for it.
    const bool checksCrc = !(entry.method() == WinZipAes && aes.vendorVersion == 2);
    // The CRC is compared only after a success, so a decoder's own error message stands.
    if (outcome.ok && checksCrc && crc != entry.crc32())
        outcome = failure("błąd CRC");
    return outcome;
}

} // namespace UnzipDecoder
