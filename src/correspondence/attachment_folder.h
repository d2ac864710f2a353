#pragma once
// The attachment folder of a register (doc_in_append, doc_out_append under the data folder): a
// picked file is copied in under the name yymmdd_NNNN_k_base, and a stored name is turned back
// into the one file it stands for. What the table holds is the name alone, in Big5.
//
// A copy never replaces a file: when the name is taken, a counter goes before the base name
// (yymmdd_NNNN_k_2_base), since numbers repeat per category and per sub-number. The copy is
// written to a temporary file and renamed into place; on failure nothing is left behind.
// A stored name resolves only to a regular file directly inside the folder: a name with a
// folder part, "..", or a symbolic link is refused.

#include <cstddef>
#include <string>
#include <string_view>

#include "data/roc_date.h"
#include "platform/base/file_system.h"
#include "platform/base/status.h"

namespace go::correspondence {

// Hands one file to the desktop, to be opened by the program associated with its type. The
// path is one item, never a command line.
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    virtual Status openFile(const std::string& path) = 0;
};

class AttachmentFolder {
public:
    // `folder` is the folder's name inside `dataDir`.
    AttachmentFolder(FileSystem& fs, std::string dataDir, std::string folder)
        : m_fs(fs), m_dataDir(std::move(dataDir)), m_folder(std::move(folder)) {}

    const std::string& name() const { return m_folder; }
    std::string path() const { return joinPath(m_dataDir, m_folder); }

    // Copies `picked` (a path of the file system) into the folder, made when missing, for slot
    // `slot` of the row numbered `number` on `today`, and returns the stored name (Big5).
    // Invalid when the picked path is not a regular file, its name has no Big5 form, or the
    // stored name would be longer than `width` bytes; the errors of the copy otherwise.
    Result<std::string> attach(const std::string& picked, std::string_view number, int slot,
                               const data::CalendarDate& today, size_t width);

    // The path of the file a stored name stands for. NotFound for an empty name or a missing
    // file; Invalid for a name that leads outside the folder or is not a regular file.
    Result<std::string> resolve(std::string_view storedBig5) const;

    // Removes a file this folder holds under a stored name.
    Status remove(std::string_view storedBig5);

private:
    FileSystem& m_fs;
    std::string m_dataDir;
    std::string m_folder;
};

// "yymmdd_NNNN_k_": the prefix of an attachment name.
std::string attachmentPrefix(const data::CalendarDate& today, std::string_view number, int slot);

}  // namespace go::correspondence
