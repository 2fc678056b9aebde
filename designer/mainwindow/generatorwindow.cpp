/*
 * Builds the designer's main window as a strip across the top of the screen, holding its menus and
 * a docked toolbar. Each menu and toolbar command is a QAction kept in m_commands and wired
 * through plugIn or connect to a project, dialog or outside-program handler. The constructor fills
 * the shared DesignerContext with the palette, selection, undo history and players, so every part
 * of the designer works on the same state. Whenever the strip moves or changes size,
 * sizeStripToScreen and moveWindowsUnderStrip recompute it and move the tool windows and design
 * surface with it. An application-wide event filter places each shown dialog under the strip and
 * sends hint keys to the hint window.
 */
#include "generatorwindow.h"

#include "alignment/aligndialog.h"
#include "checker/testrv3dialog.h"
#include "generation/generationdialog.h"
#include "project/aroundmainwindow.h"
#include "project/cdfolder.h"
#include "manager/projectmanager.h"
#include "mainwindow/asystent.h"
#include "menuoptions/menuoptionsdialog.h"
#include "outside/outsideprograms.h"
#include "pathchange/pathdialog.h"
#include "pathchange/requiredfiles.h"
#include "propertyeditors/inspectoreditors.h"
#include "propertyeditors/propertyeditors.h"
#include "mainwindow/mainwindowmessages.h"
#include "selection/stretchselection.h"
#include "sound/sounddialog.h"
#include "startscreen/startscreendialog.h"
#include "inspector/objectinspector.h"
#include "surface/menusurface.h"
#include "undo/designundo.h"
#include "undo/undowindow.h"

#include <buttons/menubutton.h>
#include <buttons/toolbarbutton.h>
#include <dock/toolbar.h>
#include <mru/mrufilelist.h>
#include <shell/filedrag.h>

#include <fileclasses.h>
#include <paths.h>

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {
// Name of the widget property that holds a hint key of the widget's own, as set on the CD-folder
// label and on some toolbar buttons.
const char *const kHintKey = HintTexts::KeyProperty;
} // namespace

TfrmGenerator::TfrmGenerator(const GeneratorSetup &setup, QWidget *parent)
    : QMainWindow(parent)
    , m_palette(std::make_unique<TfrmObiekty>(m_context))
    , m_arguments(setup.arguments)
{
    setObjectName(QStringLiteral("frmGenerator"));
    setWindowTitle(MainWindowMessages::applicationTitle());
    setCentralWidget(new QWidget(this));
    m_context.Players = &m_players;
    // The selection is built with the palette, so it can only be made once the palette exists.
    m_selection = std::make_unique<TStretchSelection>(m_context, m_palette.get());
    m_context.setSelection(m_selection.get());
    m_context.setPalette(m_palette.get());
    m_context.setInspector(m_palette.get());
    m_palette->OnClose = [this] { paletteClosed(); };
    m_palette->OnHint = [this](const QString &key) { Asystuj(key); };
    m_context.ShowHint = [this](const QString &key, QObject *object) { Asystuj(key, object); };

    // The menus come first because buildToolbar hands their actions to the toolbar buttons, and
    // those pointers would otherwise be unset.
    buildMenus();
    buildToolbar();
    buildRecentFiles();
    FileDrag1 = new TFileDrag(this);
    FileDrag1->OnDrop = [this](QObject *sender) { FileDrag1Drop(sender); };
    // FormCreate needs the toolbar and the selection already built, because readOptions sets the
    // Klamra button, the toolbar's visibility and the selection's handle colours. It also creates
    // m_cfg, which the next line passes to the palette.
    FormCreate(setup);
    m_palette->setConfig(m_cfg.get());
    m_outside = std::make_unique<OutsidePrograms>(m_context, m_project);
    m_outside->setMainWindow(this);
    m_outside->setConfigPath(setup.configPath);
    connectOutsideCommands();
    connectSettingsDialogs();
    // createUndo reads m_config.maxUndo and the strip line stored by FormCreate, so it must run
    // after it.
    createUndo();
    m_editors = std::make_unique<PropertyEditors>(m_context);
    m_editors->setOutsidePrograms(m_outside.get());
    m_editors->setDialogParent(m_palette.get());
    // The editors get the outside programs and the palette as dialog parent before they are
    // installed into the palette.
    installPropertyEditors(*m_palette, *m_editors);
}

void TfrmGenerator::createUndo()
{
    // The history's size limit comes from the configuration read in FormCreate.
    m_undo = std::make_unique<TDesignUndo>(m_context, m_config.maxUndo);
    m_context.setUndo(m_undo.get());
    // Made at start, hidden until asked for.
    m_undoWindow = new TfrmUndo(*m_cfg, m_context.MainWindowStrip.line);
    // The history window's reload goes through reloadFromDisk, which asks the save question first.
    m_undoWindow->OnReload = [this] { reloadFromDisk(); };
    m_undo->OnStateChanged = [this] { undoStateChanged(); };
    m_undo->setWindow(m_undoWindow);
    // Undo and redo need an open project, so plugIn keeps them inert while none is open.
    plugIn(mnuCofnij, [this] { m_undo->mnuCofnijClick(); }, true);
    plugIn(mnuPonow, [this] { m_undo->mnuPonowClick(); }, true);
    plugIn(mnuHistoria, [this] { mnuHistoriaClick(mnuHistoria); }, false);
    plugIn(mnuRozmiarBMP, [this] { m_selection->RozmiaroknaBMP1Click(mnuRozmiarBMP); }, true);
    plugIn(mnuOdswiez, [this] { m_selection->mnuOdswiezMenuClick(mnuOdswiez); }, true);
    // Called once here so the two items match the new history before any change is made.
    undoStateChanged();
}

void TfrmGenerator::undoStateChanged()
{
    // Because addToolbarButton ties each button to its action's changed signal, enabling these
    // items also enables or disables the Cofnij and Ponów buttons.
    mnuCofnij->setEnabled(m_undo->canUndo());
    mnuPonow->setEnabled(m_undo->canRedo());
}

TfrmGenerator::~TfrmGenerator()
{
    // The filter is removed first, so no event reaches eventFilter while the window is half
    // destroyed.
    qApp->removeEventFilter(this);
    // These are QPointers: a window already deleted reads as null here, and deleting null does
    // nothing.
    delete m_asystent.data();
    delete m_undoWindow.data();
    // The context drops its pointer to the history before m_undo is destroyed along with the
    // members.
    m_context.setUndo(nullptr);
    // The window goes before its dock: no more height fitting.
    Doki->OnResize = nullptr;
    Doki->OnInsertRemoveBar = nullptr;
    // The surface and its objects go before the selection frame they hold.
    delete m_context.Surface.data();
    m_context.setInspector(nullptr);
}

void TfrmGenerator::FormCreate(const GeneratorSetup &setup)
{
    // The strip always starts at the screen's top left.
    move(0, 0);
    // Every hint shown anywhere in the designer reaches the hint window.
    qApp->installEventFilter(this);
    // The trailing slash lets file names be appended directly, as done below for the hints file.
    m_context.GeneratorDir = QFileInfo(setup.programPath).absolutePath() + u'/';
    // Until a project is open nothing is stored; each project brings its own.
    m_context.DriveRoot = QStringLiteral("/");
    m_context.DataDir = setup.dataDir;
    QString error;
    m_cfg = openGeneratorConfig(setup.configPath, defaultGeneratorConfig(), &error);
    // Values missing from the settings file fall back to the defaults.
    m_config = readGeneratorConfig(*m_cfg, defaultGeneratorConfig());
    if (setup.registerFileClasses)
        registerClasses(setup.programPath);
    // The file is looked up without regard to case; when none is found, the upper-case name is
    // used as it stands.
    const QString hints = Platform::findEntryCaseInsensitive(m_context.GeneratorDir, QStringLiteral("HINTS.TXT"));
    m_hintTexts.load(m_context.GeneratorDir + (hints.isEmpty() ? QStringLiteral("HINTS.TXT") : hints));
    readOptions();
    MRU->loaded();
    // Sizing the strip and placing the windows here also stores MainWindowStrip, which createUndo
    // reads afterwards.
    sizeStripToScreen();
    moveWindowsUnderStrip();
}

void TfrmGenerator::registerClasses(const QString &programPath)
{
    // A desktop that cannot take the classes costs only the file associations.
    Platform::registerFileClasses(
        Platform::kalvoraFileClasses(QFileInfo(programPath).absoluteFilePath(), m_config.file(GeneratorFile::ZazavaRv3)));
}

void TfrmGenerator::readOptions()
{
    m_context.MpegDllPath = m_config.file(GeneratorFile::MpegDll);
    m_context.ClickSelects = m_config.clickSelects;
    speedUseKlamra->setDown(m_config.clickSelects);
    // toolbarShown is optional: only a stored value overrides the toolbar's current visibility.
    if (m_config.toolbarShown)
        pasekPodstawowy->setVisible(*m_config.toolbarShown);
    // The menu tick and the strip's height then follow whatever visibility resulted.
    toolbarVisibilityChanged();
    m_selection->Klamra()->setColor(m_config.handleColor);
    m_selection->Klamra()->setSecondaryColor(m_config.handleColorII);
}

void TfrmGenerator::writeOptions()
{
    // The mirror of readOptions: every value is taken back from the live controls just before
    // saving.
    m_config.clickSelects = m_context.ClickSelects;
    m_config.handleColor = m_selection->Klamra()->color();
    m_config.handleColorII = m_selection->Klamra()->secondaryColor();
    // toolbarShown is always written here, so the next start has a stored value to apply.
    m_config.toolbarShown = pasekPodstawowy->isVisibleSet();
    writeCloseOptions(*m_cfg, m_config);
    m_cfg->flush(); // a settings file that cannot be written is no reason to stay open
}

QAction *TfrmGenerator::addCommand(QMenu *menu, const QString &text, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(text);
    action->setShortcut(shortcut);
    // One application's commands: the keys work from the surface and the
    // tool windows as well.
    action->setShortcutContext(Qt::ApplicationShortcut);
    // Every command made through here lands in m_commands, which commands() returns.
    m_commands.append(action);
    return action;
}

void TfrmGenerator::buildMenus()
{
    buildFileMenu();
    buildEditAndViewMenus();
    buildProjectMenus();
    buildToolsAndHelpMenus();
    // Only menus that exist at this point get the hover hookup; a menu added later is not
    // connected here.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        connect(menu, &QMenu::hovered, this, [this](QAction *action) { Asystuj({}, action); });
}

void TfrmGenerator::buildFileMenu()
{
    mnuPlik = menuBar()->addMenu(QStringLiteral("&Plik"));
    mnuNowy = addCommand(mnuPlik, QStringLiteral("&Nowy"), QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(mnuNowy, &QAction::triggered, this, [this] { mnuNowyClick(mnuNowy); });
    mnuSzablon = addCommand(mnuPlik, QStringLiteral("Nowy z &Szablonu"), QKeySequence(Qt::CTRL | Qt::Key_M));
    mnuOtworz = addCommand(mnuPlik, QStringLiteral("&Otwórz"), QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuOtworz, &QAction::triggered, this, [this] { mnuOtworzClick(mnuOtworz); });
    // This separator is the anchor in front of which the recent-files submenu is placed.
    mnu4MRU = mnuPlik->addSeparator();
    mnuZapisz = addCommand(mnuPlik, QStringLiteral("&Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuZapisz, &QAction::triggered, this, [this] { mnuZapiszClick(mnuZapisz); });
    mnuZapiszJako = addCommand(mnuPlik, QStringLiteral("Z&apisz jako ..."),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(mnuZapiszJako, &QAction::triggered, this, [this] {
        // projectOpened runs after the save-as, whatever the dialog's outcome.
        m_project.mnuZapiszjakoClick(mnuZapiszJako);
        projectOpened();
    });
    mnuExportuj = addCommand(mnuPlik, QStringLiteral("Exportuj jako INFOCD"));
    connect(mnuExportuj, &QAction::triggered, this, [this] { m_project.Exportujinfocdromu1Click(mnuExportuj); });
    mnuZapiszJakoSzablon = addCommand(mnuPlik, QStringLiteral("Zapisz jako szablon"),
                                      QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(mnuZapiszJakoSzablon, &QAction::triggered, this,
            [this] { m_project.mnuZapiszJakoSzablonClick(mnuZapiszJakoSzablon); });
    mnuPlik->addSeparator();
    // Alt+F4 closes the window it is pressed in, as everywhere on the desktop.
    mnuZakoncz = addCommand(mnuPlik, QStringLiteral("&Zakończ"), QKeySequence(Qt::ALT | Qt::Key_F4));
    mnuZakoncz->setShortcutContext(Qt::WindowShortcut);
    // close() goes through closeEvent, so the save question still guards the exit.
    connect(mnuZakoncz, &QAction::triggered, this, &QWidget::close);
}

void TfrmGenerator::buildEditAndViewMenus()
{
    mnuEdycja = menuBar()->addMenu(QStringLiteral("&Edycja"));
    // Undo, redo, history and the bitmap-size command get no handler here; createUndo plugs them
    // in.
    mnuCofnij = addCommand(mnuEdycja, QStringLiteral("&Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuPonow = addCommand(mnuEdycja, QStringLiteral("&Ponów"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    mnuHistoria = addCommand(mnuEdycja, QStringLiteral("Historia czynności"), QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuRozmiarBMP = addCommand(mnuEdycja, QStringLiteral("Rozmiar okna = rozmiar BMP"));

    mnuWidok = menuBar()->addMenu(QStringLiteral("&Widok"));
    mnuObiekty = addCommand(mnuWidok, QStringLiteral("&Obiekty menu"), QKeySequence(Qt::Key_F11));
    mnuObiekty->setCheckable(true);
    connect(mnuObiekty, &QAction::triggered, this, [this] { mnuObiektyClick(mnuObiekty); });
    mnuMenadzer = addCommand(mnuWidok, QStringLiteral("Menadżer projektu"), QKeySequence(Qt::Key_F6));
    // Odśwież is plugged in by createUndo, and Menadżer by connectOutsideCommands.
    mnuOdswiez = addCommand(mnuWidok, QStringLiteral("Odśwież okno menu"), QKeySequence(Qt::Key_F5));
    mnuPasek = addCommand(mnuWidok, QStringLiteral("Pasek narzędziowy"), QKeySequence(Qt::Key_F4));
    mnuPasek->setCheckable(true);
    connect(mnuPasek, &QAction::triggered, this, [this] { mnuPasekClick(mnuPasek); });
}

void TfrmGenerator::buildProjectMenus()
{
    mnuProjekt = menuBar()->addMenu(QStringLiteral("&Projekt"));
    // Of this menu, only Edytuj źródło is connected directly; the other commands are wired in
    // connectOutsideCommands and connectSettingsDialogs.
    mnuGeneruj = addCommand(mnuProjekt, QStringLiteral("&Generuj"), QKeySequence(Qt::CTRL | Qt::Key_F9));
    mnuTestuj = addCommand(mnuProjekt, QStringLiteral("&Testuj"), QKeySequence(Qt::Key_F9));
    mnuOpcjeMenu = addCommand(mnuProjekt, QStringLiteral("&Opcje menu"), QKeySequence(Qt::Key_F10));
    mnuTestujDane = addCommand(mnuProjekt, QStringLiteral("Testuj pliki danych"), QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuWymagane = addCommand(mnuProjekt, QStringLiteral("Wymagane pliki projektu"));
    mnuZrodlo = addCommand(mnuProjekt, QStringLiteral("&Edytuj źródło"), QKeySequence(Qt::Key_F12));
    connect(mnuZrodlo, &QAction::triggered, this, [this] { mnuZrodloClick(mnuZrodlo); });
    mnuZmienSciezki = addCommand(mnuProjekt, QStringLiteral("Zmień ścieżki dostępu"));

    mnuAutostartMenu = menuBar()->addMenu(QStringLiteral("&Autostart"));
    mnuAutostart = addCommand(mnuAutostartMenu, QStringLiteral("&Animacja i BMP"), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuTestujAutostart = addCommand(mnuAutostartMenu, QStringLiteral("Testuj z autostartem"),
                                    QKeySequence(Qt::SHIFT | Qt::Key_F9));

    mnuDzwiekMenu = menuBar()->addMenu(QStringLiteral("&Dźwięk"));
    // Ctrl+M belongs to "Nowy z Szablonu"; a second item on it would never fire.
    mnuDzwiek = addCommand(mnuDzwiekMenu, QStringLiteral("&Muzyka i dźwięki"));
}

void TfrmGenerator::buildToolsAndHelpMenus()
{
    mnuNarzedzia = menuBar()->addMenu(QStringLiteral("&Narzędzia"));
    mnuZazavaDanych = addCommand(mnuNarzedzia, QStringLiteral("&Zazava danych"), QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuZazavaBMP = addCommand(mnuNarzedzia, QStringLiteral("Zazava &BMP"), QKeySequence(Qt::CTRL | Qt::Key_B));
    mnuKonfiguracja = addCommand(mnuNarzedzia, QStringLiteral("&Konfiguracja"), QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(mnuKonfiguracja, &QAction::triggered, this, [this] { mnuKonfiguracjaClick(mnuKonfiguracja); });

    mnuPomoc = menuBar()->addMenu(QStringLiteral("&Pomoc"));
    // The author always sees which folder the CD is made of.
    lblKatalogPlyty = new QLabel(menuBar());
    lblKatalogPlyty->setObjectName(QStringLiteral("lblKatalogPlyty"));
    lblKatalogPlyty->setContentsMargins(8, 0, 8, 0);
    // The label carries its own hint key, so pointing at it shows that hint.
    lblKatalogPlyty->setProperty(kHintKey, QStringLiteral("KatalogPłyty"));
    menuBar()->setCornerWidget(lblKatalogPlyty, Qt::TopRightCorner);
    mnuTematy = addCommand(mnuPomoc, QStringLiteral("&Tematy pomocy"), QKeySequence(Qt::Key_F1));
    connect(mnuTematy, &QAction::triggered, this, [this] { mnuTematyClick(mnuTematy); });
    mnuPodpowiedzi = addCommand(mnuPomoc, QStringLiteral("&Podpowiedzi"), QKeySequence(Qt::Key_F2));
    mnuPodpowiedzi->setCheckable(true);
    connect(mnuPodpowiedzi, &QAction::triggered, this, [this] { mnuPodpowiedziClick(mnuPodpowiedzi); });
    mnuInformacja = addCommand(mnuPomoc, QStringLiteral("&Informacja o..."));
    connect(mnuInformacja, &QAction::triggered, this, [this] { mnuInformacjaClick(mnuInformacja); });
}

TToolbarButton *TfrmGenerator::addToolbarButton(const QString &name, const QString &caption, const QString &hint,
                                                QAction *command, const QString &hintKey)
{
    auto *button = new TToolbarButton(pasekPodstawowy);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setHint(hint);
    button->setShowHint(true);
    button->setFlat(true);
    // The width is the caption's width plus 14 px, but never under 28 px. For example, a 40 px
    // caption gives 54, and a 10 px caption gives 28.
    button->setFixedSize(qMax(28, button->fontMetrics().horizontalAdvance(caption) + 14), 26);
    // The button starts in the action's state, and the connection below keeps it following later
    // changes, such as undo becoming available.
    button->setEnabled(command->isEnabled());
    // A click triggers the action, so the button and the menu item run the same handler and the
    // same needsProject check.
    button->OnClick = [command](QObject *) { command->trigger(); };
    connect(command, &QAction::changed, button, [button, command] { button->setEnabled(command->isEnabled()); });
    if (!hintKey.isEmpty())
        button->setProperty(kHintKey, hintKey);
    return button;
}

void TfrmGenerator::buildToolbar()
{
    // The dock fills the strip under the menu; the window is as high as both.
    // sizeStripToScreen places it: the main window's layout would move an empty
    // dock out of sight, where no floating bar could be dropped onto it.
    Doki = new TDock(this);
    Doki->setObjectName(QStringLiteral("Doki"));
    pasekPodstawowy = new TToolbar(this);
    pasekPodstawowy->setObjectName(QStringLiteral("pasekPodstawowy"));
    pasekPodstawowy->setCaption(QStringLiteral("Podstawowy"));
    // Floated from the strip it would land on the windows under it.
    pasekPodstawowy->setFloatsClearOfWindows(true);
    speedNowy = addToolbarButton(QStringLiteral("speedNowy"), QStringLiteral("Nowy"), QStringLiteral("Nowy"), mnuNowy);
    speedSzablon = addToolbarButton(QStringLiteral("speedSzablon"), QStringLiteral("Szablon"),
                                    QStringLiteral("Wzorzec konfiguracji"), mnuSzablon);
    speedOtworz = addToolbarButton(QStringLiteral("speedOtworz"), QStringLiteral("Otwórz"), QStringLiteral("Otwórz"),
                                   mnuOtworz);
    speedZapisz = addToolbarButton(QStringLiteral("speedZapisz"), QStringLiteral("Zapisz"), QStringLiteral("Zapisz"),
                                   mnuZapisz);
    new TToolbarSep(pasekPodstawowy);
    speedCofnij = addToolbarButton(QStringLiteral("speedCofnij"), QStringLiteral("Cofnij"), QStringLiteral("Cofnij"),
                                   mnuCofnij);
    speedPonow = addToolbarButton(QStringLiteral("speedPonow"), QStringLiteral("Ponów"), QStringLiteral("Ponów"),
                                  mnuPonow);
    new TToolbarSep(pasekPodstawowy);
    speedGeneruj = addToolbarButton(QStringLiteral("speedGeneruj"), QStringLiteral("Generuj"),
                                    QStringLiteral("Generuj"), mnuGeneruj);
    speedTestuj = addToolbarButton(QStringLiteral("speedTestuj"), QStringLiteral("Testuj"),
                                   QStringLiteral("Testuj projekt"), mnuTestuj);
    speedNotatnik = addToolbarButton(QStringLiteral("speedNotatnik"), QStringLiteral("Źródło"),
                                     QStringLiteral("Edytuj źródło"), mnuZrodlo);
    speedAutoStart = addToolbarButton(QStringLiteral("speedAutoStart"), QStringLiteral("Autostart"),
                                      QStringLiteral("Autostart - konfiguracja"), mnuAutostart, QStringLiteral("Intro"));
    speedDzwiek = addToolbarButton(QStringLiteral("speedDzwiek"), QStringLiteral("Dźwięk"),
                                   QStringLiteral("Konfiguracja dźwięku"), mnuDzwiek);
    new TToolbarSep(pasekPodstawowy);
    speedDane = addToolbarButton(QStringLiteral("speedDane"), QStringLiteral("RV3"), QStringLiteral("Zazava danych"),
                                 mnuZazavaDanych, QStringLiteral("RV3"));
    speedZazavaBMP = addToolbarButton(QStringLiteral("speedZazavaBMP"), QStringLiteral("BMP"),
                                      QStringLiteral("Zazava bitmap"), mnuZazavaBMP, QStringLiteral("BMP"));
    new TToolbarSep(pasekPodstawowy);
    speedUseKlamra = new TMenuButton(pasekPodstawowy);
    speedUseKlamra->setObjectName(QStringLiteral("speedUseKlamra"));
    speedUseKlamra->setCaption(QStringLiteral("Klamra"));
    speedUseKlamra->setHint(QStringLiteral("Kliknięcie zaznacza obiekt"));
    speedUseKlamra->setShowHint(true);
    // A switch: it stays down until clicked again.
    speedUseKlamra->setGroupIndex(1);
    speedUseKlamra->setAllowAllUp(true);
    // Unlike addToolbarButton, there is no 28 px minimum here; the width is the caption plus 14
    // px.
    speedUseKlamra->setFixedSize(speedUseKlamra->fontMetrics().horizontalAdvance(QStringLiteral("Klamra")) + 14, 26);
    speedUseKlamra->OnClick = [this](QObject *sender) { speedUseKlamraClick(sender); };
    speedUseKlamra->setProperty(kHintKey, QStringLiteral("KliknięcieZaznacza"));
    // The bar starts docked, so the dock's height sets the strip's height.
    pasekPodstawowy->setDockedTo(Doki);
    // Closing the bar, or a bar entering or leaving the dock, reruns the menu tick and the strip
    // height.
    pasekPodstawowy->OnClose = [this](QObject *) { toolbarVisibilityChanged(); };
    Doki->OnInsertRemoveBar = [this](QObject *, bool, TToolbar *) { toolbarVisibilityChanged(); };
    // A dock that grows or shrinks changes the strip's height, so the strip is resized and the
    // windows under it follow. The destructor clears this hook first.
    Doki->OnResize = [this](QObject *) {
        sizeStripToScreen();
        moveWindowsUnderStrip();
    };
}

void TfrmGenerator::buildRecentFiles()
{
    MRU = new TMRUFileList(this);
    MRU->setObjectName(QStringLiteral("MRU"));
    // A clicked entry stays in the list.
    MRU->setRemoveOnClick(false);
    MRU->setUseSubmenu(true);
    MRU->setSubmenuName(QStringLiteral("&Otwórz ponownie"));
    // The name and key under which the list is stored; closeEvent saves it with SaveToRegistry.
    MRU->setAutoSaveName(QStringLiteral("\\Software\\Zeltrin Software\\Dodorurav\\2.1"));
    MRU->setAutoSaveKey(QStringLiteral("Historia"));
    MRU->setSeparator(false);
    MRU->setHint(QStringLiteral("Ostatnio otwarte"));
    MRU->setFileMenu(mnu4MRU);
    MRU->OnMRUItemClick = [this](QObject *, const QString &fileName) { MRUMRUItemClick(fileName); };
    // The context holds the list, so the rest of the designer reaches it from there.
    m_context.MRU = MRU;
}

void TfrmGenerator::toolbarVisibilityChanged()
{
    // Only a toolbar hidden on its own unticks the item, not one hidden
    // along with the window.
    mnuPasek->setChecked(pasekPodstawowy->isVisibleSet());
    sizeStripToScreen();
    // A hidden window hears of no resize.
    moveWindowsUnderStrip();
}

void TfrmGenerator::sizeStripToScreen()
{
    // Without a screen of its own, the window uses the primary one, and without any screen it
    // assumes a width of 1024.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The frame, borders included, spans the screen's width.
    const int borders = frameGeometry().width() - geometry().width();
    // For example, with a 1920 px work area and a frame 4 px wider than the inside, the inside
    // gets 1916 px.
    const int width = (screen ? screen->availableGeometry().width() : 1024) - borders;
    // The dock sits right under the menu bar's hinted height, and the window is exactly as high as
    // both. A 22 px menu and a 30 px dock give 52 px. setFixedSize keeps the user from resizing
    // the strip.
    const int menu = menuBar()->sizeHint().height();
    Doki->setGeometry(0, menu, width, Doki->height());
    setFixedSize(width, menu + Doki->height());
}

void TfrmGenerator::moveWindowsUnderStrip()
{
    using namespace AroundMainWindow;
    // The window stands at the top of the screen. While the window system
    // frames it, its position can read wrong for a moment; its size does not.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The frame's top is taken from the work area, not from the window's own position, which can
    // read wrong while the window is being framed.
    const QRect frame(QPoint(0, screen ? screen->availableGeometry().top() : 0), frameGeometry().size());
    const Strip now = stripOf(frame, windowHandle() ? windowHandle()->frameMargins() : QMargins());
    // The new strip is stored in the context, and the old one is kept to work out how far the
    // windows move.
    const Strip was = std::exchange(m_context.MainWindowStrip, now);
    // Nothing moves unless the line or the frame changed, so repeated move and resize events cause
    // no repeated moves.
    if (now.line == was.line && now.frame == was.frame)
        return;
    // Each of these QPointers may be null when its window was never made or is gone; null entries
    // are skipped.
    const QList<QWidget *> toolWindows{m_palette.get(), m_undoWindow.data(), m_asystent.data()};
    for (QWidget *window : toolWindows) {
        if (window)
            window->move(followed(window->pos(), was, now));
    }
    // The surface has its own rule, which also weighs its size, its framing and the work area.
    if (TfrmMenu *surface = m_context.Surface) {
        surface->move(followedSurface(surface->pos(), was, now, surface->size(), surface->framed(),
                                      screen ? screen->availableGeometry() : QRect()));
    }
    // The history moves down with a toolbar shown again.
    keepHintsClearOfHistory();
}

void TfrmGenerator::placeDialog(QDialog &dialog)
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Nothing is placed before a screen exists and the strip is shown.
    if (!screen || !isVisible())
        return;
    const QRect workArea = screen->availableGeometry();
    // A dialog not placed yet would be centred on its parent window right
    // after this, which for the strip is over its caption and menu: it is
    // centred here, and the rule below applies. Until the window system
    // frames it, its frame is taken to be alike the main window's, and a
    // move places its inside.
    const bool placed = dialog.testAttribute(Qt::WA_Moved);
    const QWindow *handle = dialog.windowHandle();
    // A handle with non-null frame margins means the window manager has framed the dialog.
    const bool framed = handle && !handle->frameMargins().isNull();
    QRect outer = outerFrame(dialog);
    if (!placed) {
        const QWidget *parent = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        // A dialog without a position is centred on its parent's top-level frame, or on the work
        // area when no visible parent exists.
        outer.moveCenter(parent && parent->isVisible() ? parent->frameGeometry().center() : workArea.center());
    }
    const QPoint place = AroundMainWindow::dialogPlace(outer, m_context.MainWindowStrip, workArea);
    // A dialog that was already placed and sits where the rule wants it is left alone.
    if (placed && place == outer.topLeft())
        return;
    // For an unframed dialog, the strip's margins stand in for its frame. With margins of 4 left
    // and 28 top, a place of (100,200) is moved to (104,228).
    const QMargins frame = framed ? QMargins() : m_context.MainWindowStrip.frame;
    dialog.move(place + QPoint(frame.left(), frame.top()));
}

void TfrmGenerator::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The window manager's frame is known once it has placed the window:
    // the strip spans the screen with its borders, and the line under it
    // may have moved without a change of size.
    sizeStripToScreen();
    moveWindowsUnderStrip();
}

void TfrmGenerator::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A change of size moves the line under the strip even when its top stays put.
    moveWindowsUnderStrip();
}

void TfrmGenerator::connectOutsideCommands()
{
    plugIn(mnuGeneruj, [this] {
        // After the generation dialog, the CD folder is shown again.
        runGenerationDialog(this, m_context, m_config);
        showCdFolder();
    }, true);
    plugIn(mnuTestuj, [this] { m_outside->testRun(TestProgram::Runtime); }, false);
    plugIn(mnuTestujAutostart, [this] { m_outside->testRun(TestProgram::Autostart); }, false);
    plugIn(mnuZazavaDanych, [this] { m_outside->startDataEditor(); }, false);
    plugIn(mnuZazavaBMP, [this] { m_outside->startBitmapEditor(); }, false);
    plugIn(mnuSzablon, [this] { mnuSzablonClick(mnuSzablon); }, false);
    plugIn(mnuTestujDane, [this] { runDataFileChecker(this, m_context); }, true);
    // The opener saves the project first, then opens whichever file the project manager chooses.
    const ProjectOpener opener{[this] { return m_project.Zapisz(); }, [this](const QString &file) { openProject(file); }};
    plugIn(mnuMenadzer, [this, opener] { runProjectManager(this, m_context, *m_outside, opener); }, true);
    plugIn(mnuWymagane, [this] {
        // This dereferences ProjectIni, which plugIn's needsProject flag keeps from running while
        // no project is open.
        runRequiredFiles(this, m_context.ProjectIni->fileName(), m_context.DriveRoot, m_context.MpegDllPath);
    }, true);
    plugIn(mnuZmienSciezki, [this] {
        runPathChange(this, {m_context.ProjectIni->fileName(), m_context.DriveRoot, [this] { return saveQuestion(); },
                             [this](const QString &file) { openProject(file); }});
    }, true);
    // Parented to the window, the align command lives as long as the window does.
    auto *align = new AlignCommand(m_context, *m_selection, this);
    connect(m_selection->mnuAlign, &QAction::triggered, align, [align] { align->run(); });
}

void TfrmGenerator::connectSettingsDialogs()
{
    plugIn(mnuDzwiek, [this] { runSoundDialog(this, m_context, m_players); }, true);
    plugIn(mnuAutostart, [this] { runStartScreenDialog(this, m_context); }, true);
    plugIn(mnuOpcjeMenu, [this] { runMenuOptionsDialog(this, m_context); }, true);
}

QList<QAction *> TfrmGenerator::commands() const
{
    // Returns a copy of the list, so callers cannot change the window's own list.
    return m_commands;
}

bool TfrmGenerator::event(QEvent *event)
{
    // Every activation calls FormActivate, which opens the command line's project only the first
    // time.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    // A desktop that keeps a new window inactive (focus stealing
    // prevention, no window manager) must not keep the project closed: the
    // first showing counts as the first activation once a window manager
    // had time to frame and activate the window, so the project's windows
    // are placed under the frame rather than under the bare window.
    if (event->type() == QEvent::Show && m_firstActivation)
        QTimer::singleShot(kActivationGraceMs, this, &TfrmGenerator::FormActivate);
    return QMainWindow::event(event);
}

bool TfrmGenerator::eventFilter(QObject *watched, QEvent *event)
{
    // Shown before the window system maps it: a dialog moved now opens there.
    if (event->type() == QEvent::Show) {
        // The filter sits on the application, so it sees every object; only top-level dialogs are
        // placed.
        if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow())
            placeDialog(*dialog);
    }
    // The pointer over a control with a hint shows its text; the toolbar's
    // buttons with keys of their own show those.
    if (m_asystent && event->type() == QEvent::Enter && watched->isWidgetType()) {
        if (const QString key = HintTexts::keyOf(watched); !key.isEmpty())
            AsystaHintowa(key);
    }
    // Events are never consumed here; the base class decides.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmGenerator::closeEvent(QCloseEvent *event)
{
    // A cancelled or failed save keeps the window open, and nothing below runs.
    if (!saveQuestion()) {
        event->ignore();
        return;
    }
    // Options are written before any window is hidden. toolbarShown reads isVisibleSet, so hiding
    // the window does not untick it.
    writeOptions();
    MRU->SaveToRegistry();
    if (m_asystent)
        m_asystent->close();
    if (m_undoWindow && m_undoWindow->isVisible())
        m_undoWindow->close();
    m_palette->hide();
    if (m_context.Surface)
        m_context.Surface->hide();
    // Dropping ProjectIni releases the open project's settings before the close is accepted.
    m_context.ProjectIni.reset();
    event->accept();
    // OnClosed runs only after the close has been accepted.
    if (OnClosed)
        OnClosed();
}
