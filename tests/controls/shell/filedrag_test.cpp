/*
 * Tests TFileDrag, which makes its owner widget a drop target and reports each drop of local files
 * through OnDrop, with full paths, bare names and extensions. The tests check that creating the
 * drag sets the owner's acceptDrops, and that destroying it or calling setEnableDrop(false) clears
 * it. A non-widget owner can never have drops enabled.
 */
#include <shell/filedrag.h>

#include <testsupport.h>

#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(FileDrag, TakesLocalFilesOnly)
{
    QWidget window;
    TFileDrag drag(&window);
    EXPECT_TRUE(window.acceptDrops());
    QObject *dropSender = nullptr;
    int drops = 0;
    drag.OnDrop = [&](QObject *sender) {
        dropSender = sender;
        ++drops;
    };

    // Of the three URLs, the http link is left out and the two local files are kept, so the drop
    // is still accepted.
    EXPECT_TRUE(TestSupport::dropUrls(window, {QUrl::fromLocalFile(QStringLiteral("/cd/REPORT.OLD.TXT")),
                              QUrl(QStringLiteral("http://example.com/page.html")),
                              QUrl::fromLocalFile(QStringLiteral("/cd/README"))}));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(dropSender, &drag);
    EXPECT_EQ(drag.fileCount(), 2);
    EXPECT_EQ(drag.nameWithPath(), (QStringList{QStringLiteral("/cd/REPORT.OLD.TXT"), QStringLiteral("/cd/README")}));
    EXPECT_EQ(drag.nameOnly(), (QStringList{QStringLiteral("REPORT.OLD.TXT"), QStringLiteral("README")}));
    // The extension is what follows the last dot, without the dot: "REPORT.OLD.TXT" gives "TXT",
    // and a name with no dot gives an empty string.
    EXPECT_EQ(drag.extension(), (QStringList{QStringLiteral("TXT"), QString()}));

    // Links alone are not taken and leave the last drop's lists.
    EXPECT_FALSE(TestSupport::dropUrls(window, {QUrl(QStringLiteral("http://example.com/a.klv"))}));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(drag.fileCount(), 2);

    drag.setEnableDrop(false);
    EXPECT_FALSE(window.acceptDrops());
    // With drops disabled, even a local file is refused.
    EXPECT_FALSE(TestSupport::dropUrls(window, {QUrl::fromLocalFile(QStringLiteral("/cd/a.klv"))}));
    EXPECT_EQ(drops, 1);
}

TEST(FileDrag, OwnerWindowIsGivenBack)
{
    QObject plain;
    TFileDrag noWindow(&plain);
    EXPECT_FALSE(noWindow.enableDrop());
    noWindow.setEnableDrop(true);
    // A plain QObject owner has no widget to accept drops, so enableDrop stays false even after it
    // is set to true.
    EXPECT_FALSE(noWindow.enableDrop());

    QWidget window;
    {
        TFileDrag drag(&window);
        EXPECT_TRUE(window.acceptDrops());
    }
    // Destroying the drag resets its window's acceptDrops.
    EXPECT_FALSE(window.acceptDrops());
    int drops = 0;
    // A drag owned by its window goes with it.
    auto owned = std::make_unique<QWidget>();
    auto *drag = new TFileDrag(owned.get());
    drag->OnDrop = [&](QObject *) { ++drops; };
    // The drag is a child of owned and is deleted with it, so no drop fires.
    owned.reset();
    EXPECT_EQ(drops, 0);
}
