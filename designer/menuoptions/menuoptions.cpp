/*
 * Converts the menu options to and from the design's named settings and applies them to the live
 * design surface. read() and write() go through the same setting names, with each flag stored
 * under the name in its flagTable() entry at the same index. apply() writes the settings through
 * DesignEdits and sets the application title. When a surface exists it then updates the category
 * keys' grouping, the title label, the window frame and caption, the program list's visibility and
 * the mask. It saves an undo step in every case.
 */
#include "menuoptions/menuoptions.h"

#include "menuoptions/menuoptionsmessages.h"
#include "objects/designedits.h"
#include "project/designercontext.h"
#include "selection/surfacecommands.h"
#include "surface/menusurface.h"

#include <buttons/menubutton.h>
#include <menuobjects/menuobjects.h>
#include <transplist/transplist.h>

#include <projectfile/projectformat.h>
#include <windowtitles.h>

namespace {

// Setting names used by read() and write() alongside the flag table's names.
const QString CdromId = QStringLiteral("CDROM_ID");
const QString CdCaption = QStringLiteral("CD_CAPTION");
const QString CdTitle = QStringLiteral("CD_TITLE");
const QString CdDescription = QStringLiteral("CD_DESCRIPTION");
const QString HintKolor = QStringLiteral("HintKolor");
const QString HintTextKolor = QStringLiteral("HintTextKolor");
const QString HintOval = QStringLiteral("HintOval");
const QString KopiaFontColor = QStringLiteral("KOPIA_FONT_COLOR");

QString bit(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Only TMenuButton objects whose tag is a category id are kept; other buttons and non-button
// widgets are skipped.
QList<TMenuButton *> categoryKeys(const TfrmMenu &surface)
{
    QList<TMenuButton *> keys;
    for (QWidget *object : surface.components()) {
        auto *key = qobject_cast<TMenuButton *>(object);
        if (key && ProjectFormat::isCategoryId(MenuObjects::tagOf(key)))
            keys.append(key);
    }
    return keys;
}

// The key last clicked stays down while the keys form one group.
void applyAlwaysDown(const TfrmMenu &surface, bool alwaysDown)
{
    for (TMenuButton *key : categoryKeys(surface)) {
        // Putting every category key in the same group 1000 makes pressing one release the others.
        if (alwaysDown) {
            key->setGroupIndex(1000);
            continue;
        }
        // Order matters: the key is released while all-up is allowed and before it leaves its
        // group, and all-up is turned off again afterwards.
        key->setAllowAllUp(true);
        key->setDown(false);
        key->setGroupIndex(0);
        key->setAllowAllUp(false);
    }
}

void applyFrame(TfrmMenu &surface, bool noBorder, bool noSystemMenu)
{
    // Starts from the current flags, so hints unrelated to the frame and the title bar are kept.
    Qt::WindowFlags flags = surface.windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, noBorder);
    // Without the system menu the title keeps no buttons either: a button
    // would bring the menu back (and the frame with it).
    constexpr Qt::WindowFlags buttons = Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::CustomizeWindowHint, noSystemMenu);
    // The title hint is set in both cases, so only noBorder decides whether the window loses its
    // bar.
    flags.setFlag(Qt::WindowTitleHint, true);
    flags.setFlag(Qt::WindowSystemMenuHint, !noSystemMenu);
    if (noSystemMenu)
        flags &= ~buttons;
    else
        flags |= Qt::WindowMinimizeButtonHint;
    // Setting window flags hides the window and may move it, so nothing is done when the flags are
    // unchanged; otherwise the position is restored and the window is shown again if it was
    // visible.
    if (flags == surface.windowFlags())
        return;
    const bool shown = surface.isVisible();
    const QPoint place = surface.pos();
    surface.setWindowFlags(flags);
    surface.move(place);
    if (shown)
        surface.show();
}

} // namespace

// Pairs each checkbox name and caption with the setting its flag is stored under; an entry's
// position is the flag's index in flags for read() and write().
const std::array<MenuOptions::Flag, 12> &MenuOptions::flagTable()
{
    static const std::array<Flag, 12> table = {{
        {"chkNoBorder", "Okno menu bez paska tytułowego", "NOBORDER"},
        {"chkNoSysMenu", "Okno menu bez menu systemowego", "NOBORDERICONS"},
        {"chkHand", "Kursor nad klawiszem w kształcie rączki", "CURSOR_HAND"},
        {"chkLISTAKLIK", "Lista widoczna po kliknięciu", "LIST_ON_CLICK"},
        {"chkONEPROG", "Obsługa tylko kilku programów", "ONE_PROG_KAT"},
        {"chkOpisONMove", "Opis widoczny po wybraniu", "DESC_ON_MOVE"},
        {"chkNumer", "Numer seryjny widoczny tylko jeśli jest", "SERIAL_IF_IS"},
        {"chkSystem", "System widoczny tylko jeśli jest", "SYSTEM_IF_IS"},
        {"chkPRGInfo", "Informacje widoczne tylko jeśli są", "PRGInfo_IF_IS"},
        {"chkRozmiar", "Rozmiar widoczny tylko jeśli jest", "SIZE_IF_IS"},
        {"chkIndex", "Klawisz po kliknięciu jest wciśnięty", "ALWAYS_DOWN"},
        {"chkAutoLoad", "Automatycznie otwórz kategorię", "AUTOLOAD"},
    }};
    return table;
}

MenuOptions MenuOptions::read(const ProjectFormat::MenuDesign &design)
{
    MenuOptions options;
    options.cdromId = design.setting(CdromId);
    options.caption = design.setting(CdCaption);
    options.title = design.setting(CdTitle);
    options.description = design.setting(CdDescription);
    for (size_t i = 0; i < options.flags.size(); ++i)
        options.flags[i] = design.setting(QLatin1String(flagTable()[i].setting)) == u"1";
    options.hintColor = design.setting(HintKolor);
    options.hintTextColor = design.setting(HintTextKolor);
    // The oval works the other way: it is on unless the setting is exactly "0".
    options.hintOval = design.setting(HintOval) != u"0";
    options.dialogFontColor = design.setting(KopiaFontColor);
    return options;
}

void MenuOptions::write(ProjectFormat::MenuDesign &design) const
{
    design.setSetting(HintKolor, hintColor);
    design.setSetting(HintTextKolor, hintTextColor);
    design.setSetting(HintOval, bit(hintOval));
    design.setSetting(KopiaFontColor, dialogFontColor);
    for (size_t i = 0; i < flags.size(); ++i)
        design.setSetting(QLatin1String(flagTable()[i].setting), bit(flags[i]));
    design.setSetting(CdromId, cdromId);
    design.setSetting(CdCaption, caption);
    design.setSetting(CdTitle, title);
    design.setSetting(CdDescription, description);
}

void MenuOptions::apply(DesignerContext &context) const
{
    // write() runs as the edit callback, so the settings have already changed when the surface is
    // updated below.
    DesignEdits::changeSettings(context, [this](ProjectFormat::MenuDesign &design) { write(design); });
    context.setApplicationTitle(MenuOptionsMessages::applicationTitle(title));
    TfrmMenu *surface = context.Surface;
    // Without a surface, only the settings, the application title and the undo step are affected.
    if (surface) {
        applyAlwaysDown(*surface, flags[AlwaysDown]);
        if (QLabel *titleObject = context.Objects.title)
            titleObject->setText(title);
        applyFrame(*surface, flags[NoBorder], flags[NoSysMenu]);
        surface->setWindowTitle(Platform::boundedTitle(caption));
        if (TTranspList *list = context.Objects.list)
            list->setVisible(!flags[ListOnClick]);
        // A new native window has lost nothing of the shape, but the
        // refresh puts the mask on it again as "Odśwież okno menu" does.
        SurfaceCommands::reapplyMask(context);
    }
    // Saved even when there is no surface, so every apply can be undone.
    context.undo().SaveUndo(MenuOptionsMessages::undoStep());
}
