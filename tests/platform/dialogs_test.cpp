#include <dialogs.h>
#include <filestamp.h>
#include <testsupport.h>

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct ShownBox {
    QString text;
    int labelWidth = 0;
    int widestUnbroken = 0; // what the text needs when broken wherever it may be
    int boxWidth = 0;
    int screenWidth = 0;
};

// Shows text in the programs' own message box and reads it as shown.
ShownBox show(const QString &text)
{
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            shown.text = label->text();
            shown.labelWidth = label->width();
            shown.widestUnbroken = label->minimumSizeHint().width();
        }
        shown.boxWidth = box->width();
        shown.screenWidth = box->screen()->availableGeometry().width();
        box->accept();
    });
    Dialogs::setInstance(nullptr);
    showMessage(nullptr, text, QStringLiteral("Zazava RV3 1.1"), MessageButtons::Ok, MessageIcon::Error);
    return shown;
}

} // namespace

// A message wraps inside its box, even a folder name of 250 letters with no
// place to break; it reads as given, and a usual one is shown as it stands.
TEST(MessageBox, WrapsLongNamesInsideItself)
{
    const QString longName(252, u'A');
    const struct {
        QString text;
        bool asItStands;
    } cases[] = {
        {QStringLiteral("Nie zapisano plików danych dla katalogów:\r\n\r\n/cd/MUZYKA/%1\r\n"
                        "Nie można zapisać \"/cd/DANE/%1.rv3\": Za długa nazwa pliku")
             .arg(longName),
         false},
        {QStringLiteral("Czy chcesz zachować zmiany w pliku: \r\n\"/home/ania/Płyta CD/DANE/GRY.RV3\""), true},
    };
    for (const auto &c : cases) {
        const ShownBox shown = show(c.text);
        ASSERT_FALSE(shown.text.isEmpty());
        EXPECT_EQ(QString(shown.text).remove(QChar(0x200B)), c.text);
        if (c.asItStands) {
            EXPECT_EQ(shown.text, c.text);
        }
        EXPECT_LE(shown.widestUnbroken, shown.labelWidth);
        EXPECT_LE(shown.boxWidth, shown.screenWidth);
    }
}

// A message with a detail of thousands of lines (the files a failed copy
// hit) keeps its box on the screen, with OK on it, and lets the detail
// scroll.
TEST(MessageBox, KeepsALongDetailOnTheScreenInAScrollingArea)
{
    QStringList files;
    for (int i = 0; i < 2000; ++i)
        files << QStringLiteral("/media/cdrom/MENU/Multimedia/plik%1.BMP").arg(i);
    const QString details = QStringLiteral("Nośnik jest tylko do odczytu (nie usunięto 2000 plików):\n") + files.join(u'\n');
    bool seen = false;
    const auto look = [&](QWidget *box) {
        seen = true;
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box->frameGeometry())) << box->height() << " of " << screen.height();
        QAbstractButton *ok = nullptr;
        for (auto *button : box->findChildren<QAbstractButton *>()) {
            if (button->text() == QLatin1String("OK"))
                ok = button;
        }
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        const auto *detail = box->findChild<QPlainTextEdit *>();
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->toPlainText(), details);
        EXPECT_GT(detail->verticalScrollBar()->maximum(), 0);
    };
    QTimer::singleShot(0, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            look(box);
            box->close();
        }
    });
    Dialogs::setInstance(nullptr);
    Dialogs::instance().messageWithDetails(nullptr, QStringLiteral("Generowanie nie powiodło się:"), details,
                                           QStringLiteral("Dodorurav 2.1"), MessageIcon::Error);
    EXPECT_TRUE(seen);
}

// The real box answers as its keys say: Enter presses the default button
// (the answer that keeps, where the caller names it; else the first), Escape
// the one that does nothing, Alt and an underlined letter its button. So a
// stray Enter at "was changed by another program, write it anyway?" keeps
// the other program's change, and only a deliberate "Tak" writes.
TEST(MessageBox, KeysAnswerWithTheDefaultTheEscapeAndTheUnderlinedButton)
{
    const QString changed = changedSinceReadQuestion(QStringLiteral("/cd/MENU.KLV"));
    const QString save = QStringLiteral("Czy chcesz zachować zmiany?");
    const struct {
        const char *name;
        QString text;
        MessageButtons buttons;
        std::optional<MessageAnswer> defaultAnswer;
        int key;
        Qt::KeyboardModifiers modifiers;
        MessageAnswer answer;
    } rows[] = {
        {"Enter at a question that keeps", changed, MessageButtons::YesNo, MessageAnswer::No, Qt::Key_Return,
         Qt::NoModifier, MessageAnswer::No},
        {"Enter on the keypad", changed, MessageButtons::YesNo, MessageAnswer::No, Qt::Key_Enter, Qt::KeypadModifier,
         MessageAnswer::No},
        {"Escape", changed, MessageButtons::YesNo, MessageAnswer::No, Qt::Key_Escape, Qt::NoModifier,
         MessageAnswer::No},
        {"Alt+T", changed, MessageButtons::YesNo, MessageAnswer::No, Qt::Key_T, Qt::AltModifier, MessageAnswer::Yes},
        {"Alt+N", changed, MessageButtons::YesNo, MessageAnswer::No, Qt::Key_N, Qt::AltModifier, MessageAnswer::No},
        {"Enter at a question that keeps, with Cancel", changed, MessageButtons::YesNoCancel, MessageAnswer::No,
         Qt::Key_Return, Qt::NoModifier, MessageAnswer::No},
        {"Escape with Cancel", changed, MessageButtons::YesNoCancel, MessageAnswer::No, Qt::Key_Escape,
         Qt::NoModifier, MessageAnswer::Cancel},
        {"Enter without a default named", save, MessageButtons::YesNoCancel, std::nullopt, Qt::Key_Return,
         Qt::NoModifier, MessageAnswer::Yes},
        {"Escape without a default named", save, MessageButtons::YesNoCancel, std::nullopt, Qt::Key_Escape,
         Qt::NoModifier, MessageAnswer::Cancel},
    };
    Dialogs::setInstance(nullptr);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::pressInNextMessageBox(row.key, row.modifiers);
        EXPECT_EQ(showMessage(nullptr, row.text, QStringLiteral("Dodorurav 2.1"), row.buttons,
                              MessageIcon::Question, row.defaultAnswer),
                  row.answer);
    }
}
