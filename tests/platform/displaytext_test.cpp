#include <displaytext.h>

#include <gtest/gtest.h>

using namespace Platform;

// A text within the bound is shown whole; a longer one keeps its
// beginning and its end around "…", at most the bound long, and a
// character of two code units is never cut in half at either end.
TEST(DisplayText, LongTextsKeepTheirBeginningAndEnd)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const QString atBound(MaxDisplayLength, u'x');
    const QString longName = QStringLiteral("Początek") + QString(100000, u'ż') + QStringLiteral("koniec.exe");
    const QString pairs = emoji.repeated(MaxDisplayLength);
    const struct {
        QString text;
        QString begins;
        QString ends;
        bool whole;
    } cases[] = {
        {QString(), {}, {}, true},
        {QStringLiteral("Gra"), {}, {}, true},
        {atBound, {}, {}, true},
        {atBound + u'y', QStringLiteral("xxx"), QStringLiteral("xxy"), false},
        {longName, QStringLiteral("Początekżżż"), QStringLiteral("żżkoniec.exe"), false},
        {pairs, emoji, emoji, false},
        {u'a' + pairs, u'a' + emoji, emoji, false},
    };
    for (const auto &c : cases) {
        const QString shown = boundedForDisplay(c.text);
        if (c.whole) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        EXPECT_LE(shown.size(), MaxDisplayLength);
        EXPECT_GE(shown.size(), MaxDisplayLength - 2);
        EXPECT_TRUE(shown.startsWith(c.begins)) << shown.left(20).toStdString();
        EXPECT_TRUE(shown.endsWith(c.ends)) << shown.right(20).toStdString();
        EXPECT_EQ(shown.count(QChar(0x2026)), 1);
        EXPECT_TRUE(QStringView(shown).isValidUtf16());
    }
}
