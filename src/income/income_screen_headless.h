#pragma once
// The income screen as a script drives it: the record-screen fields, buttons and states, the
// fee-year box 年度, the lists (the paid years "fee" and the member pick list "member"), the keys
// F2-F5, Enter, Tab, the arrows and Del. "查詢" turns the screen into the search `insear` (its
// fields, "確定" and "取消", state "insear"); several hits into the browse screen (the list
// "temptst", "結束瀏覽", state "ibrow1" or "ibrow2"), which moves the income screen when it ends.

#include <memory>
#include <optional>

#include "forms/record_headless.h"
#include "income/income_screen_parts.h"
#include "income/income_search.h"

namespace go::income {

class IncomeScreenHeadless final : public forms::RecordScreenHeadless {
public:
    explicit IncomeScreenHeadless(std::shared_ptr<IncomeScreenParts> parts);

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    void enter(const std::string& field) override;
    bool leave(const std::string& field) override;
    void key(const std::string& where, forms::ScreenKey k) override;
    void pick(const std::string& list, size_t index) override;
    std::string state() const override;
    std::string focus() const override;
    bool editing() const override;

protected:
    bool fieldShown(const std::string& field) const override;
    void run(forms::Button b) override;
    std::string focusName(const std::string& target) const override;

private:
    // After a search event: a closed search gives its outcome.
    void searched();

    std::shared_ptr<IncomeScreenParts> m_parts;
    IncomeScreen& m_screen;
    size_t m_feeSelected = 0;
    std::optional<IncomeSearch> m_search;
    std::optional<IncomeBrowse> m_browse;
};

}  // namespace go::income
