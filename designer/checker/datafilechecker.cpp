/*
 * Checks a data file read by DataFile::read by testing each path-valued setting against the drive
 * and collecting those that do not name an existing entry of the expected kind. check builds one
 * resolver for the whole file and passes it to isSound, both for the category description and,
 * through faultsOf, for every program. The Report it returns keeps only the faulty values: the
 * description when it fails, and one FaultyProgram per program with at least one failing key.
 * Callers later look programs up by name with Report::find and keys with FaultyProgram::valueOf.
 */
#include "checker/datafilechecker.h"

#include "checker/checkermessages.h"

#include <paths.h>
#include <profilefile.h>

namespace DataFileChecker {

// Keys match case-insensitively and the first match wins; a key with no fault gives an empty
// string.
QString FaultyProgram::valueOf(const QString &key) const
{
    for (const Fault &fault : faults) {
        if (fault.key.compare(key, Qt::CaseInsensitive) == 0)
            return fault.value;
    }
    return {};
}

// The returned pointer points into programs, so it stays valid only while that list is not
// changed.
const FaultyProgram *Report::find(const QString &name) const
{
    for (const FaultyProgram &program : programs) {
        if (Platform::ProfileSyntax::sameName(program.name, name))
            return &program;
    }
    return nullptr;
}

// An empty value always passes. A FileOrText value equal to the no-description message also
// passes. Otherwise a Folder value must resolve to a folder and every other kind to a file, so a
// Folder value naming a file fails.
bool isSound(DataFile::PathKind kind, const QString &value, Platform::StoredPathResolver &resolver)
{
    if (value.isEmpty())
        return true;
    if (kind == DataFile::PathKind::FileOrText
        && value.compare(DataFile::Messages::noDizInformation(), Qt::CaseInsensitive) == 0)
        return true;
    const Platform::EntryType type = resolver.typeOf(value);
    if (kind == DataFile::PathKind::Folder)
        return type == Platform::EntryType::Folder;
    return type == Platform::EntryType::File;
}

namespace {

// Tests the keys in the order pathValuedKeys gives them, recording each failing key with its
// value.
QList<Fault> faultsOf(const DataFile::Program &program, Platform::StoredPathResolver &resolver)
{
    QList<Fault> faults;
    for (const DataFile::PathValuedKey &key : DataFile::pathValuedKeys()) {
        const QString value = DataFile::valueOf(program, key.key);
        if (!isSound(key.kind, value, resolver))
            faults.append({key.key, value});
    }
    return faults;
}

} // namespace

Outcome check(const QString &fileName, const QString &driveRoot)
{
    DataFile::ReadResult read = DataFile::read(fileName);
    if (!read.ok())
        return {{}, CheckerMessages::cannotRead(fileName)};
    Outcome outcome;
    Report &report = outcome.report;
    report.fileName = fileName;
    // The folders do not change while one file is checked.
    Platform::StoredPathResolver resolver(driveRoot);
    const QString &description = read.category.description;
    if (!isSound(DataFile::DescriptionKind, description, resolver))
        report.faultyDescription = description;
    for (const DataFile::Program &program : read.category.programs) {
        QList<Fault> faults = faultsOf(program, resolver);
        // Programs without faults are left out, so a clean file ends with an empty program list.
        if (!faults.isEmpty())
            report.programs.append({program.name, std::move(faults)});
    }
    return outcome;
}

} // namespace DataFileChecker
