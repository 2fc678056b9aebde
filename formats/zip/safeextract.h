#pragma once

// The one writer through which every archive plug-in puts entries on disk.
// Nothing it writes can land outside its target folder:
//  - names with "..", absolute names, drive letters, UNC names, NUL bytes,
//    names longer than the system's path limit or no name at all are
//    refused, before any folder of them is made;
//  - every folder below the target is opened without following links, so
//    neither a link entry nor a link already on disk leads outside;
//  - only regular files and folders are written;
//  - a file gets its name only when every byte is written: until then it
//    is nameless where the file system allows (a killed extraction leaves
//    nothing), else it has a hidden temporary name beside it
//    (".NAME.N.part", which a killed extraction leaves behind, never
//    looking like the file itself); an existing file is replaced by a
//    rename, so it holds the old content or the new, never a part; a file
//    that fails is removed.
//
// Small files can be written side by side (writeFileAside()): most of what
// a small file costs is making its name and its inode, which a few threads
// do at once, even in one folder. What ends on disk is what writing the
// files one by one in the order given would leave. Only a target where new
// files can be nameless (a local file system) is written side by side; a
// FUSE daemon or a network share is asked for one file at a time.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZipFormat {

// The names of the folders and the file that a stored name (with "/" or
// "\" separators) consists of; empty when the name is refused.
std::vector<std::string> safeNameParts(std::string_view storedName);

class SafeExtractor
{
public:
    enum class Status { Written, Skipped, Refused, Failed, Cancelled };

    // Hands the content in pieces to write; returns false to stop (the
    // file is then removed).
    using Writer = std::function<bool(const char *data, std::size_t size)>;
    using Producer = std::function<bool(const Writer &write)>;

    // The target must be an absolute path naming an existing folder.
    // helpers threads write the files given to writeFileAside(); with none
    // (or a target written one file at a time), each is written when given.
    explicit SafeExtractor(const std::string &targetFolder, unsigned helpers = 0);
    // Waits for the writes aside still running.
    ~SafeExtractor();
    SafeExtractor(const SafeExtractor &) = delete;
    SafeExtractor &operator=(const SafeExtractor &) = delete;

    bool isOpen() const { return m_rootFd >= 0; }

    Status makeFolder(std::string_view storedName);

    // Whether a regular file of that name exists, and its modification time.
    bool fileExists(std::string_view storedName, std::time_t *modified = nullptr);

    // Writes a file from what produce hands over. An existing file is kept
    // unless overwrite is set; mtime (when not 0) becomes its time.
    Status writeFile(std::string_view storedName, const Producer &produce, bool overwrite, std::time_t mtime = 0);

    // What became of a write aside: the caller's tag for it, its status and
    // why it failed or was refused.
    struct Outcome
    {
        std::size_t tag = 0;
        Status status = Status::Failed;
        std::string error;
    };

    // Writes the whole content as writeFile() would, on a helper thread;
    // the outcome comes from takeOutcomes(). Writes of one name (in any
    // letter case) are done in the order given, and every other call waits
    // for the writes given before it where they could meet: a folder made
    // where a file was given, a file written one by one.
    void writeFileAside(std::string_view storedName, std::string content, bool overwrite, std::time_t mtime,
                        std::size_t tag);

    // The outcomes of the writes aside done since the last call; with
    // wait, once every write given is done.
    std::vector<Outcome> takeOutcomes(bool wait);

    // Why the last call failed or refused.
    const std::string &error() const { return m_error; }

private:
    class Helpers;
    struct Folder;

    // The folder holding the last part, each folder opened without
    // following links; null on failure. Folders are made when create.
    const std::shared_ptr<Folder> &parentFolder(const std::vector<std::string> &parts, bool create);
    // Writes one file into folder: the part of writeFile() that helpers run
    // too, so it touches nothing of the extractor but its atomic flags.
    Status writeInto(int folder, const std::string &name, const Producer &produce, bool overwrite, std::time_t mtime,
                     std::string &error);
    // A new file in folder for the content of name: nameless where the file
    // system allows, else under a temporary name (then in temporary).
    int createContentFile(int folder, const std::string &name, std::string &temporary);
    // Gives the complete new file fd (under temporary, or nameless when
    // that is empty) its name in folder, and closes fd (set to -1 then).
    Status publish(int folder, int &fd, std::string &temporary, const std::string &name, bool overwrite,
                   std::string &error);
    // Links the nameless file fd into folder under name; false with errno set.
    bool linkNameless(int fd, int folder, const std::string &name);
    // Whether the target folder and the parts stay below the system's path
    // limit, so every file written can be opened by its path.
    bool withinPathLimit(const std::vector<std::string> &parts);
    // Waits until the writes aside given so far of the file or folder that
    // the first count parts name are done.
    void settle(const std::vector<std::string> &parts, std::size_t count);

    int m_rootFd = -1;
    std::size_t m_rootLength = 0;
    std::string m_error;
    // The folder of the last file, kept open: archives list the files of
    // one folder together. Writes aside hold it until they are done.
    std::vector<std::string> m_cachedParts;
    std::shared_ptr<Folder> m_cachedFolder;
    // Cleared at the first refusal of the file system, for the rest of the run.
    std::atomic<bool> m_namelessFiles{true};
    std::atomic<bool> m_linkByDescriptor{true};
    std::unique_ptr<Helpers> m_helpers;
    std::vector<Outcome> m_outcomes; // of writes aside done without helpers
};

} // namespace ZipFormat
