/*
 * Rebuilds the design surface from a project file and loads its settings into the designer.
 * LoadINI opens the file into the shared context, records its stamp and sets the drive root,
 * creates a fresh surface and reads the design. It then runs the load steps in a fixed order:
 * window frame and placement, background, mask, leftover key files, the objects made by
 * DesignBuilders, CD description, titles and tools strip. Each step reads the project through
 * valuesOf, which resolves stored paths against the drive root set at the start. Change events
 * stay off for the whole build, and the finished load leaves the project unmodified with a first
 * undo point.
 */
#include "designerproject.h"

#include "builders/designbuilders.h"
#include "objects/designedits.h"
#include "objects/objectstyle.h"
#include "project/aroundmainwindow.h"
#include "project/designercontext.h"
#include "project/designermessages.h"
#include "project/projectsettings.h"
#include "sound/soundplayers.h"
#include "surface/menusurface.h"

#include <menuobjects/imagewidget.h>
#include <shaper/controlshaper.h>
#include <shaper/maskbitmap.h>
#include <transplist/transplist.h>

#include <dialogs.h>
#include <filestamp.h>
#include <paths.h>
#include <profilefile.h>
#include <safefile.h>
#include <projectfile/projectformat.h>
#include <textfile.h>
#include <windowtitles.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

using namespace ProjectFormat;
using Platform::ProfileFile;

namespace {

// Upper bound on the bytes read from a mask file; a larger or unreadable file fails the read and
// is reported with the missing-mask message.
const qint64 kMaxMaskSize = Platform::SizeLimits::Mask;

// A new reader over the open project on each call, so every step sees the file and DriveRoot as
// they stand at that moment; ProjectIni must be set.
ProjectValues valuesOf(const DesignerContext &context)
{
    return ProjectValues(*context.ProjectIni, Reader::Designer, context.DriveRoot);
}

// One message box for load problems, with only an OK button and the warning icon unless another is
// passed.
void warn(QWidget *parent, const QString &text, Platform::MessageIcon icon = Platform::MessageIcon::Warning)
{
    Platform::showMessage(parent, text, DesignerCaption, Platform::MessageButtons::Ok, icon);
}


} // namespace

DesignerProject::DesignerProject(DesignerContext &context)
    : m_context(context)
{
}

void DesignerProject::LoadINI(const QString &fileName)
{
    // The selection lets go of its objects before createSurface deletes the old surface they
    // belong to.
    m_context.selection().detachAll();
    // The project's stored paths are relative to the drive it lies on.
    m_context.DriveRoot = Platform::documentDriveRoot(fileName);
    // DriveRoot is already set here, since every valuesOf below resolves stored paths against it.
    m_context.ProjectIni = std::make_unique<ProfileFile>(fileName);
    // Of the bytes the design is built from: a change made after them, even
    // before the reload below, is asked about.
    m_context.ProjectStamp = m_context.ProjectIni->stamp();
    m_context.MainCaption = QStringLiteral("Dodorurav KALVORA -> ") + fileName;
    m_context.inspector().showInspector();
    // Disconnected for the whole build; they are connected again only after the builders, titles
    // and MRU entry are done.
    m_context.disconnectChangeEvents();
    createSurface();
    // The design is read once and the surface built from it; where the
    // built objects settle (a field as high as its font, a strip kept to an
    // edge, a window as large as its mask) the design follows them.
    m_context.Design = MenuDesign::read(*m_context.ProjectIni);
    // The DLL path setting is derived from the drive root and the context's MPEG DLL path rather
    // than kept as read from the file.
    m_context.Design.setSetting(QLatin1String(ProjectSettingsTable::PathToDll),
                                ProjectSettingsTable::pathToDll(m_context.DriveRoot, m_context.MpegDllPath));
    if (m_context.Players)
        m_context.Players->releaseMpeg();
    placeSurface();
    paintBackground();
    // The inspector is given the stored BACKGROUND and MASKA values as written in the file, not
    // the resolved paths.
    m_context.inspector().setPictureFields(valuesOf(m_context).text(Sections::Window, QStringLiteral("BACKGROUND")),
                                           valuesOf(m_context).text(Sections::Bonus, QStringLiteral("MASKA")));
    applyMask();
    readFilesLeft();

    // The builders run only after the surface is placed, painted and masked; m_context.Objects is
    // filled from here on, so the description and tools steps must come after them.
    DesignBuilders builders(m_context, m_context.Design);
    builders.createCategoryKeys();
    builders.CreateFunctionButtons();
    builders.CreateObjects();
    builders.ApplyObjectStyles();

    showCdDescription();
    applyTitles();
    paintTools();
    // The background image becomes both the current object and the inspector's subject.
    m_context.CurrentObject = m_context.Surface->Image1;
    m_context.inspector().showProperties(m_context.Surface->Image1);
    if (m_context.MRU)
        m_context.MRU->AddFile(fileName);
    m_context.connectChangeEvents();
    m_context.ProjectIni->reload();
    m_context.Surface->show();

    // The modified flag is cleared after the surface is shown, dropping any flag raised by the
    // build, and the undo history starts from the loaded state.
    m_context.Surface->rememberSize();
    m_context.ProjectModified = false;
    m_context.undo().SaveUndo(QStringLiteral("Projekt otwarty"));
}

// The old surface is deleted and the object table and current object cleared before the new
// surface exists, so nothing keeps pointing at deleted objects; deleting a null pointer does
// nothing, so the first load needs no check.
void DesignerProject::createSurface()
{
    delete m_context.Surface.data();
    m_context.Objects.clear();
    m_context.CurrentObject = nullptr;
    m_context.Surface = new TfrmMenu(m_context);
}

// The frameless flag is set before resize and move because surfacePlace takes framed() into
// account when placing the surface beside the main window strip within the primary screen's
// available area; without a primary screen the surface keeps its position. Unless BACK_ALIGN is
// set, Image1 takes the BACK bounds, passed along with its current geometry.
void DesignerProject::placeSurface()
{
    TfrmMenu &surface = *m_context.Surface;
    const ProjectValues project = valuesOf(m_context);
    if (project.boolean(Sections::Window, QStringLiteral("NOBORDER")))
        surface.setWindowFlags(surface.windowFlags() | Qt::FramelessWindowHint);
    surface.resize(project.windowSize());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        surface.move(AroundMainWindow::surfacePlace(m_context.MainWindowStrip, surface.size(), surface.framed(),
                                                    screen->availableGeometry()));
    }
    const bool aligned = project.boolean(Sections::Window, QStringLiteral("BACK_ALIGN"));
    surface.setBackgroundAligned(aligned);
    if (!aligned)
        surface.Image1->setGeometry(project.bounds(QStringLiteral("BACK"), surface.Image1->geometry()));
}

// The COLOR is always applied; a picture is painted only when BACKGROUND is stored, and a failure
// names the drive root plus the stored path rather than the resolved file.
void DesignerProject::paintBackground()
{
    TfrmMenu &surface = *m_context.Surface;
    const ProjectValues project = valuesOf(m_context);
    DesignStyle::setColor(&surface, project.color(Sections::Window, QStringLiteral("COLOR")));
    const QString stored = project.text(Sections::Window, QStringLiteral("BACKGROUND"));
    if (stored.isEmpty())
        return;
    if (!DesignStyle::paintPicture(surface.Image1, project.resolve(stored), project.boolean(Sections::Window, QStringLiteral("TILE"))))
        warn(&surface, DesignerMessages::noBackground(m_context.DriveRoot + stored));
}

void DesignerProject::applyMask()
{
    applyMaskFile(valuesOf(m_context).text(Sections::Bonus, QStringLiteral("MASKA")));
}

// An empty path switches the shape off, leaving the plain window. Otherwise the file is read with
// the size bound and its header checked before the mask gets it. Only when the shape really became
// active is the surface resized to the mask, keeping its position (a 640×480 mask gives a 640×480
// window), and the background alignment applied again for the new size.
void DesignerProject::applyMaskFile(const QString &stored)
{
    if (!m_context.Surface)
        return;
    TfrmMenu &surface = *m_context.Surface;
    if (stored.isEmpty()) {
        surface.MASKA->setShapeActive(false);
        return;
    }
    const QString file = valuesOf(m_context).resolve(stored);
    const Platform::ReadResult maskFile = Platform::readRegularFile(file, kMaxMaskSize);
    if (!maskFile.ok()) {
        warn(&surface, DesignerMessages::missingMask(m_context.DriveRoot + stored));
        return;
    }
    if (!readMaskHeader(maskFile.bytes)) {
        Platform::showMessage(&surface, DesignerMessages::badMaskFormat(m_context.DriveRoot + stored), DesignerCaption);
        return;
    }
    surface.MASKA->mask().setPicFile(file);
    surface.MASKA->setControlHandle(&surface);
    surface.MASKA->setShapeActive(true);
    if (surface.MASKA->shapeActive()) {
        DesignEdits::setBounds(m_context, &surface,
                               QRect(surface.pos(), QSize(surface.MASKA->maskWidth(), surface.MASKA->maskHeight())));
        surface.setBackgroundAligned(surface.backgroundAligned());
    }
}

// Keeps the Data and Glyph entries of ids that have no key in the design and a non-empty value. A
// name must be exactly the number written back: " 12" trims to "12" and is kept, while "012" is
// skipped even if keyIdOf reads it as 12, since 12 is written "12".
void DesignerProject::readFilesLeft()
{
    // The surface just freed has left the files of its keys.
    m_context.KeyFilesLeft.clear();
    const ProfileFile &file = *m_context.ProjectIni;
    const auto fill = [&](const QString &section, QString KeyFiles::*member) {
        for (const QString &key : file.keyNames(section)) {
            const std::optional<int> id = keyIdOf(key);
            const QString value = file.readString(section, key, {});
            if (id && QString::number(*id) == key.trimmed() && !m_context.Design.key(*id) && !value.isEmpty())
                m_context.KeyFilesLeft[*id].*member = value;
        }
    };
    fill(Sections::Data, &KeyFiles::dataFile);
    fill(Sections::Glyph, &KeyFiles::glyphFile);
}

// Fills the description list only when the built objects include one and CD_DESCRIPTION names a
// text file that can be read; each line split at '\n' becomes one item.
void DesignerProject::showCdDescription()
{
    TTranspList *description = m_context.Objects.description;
    if (!description)
        return;
    const QString stored = valuesOf(m_context).text(Sections::Cdrom, QStringLiteral("CD_DESCRIPTION"));
    if (stored.isEmpty())
        return;
    if (const auto text = Platform::readTextFile(valuesOf(m_context).resolve(stored)))
        description->setItems(text->split(u'\n'));
}

// The surface shows CD_CAPTION or, when that is empty, the application title just set, passed
// through boundedTitle.
void DesignerProject::applyTitles()
{
    const ProjectValues project = valuesOf(m_context);
    m_context.setApplicationTitle(QStringLiteral("Dodorurav 2.1 -> ")
                                  + project.text(Sections::Cdrom, QStringLiteral("CD_TITLE")));
    // Only what the surface shows: the project keeps its own CD_CAPTION.
    const QString caption = project.text(Sections::Cdrom, QStringLiteral("CD_CAPTION"), {});
    m_context.Surface->setWindowTitle(
        Platform::boundedTitle(caption.isEmpty() ? m_context.applicationTitle() : caption));
}

// The whole strip is filled with TOOLS_COLOR before the picture is painted, so the colour shows
// wherever the picture does not cover it; without built tools nothing is painted.
void DesignerProject::paintTools()
{
    TImage *tools = m_context.Objects.tools;
    if (!tools)
        return;
    const ProjectValues project = valuesOf(m_context);
    const Platform::TColor color = project.color(Sections::Window, QStringLiteral("TOOLS_COLOR"));
    DesignStyle::setColor(tools, color);
    tools->fillRect(QRect(QPoint(0, 0), tools->size()), Platform::toQColor(color));
    const QString stored = project.text(Sections::Window, QStringLiteral("TOOLS_BACKGROUND"));
    if (stored.isEmpty())
        return;
    if (!DesignStyle::paintPicture(tools, project.resolve(stored), project.boolean(Sections::Window, QStringLiteral("TOOLS_TILE"))))
        warn(m_context.Surface, DesignerMessages::noToolsBackground(stored));
}
