#pragma once
// A replacement screen as a script drives it: the fields old_name and new_name (captions
// "原名稱：" and "新名稱：", or the school screen's), the buttons "確定" and "取消". Once the
// change was made "確定" is disabled: the screen is done and only "取消" is left.

#include <memory>

#include "address_tools/replace_screen.h"
#include "forms/headless_screen.h"

namespace go::address_tools {

class ReplaceScreenHeadless final : public forms::HeadlessScreen {
public:
    explicit ReplaceScreenHeadless(std::unique_ptr<ReplaceScreen> screen)
        : m_screen(std::move(screen)) {}

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override { return {}; }
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    bool leave(const std::string& field) override {
        (void)field;
        return true;
    }
    void pick(const std::string& list, size_t index) override {
        (void)list;
        (void)index;
    }
    std::string state() const override { return "browse"; }
    std::string focus() const override { return {}; }
    bool editing() const override { return false; }

private:
    std::unique_ptr<ReplaceScreen> m_screen;
};

}  // namespace go::address_tools
