#include <cp1250.h>

#include <gtest/gtest.h>

using namespace Platform;

TEST(Cp1250, PolishLettersMapToTheirBytes)
{
    const QString polish = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
    const QByteArray bytes("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(toCp1250(polish), bytes);
    EXPECT_EQ(fromCp1250(bytes), polish);
}

TEST(Cp1250, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toCp1250(fromCp1250(all)), all);
    EXPECT_TRUE(isCp1250Encodable(fromCp1250(all)));
}

TEST(Cp1250, UnencodableCharactersBecomeOneQuestionMarkEach)
{
    const struct {
        QString text;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("a\u4E2Db"), "a?b"},           // CJK
        {QStringLiteral("x\U0001F600y"), "x?y"},       // outside the BMP: one character, one '?'
        {QStringLiteral("\u00E5"), "?"},               // å is not in the Central European set
        {QStringLiteral("\u20AC\u2122"), "\x80\x99"},  // € and ™ are
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toCp1250(c.text), c.expected) << c.text.toStdString();
    }
    EXPECT_FALSE(isCp1250Encodable(QStringLiteral("\u4E2D")));
}

// Runs of ASCII are decoded a block at a time: a Polish letter anywhere in
// or after a block, and a tail shorter than one, decode as they do alone.
TEST(Cp1250, EachByteDecodesTheSameWhereverItStands)
{
    const QByteArray ascii(40, 'a');
    for (int at : {0, 7, 15, 16, 17, 31, 32, 39}) {
        QByteArray bytes = ascii;
        bytes[at] = '\xB9'; // ą
        QString expected = QString(40, u'a');
        expected[at] = u'ą';
        for (int size : {at + 1, 33, 40}) {
            if (size <= at)
                continue;
            EXPECT_EQ(fromCp1250(bytes.first(size)), expected.first(size)) << at << " " << size;
        }
    }
}
