#include "openprojectwrite.h"

#include "project/cdfolder.h"
#include "project/designercontext.h"
#include "project/designermessages.h"

#include <dialogs.h>
#include <filestamp.h>
#include <profilefile.h>
#include <storedfile/storedfilekind.h>

#include <QFileInfo>

#include <memory>

Platform::WriteResult writeOpenProject(DesignerContext &context,
                                       const std::function<void(Platform::ProfileFile &)> &edit)
{
    if (!context.ProjectIni)
        return {};
    // The project's file alone may be gone (it is written again), but not
    // its CD folder: a stick pulled out leaves an empty mount point.
    if (const QString gone = CdFolder::goneReason(context.DriveRoot, {}); !gone.isEmpty())
        return {gone, {}};
    const Platform::ProfileFile &open = *context.ProjectIni;
    // Project sections are never added to a file of another kind.
    if (const StoredFile::Identified onDisk = StoredFile::identify(open.fileName());
        onDisk.ok() && !StoredFile::opensAsProject(onDisk.kind))
        return {DesignerMessages::noLongerAProject(), {}};
    // A file that another program changed stays one the next save asks about.
    const bool stampCurrent = Platform::stampOf(open.fileName()) == context.ProjectStamp;
    auto written = std::make_unique<Platform::ProfileFile>(open.fileName());
    if (!QFileInfo::exists(open.fileName()))
        written->setText(open.text());
    edit(*written);
    if (!written->flush())
        return {written->errorString(), {}};
    context.ProjectIni = std::move(written);
    if (stampCurrent)
        context.ProjectStamp = Platform::stampOf(context.ProjectIni->fileName());
    return {};
}

void tellSaveFailed(QWidget *parent, const QString &fileName, const QString &error)
{
    Platform::showMessage(parent, DesignerMessages::saveFailed(fileName, error), DesignerCaption,
                          Platform::MessageButtons::Ok, Platform::MessageIcon::Error);
}
