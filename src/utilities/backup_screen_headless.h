#pragma once
// The backup and restore screen as a script drives it: the buttons "資料備份作業",
// "資料回存作業" and "回主畫面", no fields. The folder is the script's queued choice. After an
// operation that succeeded the two operation buttons are disabled: the screen is done and only
// "回主畫面" is left.

#include <memory>

#include "forms/headless_screen.h"
#include "utilities/backup_screen.h"

namespace go::utilities {

class BackupScreenHeadless final : public forms::HeadlessScreen {
public:
    explicit BackupScreenHeadless(std::shared_ptr<BackupScreen> screen)
        : m_screen(std::move(screen)) {}

    std::vector<forms::HeadlessField> fields() const override { return {}; }
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override { return {}; }
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    bool leave(const std::string& field) override;
    void pick(const std::string& list, size_t index) override;
    std::string state() const override { return "browse"; }
    std::string focus() const override { return {}; }
    bool editing() const override { return false; }

private:
    std::shared_ptr<BackupScreen> m_screen;
};

}  // namespace go::utilities
