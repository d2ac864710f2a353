/*
 * Copies picked files into a register's folder under names built from date, number and slot, and
 * turns such a stored name back into a path. Names are Big5 in the table and UTF-8 on disk, so
 * attaching encodes the base name, checks its length in Big5 bytes and decodes it again for the
 * file system. Removal goes through the same resolution as opening, so a name that cannot be
 * resolved cannot be deleted either. Failures come back as a Status or Result, with messages for
 * the user in Chinese.
 */
#include "correspondence/attachment_folder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/text/cp950.h"

namespace go::correspondence {
namespace {

namespace stdfs = std::filesystem;

// Keeps the last two digits: 2025 gives "25", 7 gives "07".
std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

// Without followLinks a symbolic link is judged as the link itself and so is not a regular file. A
// path that cannot be examined gives false, not an exception.
bool isRegularFile(const std::string& path, bool followLinks) {
    std::error_code ec;
    const stdfs::file_status st =
        followLinks ? stdfs::status(path, ec) : stdfs::symlink_status(path, ec);
    return !ec && st.type() == stdfs::file_type::regular;
}

// Copies through a temporary file of the folder and a rename, so that the name appears only
// with the whole file behind it. The temporary file goes again on any failure.
Status copyInto(FileSystem& fs, const std::string& from, const std::string& to) {
    // The source is read whole before anything is created, so an unreadable file leaves the folder
    // untouched.
    Result<std::string> bytes = readWholeFile(fs, from);
    if (!bytes) return bytes.status();
    const std::string tmp = to + ".part";
    // GO_TRY returns from the lambda only, so the cleanup below still runs. Leaving the lambda
    // also releases the file handle before the rename.
    Status s = [&]() -> Status {
        auto file = fs.open(tmp, OpenMode::Create);
        if (!file) return file.status();
        GO_TRY((*file)->writeAt(0, bytes->data(), bytes->size()));
        // The bytes must reach the disk before the rename, or a crash could leave the final name
        // on incomplete content.
        GO_TRY((*file)->sync());
        return Status::ok();
    }();
    if (s) s = fs.rename(tmp, to);
    if (!s) {
        // The temporary file may not exist, for instance when opening it failed.
        if (fs.exists(tmp)) {
            Status removed = fs.remove(tmp);
            if (!removed) return ioError(s.message() + "; " + removed.message());
        }
        return s;
    }
    s = fs.syncDirectory(parentOf(to));
    if (!s) {
        // The name is not known to last; it goes again rather than stay unrecorded.
        Status removed = fs.remove(to);
        if (!removed) return ioError(s.message() + "; " + removed.message());
    }
    return s;
}

}  // namespace

// Year 2025, month 3, day 7, number 0012 and slot 2 give "250307_0012_2_".
std::string attachmentPrefix(const data::CalendarDate& today, std::string_view number, int slot) {
    return twoDigits(today.year) + twoDigits(today.month) + twoDigits(today.day) + "_" +
           std::string(number) + "_" + std::to_string(slot) + "_";
}

Result<std::string> AttachmentFolder::attach(const std::string& picked, std::string_view number,
                                             int slot, const data::CalendarDate& today,
                                             size_t width) {
    if (!isRegularFile(picked, true)) return invalid("「" + picked + "」不是檔案");
    const std::string baseUtf8 = stdfs::path(picked).filename().string();
    bool lossless = false;
    const std::string base = text::encodeFromUtf8(baseUtf8, &lossless);
    if (!lossless || base.empty()) return invalid("附件檔名「" + baseUtf8 + "」含有無法存入的字");
    const std::string prefix = attachmentPrefix(today, number, slot);

    const std::string dir = path();
    if (!m_fs.isDirectory(dir)) GO_TRY(m_fs.makeDirectory(dir));
    // The loop ends with a free name or, as the counter gains digits, with one longer than the
    // width.
    for (int counter = 1;; ++counter) {
        const std::string name =
            counter == 1 ? prefix + base : prefix + std::to_string(counter) + "_" + base;
        if (name.size() > width)
            return invalid("附件檔名「" + baseUtf8 + "」太長，最多 " +
                           std::to_string(width - prefix.size()) + " 個位元組");
        const std::string utf8 = text::decodeToUtf8(name);
        // Names differing only in case count as taken, and so does a name whose temporary file is
        // still there.
        if (!findIgnoringCase(m_fs, dir, utf8).empty() ||
            !findIgnoringCase(m_fs, dir, utf8 + ".part").empty())
            continue;
        const std::string dest = joinPath(dir, utf8);
        GO_TRY(copyInto(m_fs, picked, dest));
        return name;
    }
}

Result<std::string> AttachmentFolder::resolve(std::string_view storedBig5) const {
    std::string_view name = storedBig5;
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (name.empty()) return notFound("沒有附件");
    const std::string utf8 = text::decodeToUtf8(name);
    // Checked after decoding, because the second byte of a Big5 character can equal a backslash.
    if (utf8.find('/') != std::string::npos || utf8.find('\\') != std::string::npos ||
        utf8 == "." || utf8 == "..")
        return invalid("附件「" + utf8 + "」不在 " + m_folder + " 之內");
    const std::string dir = path();
    const std::string full = joinPath(dir, utf8);
    std::error_code ec;
    // The link itself is examined, so a dangling link is refused below as no file, not reported as
    // missing.
    const stdfs::file_status st = stdfs::symlink_status(full, ec);
    if (ec || st.type() == stdfs::file_type::not_found)
        return notFound("找不到附件 " + m_folder + "/" + utf8);
    if (!isRegularFile(full, false))
        return invalid("附件「" + utf8 + "」不是 " + m_folder + " 之內的檔案");
    // The folder itself may be reached through a link; the file must still lie inside it.
    const stdfs::path canonicalDir = stdfs::canonical(dir, ec);
    if (ec) return notFound("找不到附件資料夾 " + m_folder);
    const stdfs::path canonicalFile = stdfs::canonical(full, ec);
    if (ec || canonicalFile.parent_path() != canonicalDir)
        return invalid("附件「" + utf8 + "」不在 " + m_folder + " 之內");
    return canonicalFile.string();
}

Status AttachmentFolder::remove(std::string_view storedBig5) {
    Result<std::string> file = resolve(storedBig5);
    if (!file) return file.status();
    return m_fs.remove(*file);
}

}  // namespace go::correspondence
