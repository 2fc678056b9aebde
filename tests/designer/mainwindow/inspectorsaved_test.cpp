// What "Obiekty menu" shows is what the save writes: a mask typed into its
// field that is refused leaves the field, the surface and the file with the
// mask they had, and a field only entered and left is no edit at all.
#include "mainwindowfixture.h"

#include "inspector/inspectormodel.h"
#include "inspector/objectinspector.h"
#include "propertyeditors/onebitmask.h"
#include "surface/menusurface.h"
#include "undo/undowindow.h"

#include <lists/horlistbox.h>
#include <lists/linkedit.h>
#include <shaper/controlshaper.h>
#include <menuobjects/imagewidget.h>
#include <menuobjects/menuobjects.h>

#include <profilefile.h>
#include <testsupport.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QTest>

using InspectorModel::Row;
using Platform::MessageAnswer;

namespace {

// A picture white but for a black block, 30x20: as a 1-bit mask the block
// is the window.
QImage blockPicture(const QRect &block)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(block, Qt::black);
    return picture;
}

int historySteps(TfrmGenerator &window)
{
    return window.undoWindow()->ListaUndo->count();
}

QString lastStep(TfrmGenerator &window)
{
    return window.undoWindow()->ListaUndo->item(historySteps(window) - 1)->text();
}

// The object of the open design a row applies to: a key, the background,
// the program list.
QWidget *objectFor(TfrmGenerator &window, Row row)
{
    for (int id : {1001, int(ProjectFormat::BackId), int(ProjectFormat::ListId)}) {
        QWidget *object = id == ProjectFormat::BackId ? static_cast<QWidget *>(window.context().Surface->Image1)
                                                      : surfaceObject(window, id);
        if (InspectorModel::rowApplies(row, object))
            return object;
    }
    return nullptr;
}

// Sends a key to whatever has the focus, press and release each to the
// widget that has it then, as the system does.
void pressKey(Qt::Key key)
{
    QTest::keyPress(QApplication::focusWidget(), key);
    QTest::keyRelease(QApplication::focusWidget(), key);
}

} // namespace

// A mask typed into "Maska" that is not 1 bit asks as the dialog does; any
// answer but "Tak" leaves the field, the outline and the saved file with
// the mask before. "Tak" converts the file, keeps the original as .OLD, and
// all three take the new mask.
TEST_F(MainWindowFixture, AMaskTypedIntoItsFieldIsSavedOnlyWhenTaken)
{
    QDir().mkpath(path(QStringLiteral("obrazy")));
    TestSupport::writeFile(path(QStringLiteral("obrazy/STARA.BMP")), OneBitMask::write(blockPicture({2, 2, 6, 6})));
    writeText(QStringLiteral("MENU.KLV"), QStringLiteral("[BONUS]\nMASKA=obrazy\\STARA.BMP\n"));
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Yes}) {
        const bool taken = answer == MessageAnswer::Yes;
        SCOPED_TRACE(taken ? "Tak" : "not Tak");
        ASSERT_TRUE(blockPicture({5, 5, 10, 8}).save(path(QStringLiteral("obrazy/TLO.BMP")), "BMP"));
        windowWith(QStringLiteral("MENU.KLV"));
        TfrmObiekty &inspector = window->palette();
        TfrmMenu &surface = *window->context().Surface;
        ASSERT_TRUE((surface.mask() ^ QRegion(2, 2, 6, 6)).isEmpty());
        dialogs.messages.clear();
        dialogs.answers = {answer};

        inspector.edtMaska->setText(QStringLiteral("obrazy\\TLO.BMP"));
        QTest::keyClick(inspector.edtMaska, Qt::Key_Return);
        QApplication::processEvents();

        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().text.startsWith(u"Wybrana bitmapa nie jest w odpowiednim formacie"));
        const QString mask = taken ? QStringLiteral("obrazy\\TLO.BMP") : QStringLiteral("obrazy\\STARA.BMP");
        EXPECT_EQ(inspector.edtMaska->text(), mask);
        EXPECT_TRUE((surface.mask() ^ (taken ? QRegion(5, 5, 10, 8) : QRegion(2, 2, 6, 6))).isEmpty());
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("obrazy/TLO.OLD"))), taken);
        EXPECT_EQ(window->context().ProjectModified, taken);
        window->mnuZapisz->trigger();
        const Platform::ProfileFile saved(path(QStringLiteral("MENU.KLV")));
        EXPECT_EQ(saved.readString(QStringLiteral("BONUS"), QStringLiteral("MASKA"), {}), mask);
        window.reset();
    }
}

// Clicking into any field of the inspector, or coming to it with Tab, and
// leaving it without a change is no edit: nothing counts as modified, no
// undo step is recorded, closing asks nothing and the file keeps its bytes.
// The same whether a click selects an object or not.
TEST_F(MainWindowFixture, AFieldEnteredAndLeftWithoutAChangeIsNoEdit)
{
    QDir().mkpath(path(QStringLiteral("obrazy")));
    ASSERT_TRUE(blockPicture({5, 5, 10, 8}).save(path(QStringLiteral("obrazy/TLO.BMP")), "BMP"));
    writeText(QStringLiteral("MENU.KLV"),
              QStringLiteral("[NAMES]\n1001=Gry\n[DATA]\n1001=dane\\gry.rv3\n[GLYPH]\n1001=obrazy\\TLO.BMP\n"
                             "[NUMGLYPHS]\n1001=2\n[FUNCTIONS_HINT]\n1001=Gry i zabawy\n[OBJECTS]\nLIST=1\n"
                             "[LEFT]\n1001=10\n[TOP]\n1001=10\n[WIDTH]\n1001=80\n[HEIGHT]\n1001=40\n"
                             "[WINDOW]\nBACKGROUND=obrazy\\TLO.BMP\n"));
    const QByteArray bytes = readBytes(QStringLiteral("MENU.KLV"));
    for (const bool clickSelects : {true, false}) {
        SCOPED_TRACE(clickSelects ? "a click selects" : "a click does not select");
        windowWith(QStringLiteral("MENU.KLV"));
        window->context().ClickSelects = clickSelects;
        TfrmObiekty &inspector = window->palette();
        inspector.show();
        inspector.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&inspector));
        ASSERT_EQ(historySteps(*window), 1);
        for (const Row row : InspectorModel::allRows()) {
            QWidget *editor = inspector.editor(row);
            SCOPED_TRACE(editor->objectName().toStdString());
            QWidget *object = objectFor(*window, row);
            ASSERT_TRUE(object);
            inspector.showProperties(object);
            ASSERT_TRUE(editor->isEnabled());

            // Clicked into, then left with Tab.
            QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(8, editor->height() / 2));
            QApplication::processEvents();
            // A list that dropped down is closed with Escape.
            if (auto *box = qobject_cast<QComboBox *>(editor); box && box->view()->isVisible())
                QTest::keyClick(box->view(), Qt::Key_Escape);
            pressKey(Qt::Key_Tab);
            // Come to with Tab, and left the same way.
            editor->setFocus();
            pressKey(Qt::Key_Backtab);
            pressKey(Qt::Key_Tab);
            pressKey(Qt::Key_Tab);
            QApplication::processEvents();

            EXPECT_FALSE(window->context().ProjectModified);
            EXPECT_EQ(historySteps(*window), 1) << lastStep(*window).toStdString();
            EXPECT_FALSE(window->mnuCofnij->isEnabled());
        }
        dialogs.messages.clear();
        EXPECT_TRUE(closeWindow());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
        EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), bytes);
        window.reset();
    }
}
