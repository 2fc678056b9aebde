#include "cp1250.h"

#include <array>

namespace Platform {
namespace {

// Unicode code points of the bytes 0x80..0xFF; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

constexpr char kUnencodable = '?';

struct ReverseTable {
    // Index: Unicode code point below 0x3000; value: byte, or 0 for none.
    std::array<unsigned char, 0x3000> bytes{};
    constexpr ReverseTable()
    {
        for (int i = 0; i < 128; ++i)
            bytes[size_t(i)] = static_cast<unsigned char>(i);
        for (int i = 0; i < 128; ++i)
            bytes[kHighHalf[size_t(i)]] = static_cast<unsigned char>(0x80 + i);
    }
};

constexpr ReverseTable kReverse;

int byteFor(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0)
        return 0;
    if (u >= kReverse.bytes.size())
        return -1;
    const unsigned char b = kReverse.bytes[u];
    return b == 0 ? -1 : b;
}

// ASCII bytes are their own code. Fixed in length and free of aliasing, so
// the compiler widens a whole block at once.
constexpr qsizetype kAsciiBlock = 16;

bool isAsciiBlock(const unsigned char *in)
{
    unsigned char high = 0;
    for (qsizetype k = 0; k < kAsciiBlock; ++k)
        high |= in[k];
    return high < 0x80;
}

void widenAsciiBlock(const unsigned char *__restrict in, char16_t *__restrict out)
{
    for (qsizetype k = 0; k < kAsciiBlock; ++k)
        out[k] = in[k];
}

} // namespace

void decodeCp1250(QByteArrayView bytes, QString &out)
{
    out.resize(bytes.size());
    auto *next = reinterpret_cast<char16_t *>(out.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    // Text is mostly ASCII: a block of it is widened at once; a table
    // look-up per byte would not be.
    qsizetype i = 0;
    while (i < size) {
        if (i + kAsciiBlock <= size && isAsciiBlock(in + i)) {
            widenAsciiBlock(in + i, next + i);
            i += kAsciiBlock;
            continue;
        }
        const unsigned char b = in[i];
        next[i++] = b < 0x80 ? char16_t(b) : kHighHalf[b - 0x80];
    }
}

QString fromCp1250(const QByteArray &bytes)
{
    QString text;
    decodeCp1250(bytes, text);
    return text;
}

QByteArray toCp1250(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            continue; // the high surrogate already wrote the one '?'
        const int b = byteFor(c);
        bytes.append(b < 0 ? kUnencodable : static_cast<char>(b));
    }
    return bytes;
}

bool isCp1250Encodable(const QString &text)
{
    for (const QChar c : text) {
        if (byteFor(c) < 0)
            return false;
    }
    return true;
}

} // namespace Platform
