#include "openprojectwrite.h"

#include "project/cdfolder.h"
#include "project/designercontext.h"
#include "project/designermessages.h"

#include <dialogs.h>
#include <profilefile.h>
#include <storedfile/storedfilekind.h>

#include <QFileInfo>

#include <memory>

Platform::WriteResult writeOpenProject(DesignerContext &context,
                                       const std::function<void(Platform::ProfileFile &)> &edit,
                                       OpenProjectOwner owner)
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
    auto written = std::make_unique<Platform::ProfileFile>(open.fileName());
    // Judged by the very bytes the edit is made on; a file gone held nothing
    // of another program's.
    const Platform::FileStamp before = written->stamp();
    const bool ownFile =
        owner == OpenProjectOwner::Designer || !before.exists || before.sameContent(context.ProjectStamp);
    if (!QFileInfo::exists(open.fileName()))
        written->setText(open.text());
    edit(*written);
    if (!written->flush())
        return {written->errorString(), {}};
    context.ProjectIni = std::move(written);
    if (ownFile)
        context.ProjectStamp = context.ProjectIni->stamp();
    return {};
}

void tellSaveFailed(QWidget *parent, const QString &fileName, const QString &error)
{
    Platform::showMessage(parent, DesignerMessages::saveFailed(fileName, error), DesignerCaption,
                          Platform::MessageButtons::Ok, Platform::MessageIcon::Error);
}
