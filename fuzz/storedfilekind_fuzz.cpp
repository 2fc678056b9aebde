// Arbitrary bytes as a file either program may be handed: telling its kind
// must never fail hard, and bytes of nothing but blanks are the only blank
// ones.
#include <storedfile/storedfilekind.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const StoredFile::Kind kind = StoredFile::kindOf(bytes);
    if (kind == StoredFile::Kind::Blank && !bytes.trimmed().isEmpty())
        std::abort();
    if (kind == StoredFile::Kind::Project && bytes.contains('\0'))
        std::abort();
    return 0;
}
