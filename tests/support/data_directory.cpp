/*
 * Fills test folders through the program's own setup and password code, so that the files have the
 * form the program itself writes. A failed setup is kept as a status, which a test should check
 * through ok() before using the folder.
 */
#include "tests/support/data_directory.h"

#include <filesystem>

#include "data/password_verifier.h"
#include "platform/base/file_system.h"
#include "platform/memvars/mem_file.h"
#include "setup/data_directory_setup.h"
#include "tests/support/files.h"

namespace go::testing_support {

DataDirectory::DataDirectory(const std::string& password, data::CalendarDate today) {
    setup::SetupOptions o;
    o.dir = m_dir.path() + "/data";
    o.installDir = GO_INSTALL_DIR;
    o.password = password;
    o.today = today;
    m_path = o.dir;
    // With no temporary folder the target would be "/data" at the root of the disk, so the setup
    // must not run.
    if (m_dir.path().empty()) {
        m_status = ioError("no temporary folder for the data directory");
        return;
    }
    m_status = setup::setupDataDirectory(FileSystem::real(), o).status();
}

void DataDirectory::removeTable(const std::string& name) const {
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
        const std::string file = entry.path().filename().string();
        // The dot keeps longer names apart: "c03" matches c03.dbf but not c030742.dbf. Case
        // matters.
        if (file.rfind(name + ".", 0) == 0) std::filesystem::remove(entry.path());
    }
}

void BareDataDirectory::writePassword(const std::string& password,
                                      const std::string& carried) const {
    const int v = data::passwordVerifier(password);
    (void)memvars::saveTextVar(FileSystem::real(), file("pswd.mem"), "pswd",
                               data::formatStoredPassword(v, carried));
}

std::string BareDataDirectory::storedPswd() const {
    auto r = memvars::loadTextVar(FileSystem::real(), file("pswd.mem"), "pswd");
    return r ? *r : std::string("<none>");
}

void BareDataDirectory::touch(const std::string& name, const std::string& bytes) const {
    writeFile(file(name), bytes);
}

}  // namespace go::testing_support
