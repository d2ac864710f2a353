#pragma once
// The hot-key screen and the association catalogue as a script drives them. The hot-key screen
// has the fields money1-money4 and detail2-detail7 (captions "[ F2 ]" ...), each written as it is
// left, and 回主畫面; the catalogue is a list screen over the associations (list "citem1") with
// the kinds in a list of their own ("citem").

#include <memory>

#include "forms/headless_screen.h"
#include "forms/list_headless.h"
#include "utilities/tool_screen_parts.h"

namespace go::utilities {

class HotKeyScreenHeadless final : public forms::HeadlessScreen {
public:
    HotKeyScreenHeadless(std::shared_ptr<HotKeyScreenParts> parts, ui::Dialogs& dialogs);

    std::vector<forms::HeadlessField> fields() const override;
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
    std::shared_ptr<HotKeyScreenParts> m_parts;
    ui::Dialogs& m_dialogs;
};

class CatalogueScreenHeadless final : public forms::ListScreenHeadless {
public:
    explicit CatalogueScreenHeadless(std::shared_ptr<CatalogueScreenParts> parts);

    std::vector<forms::HeadlessList> lists() const override;
    void pick(const std::string& list, size_t index) override;

private:
    CatalogueScreen& m_screen;
};

}  // namespace go::utilities
