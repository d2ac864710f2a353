#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in it
// at the end. Its name is made unique, so tests that run side by side never meet.

#include <string>

namespace go::testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

}  // namespace go::testing_support
