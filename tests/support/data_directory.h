#pragma once
// Data directories for tests. DataDirectory is a complete one made by the setup (association 03
// of kind 01, empty tables) in a folder "data" of its own temporary folder; BareDataDirectory is
// an empty folder that a test fills with the few files it needs, such as the password file.

#include <string>

#include "data/roc_date.h"
#include "platform/base/status.h"
#include "tests/support/temp_dir.h"

namespace go::testing_support {

class DataDirectory {
public:
    explicit DataDirectory(const std::string& password = "1234",
                           data::CalendarDate today = {2025, 6, 30});
    // Whether the setup made it, and its message when it did not.
    bool ok() const { return m_status.isOk(); }
    const std::string& message() const { return m_status.message(); }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Removes every file of the table (NAME.dbf, NAME.cdx, NAME.fpt ...).
    void removeTable(const std::string& name) const;

private:
    TempDir m_dir;
    std::string m_path;
    Status m_status;
};

class BareDataDirectory : public TempDir {
public:
    // pswd.mem holding the verifier of `password` (upper case, as the password box delivers it)
    // and the carried digits.
    void writePassword(const std::string& password, const std::string& carried = "0042") const;
    // The stored pswd text, or "<none>" when there is none.
    std::string storedPswd() const;
    // A file of the folder with the given bytes.
    void touch(const std::string& name, const std::string& bytes = "x") const;
};

}  // namespace go::testing_support
