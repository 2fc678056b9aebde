/*
 * Qt's side of the Dialogs interface: QtDialogs shows real Qt message boxes, file, colour, font
 * and input dialogs, and DetailsBox shows a message whose detail scrolls. Dialogs::instance hands
 * out the object installed by setInstance when there is one, else a QtDialogs made on first use,
 * and showMessage calls message on whichever it gets. The Enter and Escape buttons of a box come
 * from defaultAnswerOf and escapeAnswerOf. The same escape answer is returned when a box is closed
 * some other way. Message text passes through breakableText so that long runs without blanks wrap
 * inside the box.
 */
#include "dialogs.h"

#include "fontdialog.h"
#include "windowtitles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

namespace Platform {
namespace {

// Error maps to Critical, and None or a value outside the enum gives NoIcon through the return
// after the switch.
QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Ok, or any value outside the enum, gives a box with OK alone.
QMessageBox::StandardButtons toQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

// Turns one answer into the Qt button that carries it. Callers pass only answers from
// defaultAnswerOf and escapeAnswerOf, which stay within the box's buttons.
QMessageBox::StandardButton toQtButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Ok: break;
    }
    return QMessageBox::Ok;
}

// The programs speak Polish whatever the desktop's language is.
void nameButtons(QMessageBox &box)
{
    const struct {
        QMessageBox::StandardButton button;
        const char *text;
    } names[] = {{QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "&Tak"}, {QMessageBox::No, "&Nie"},
                 {QMessageBox::Cancel, "Anuluj"}};
    for (const auto &name : names) {
        // button() finds only buttons the box has, so only those are renamed: an OkCancel box
        // renames OK and Anuluj and skips Tak and Nie.
        if (QAbstractButton *button = box.button(name.button))
            button->setText(QString::fromUtf8(name.text));
    }
}

// Lines break by themselves at blanks and after "/"; a run of more than
// this many characters without either (a folder name of 250 letters) could
// stand out of the box.
constexpr int kLongestUnbrokenRun = 40;

// The text with zero-width spaces between the characters of such runs, so
// that the box wraps them inside its width.
QString breakableText(const QString &text)
{
    // Matches runs of 41 or more characters (kLongestUnbrokenRun + 1) that hold neither whitespace
    // nor "/". Being static, the pattern is compiled once.
    static const QRegularExpression longRun(QStringLiteral("[^\\s/]{%1,}").arg(kLongestUnbrokenRun + 1));
    const QStringView whole(text);
    QString result;
    qsizetype done = 0;
    // done is the end of the text already copied, so the text between two runs is copied
    // unchanged.
    for (const QRegularExpressionMatch &match : longRun.globalMatch(text)) {
        result += whole.sliced(done, match.capturedStart() - done);
        const QStringView run = match.capturedView();
        for (qsizetype i = 0; i < run.size(); ++i) {
            // A zero-width space goes before every character of the run except its first, a low
            // surrogate and a non-spacing mark. This keeps a surrogate pair, or a letter with its
            // combining accent, in one piece. A run of 41 plain letters gets 40 spaces.
            const bool joined = run[i].isLowSurrogate() || run[i].category() == QChar::Mark_NonSpacing;
            if (i > 0 && !joined)
                result += QChar(0x200B);
            result += run[i];
        }
        done = match.capturedEnd();
    }
    // Copies what follows the last run. Without any match, done is still 0 and the text comes back
    // as it was.
    result += whole.sliced(done);
    return result;
}

// Information and None both give the information pixmap, but DetailsBox asks only when the icon is
// not None.
QStyle::StandardPixmap standardIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MessageIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MessageIcon::Information:
    case MessageIcon::None: break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// A message box whose detail scrolls: the text and icon on top, the detail
// in a read-only text area, OK below. The box takes what its detail needs
// up to a part of the screen, so OK is always on it.
class DetailsBox : public QDialog
{
public:
    // The layout is the icon and label row, then the detail with stretch 1, then OK. fitTo comes
    // last because it measures the sizeHint of the finished dialog.
    DetailsBox(QWidget *parent, const QString &text, const QString &details, const QString &caption,
               MessageIcon icon)
        : QDialog(parent)
    {
        setWindowTitle(caption);
        auto *layout = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        if (icon != MessageIcon::None) {
            auto *iconLabel = new QLabel(this);
            const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            iconLabel->setPixmap(style()->standardIcon(standardIcon(icon), nullptr, this).pixmap(side, side));
            iconLabel->setAlignment(Qt::AlignTop);
            top->addWidget(iconLabel);
        }
        auto *label = new QLabel(breakableText(text), this);
        label->setObjectName(QStringLiteral("detailsbox_label"));
        label->setWordWrap(true);
        top->addWidget(label, 1);
        layout->addLayout(top);
        auto *detail = new QPlainTextEdit(details, this);
        detail->setObjectName(QStringLiteral("detailsbox_details"));
        detail->setReadOnly(true);
        detail->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Lines wrap at the area's width, and inside a word when no boundary fits, so a long path
        // needs no horizontal scrolling.
        detail->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->addWidget(detail, 1);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        // Named as nameButtons names the OK of a QMessageBox.
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        layout->addWidget(buttons);
        fitTo(detail);
    }

private:
    void fitTo(QPlainTextEdit *detail)
    {
        // Uses the screen of the parent, or the primary screen for a box without one.
        const QRect screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
                                 ->availableGeometry();
        // Room for a frame and a title bar the window manager adds.
        const QSize most(screen.width() * 9 / 10, screen.height() * 8 / 10);
        const QFontMetrics metrics = detail->fontMetrics();
        // longest ends as the width in pixels of the widest line of the detail in the area's font.
        int longest = 0;
        for (const QString &line : detail->toPlainText().split(u'\n'))
            longest = std::max(longest, metrics.horizontalAdvance(line));
        // chrome is both frame sides, both document margins and 4 pixels of slack.
        const int chrome = 2 * detail->frameWidth() + 2 * int(detail->document()->documentMargin()) + 4;
        // The width adds the scroll bar, and the height allows one line more than the blocks. For
        // example, 10 lines at 16 pixels with chrome 12 gives 11 × 16 + 12 = 188.
        const QSize wanted(longest + chrome + detail->verticalScrollBar()->sizeHint().width(),
                           metrics.lineSpacing() * int(detail->document()->blockCount() + 1) + chrome);
        // The minimum height is at most six lines, so a short detail is not padded and a long one
        // still shows six lines.
        detail->setMinimumHeight(std::min(wanted.height(), metrics.lineSpacing() * 6));
        const QMargins margins = layout()->contentsMargins();
        // around is the height of everything but the detail: the text row, the buttons, the
        // spacing and the margins.
        const int around = sizeHint().height() - detail->sizeHint().height();
        // The width is kept between 560 and 90% of the screen, and the height is capped at 80%. On
        // a 1920×1080 area the limits are 1728×864, and a detail 300 pixels wide still gets 560.
        resize(std::clamp(wanted.width() + margins.left() + margins.right(), 560, most.width()),
               std::min(wanted.height() + around, most.height()));
        // A user's resize is also kept within the available screen.
        setMaximumSize(screen.size());
    }
};

class QtDialogs final : public Dialogs
{
public:
    MessageAnswer message(QWidget *parent, const QString &text, const QString &caption,
                          MessageButtons buttons, MessageIcon icon,
                          std::optional<MessageAnswer> defaultAnswer) override
    {
        // Only the text is made breakable. The caption is passed as it is.
        QMessageBox box(toQtIcon(icon), caption, breakableText(text), toQtButtons(buttons), parent);
        nameButtons(box);
        // With YesNo and a default of Cancel, hasAnswer rejects Cancel, so Enter presses Tak and
        // Escape presses Nie.
        box.setDefaultButton(toQtButton(defaultAnswerOf(buttons, defaultAnswer)));
        box.setEscapeButton(toQtButton(escapeAnswerOf(buttons)));
        switch (box.exec()) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Ok: return MessageAnswer::Ok;
        default: // closed without a button
            // A close without a button gives the same answer as Escape.
            return escapeAnswerOf(buttons);
        }
    }

    void messageWithDetails(QWidget *parent, const QString &text, const QString &details, const QString &caption,
                            MessageIcon icon) override
    {
        // The box lives on the stack for the modal exec. Its result is ignored because OK is its
        // only button.
        DetailsBox box(parent, text, details, caption, icon);
        box.exec();
    }

    // font and color are changed only when the dialog is accepted, and stay as they were on
    // cancel.
    bool chooseFont(QWidget *parent, QFont &font, QColor &color) override
    {
        FontColorDialog dialog(font, color, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        font = dialog.selectedFont();
        color = dialog.selectedColor();
        return true;
    }

    void about(QWidget *parent, const QString &programName, const QString &text) override
    {
        // programName is both the window title and the first line of the text.
        QMessageBox box(QMessageBox::NoIcon, programName, programName + u'\n' + text, QMessageBox::Ok, parent);
        nameButtons(box);
        // The box shows the application's window icon at 32×32 pixels in place of a standard icon.
        box.setIconPixmap(QApplication::windowIcon().pixmap(32, 32));
        box.exec();
    }

    QString openFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, start, filter);
    }

    QString saveFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, start, filter);
    }

    QString chooseFileOrNew(QWidget *parent, const QString &caption, const QString &start,
                            const QString &filter) override
    {
        // A save dialog lets a new name be typed, and DontConfirmOverwrite takes an existing file
        // without asking.
        return QFileDialog::getSaveFileName(parent, caption, start, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    QString chooseFolder(QWidget *parent, const QString &caption, const QString &start) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, start);
    }

    // Runs the caller's own dialog. parent, caption and start are not used.
    QString browseForFolder(QWidget *, const QString &, const QString &,
                            const std::function<QString()> &show) override
    {
        return show();
    }

    bool chooseColor(QWidget *parent, QColor &color) override
    {
        // getColor gives an invalid colour on cancel, so color is left alone.
        const QColor chosen = QColorDialog::getColor(color, parent);
        if (!chosen.isValid())
            return false;
        color = chosen;
        return true;
    }

    bool inputText(QWidget *parent, const QString &caption, const QString &prompt, QString &value) override
    {
        bool ok = false;
        // ok stays false on cancel, and value is then untouched.
        const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
        if (ok)
            value = text;
        return ok;
    }
};

// Set by setInstance and not owned. When it is null, instance gives the built-in QtDialogs.
Dialogs *g_override = nullptr;

// Whether answer is one of the buttons: a YesNoCancel box takes every answer except Ok.
bool hasAnswer(MessageButtons buttons, MessageAnswer answer)
{
    switch (buttons) {
    case MessageButtons::Ok: return answer == MessageAnswer::Ok;
    case MessageButtons::OkCancel: return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNo: return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    case MessageButtons::YesNoCancel: return answer != MessageAnswer::Ok;
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

MessageAnswer defaultAnswerOf(MessageButtons buttons, std::optional<MessageAnswer> defaultAnswer)
{
    // A missing default, or one that is not on the box, falls back to the first button: Yes for
    // the Yes boxes and Ok for the others. For example, OkCancel with Yes gives Ok.
    if (defaultAnswer && hasAnswer(buttons, *defaultAnswer))
        return *defaultAnswer;
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? MessageAnswer::Yes
                                                                                      : MessageAnswer::Ok;
}

// Ok gives Ok and YesNo gives No. OkCancel, YesNoCancel and any value outside the enum give
// Cancel.
MessageAnswer escapeAnswerOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel: break;
    }
    return MessageAnswer::Cancel;
}

Dialogs &Dialogs::instance()
{
    // Built on the first call. An override takes precedence without destroying it, and clearing
    // the override brings it back.
    static QtDialogs qtDialogs;
    return g_override ? *g_override : qtDialogs;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    // Only the pointer is kept, so the installed object must outlive its use or be replaced by
    // nullptr first.
    g_override = dialogs;
}

MessageAnswer showMessage(QWidget *parent, const QString &text, const QString &caption,
                          MessageButtons buttons, MessageIcon icon, std::optional<MessageAnswer> defaultAnswer)
{
    // A caption may carry a CD's title, which can be any length.
    return Dialogs::instance().message(parent, text, boundedTitle(caption), buttons, icon, defaultAnswer);
}

} // namespace Platform
