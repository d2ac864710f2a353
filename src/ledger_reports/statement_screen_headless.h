#pragma once
// The monthly statement screen year_iorpt as a script drives it: the fields "year" and "month",
// the buttons "確定" and "取消", and the cursor rptsear once "確定" has built it. After a print
// or a No to the question the screen's state is "closed"; the script closes it.

#include <memory>

#include "forms/headless_screen.h"
#include "ledger_reports/statement_screen.h"

namespace go::ledger_reports {

class StatementScreenHeadless final : public forms::HeadlessScreen {
public:
    explicit StatementScreenHeadless(std::shared_ptr<StatementParts> parts)
        : m_parts(std::move(parts)) {}

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override { return {}; }
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    bool leave(const std::string& field) override;
    void pick(const std::string& list, size_t index) override {
        (void)list;
        (void)index;
    }
    std::string state() const override;
    std::string focus() const override;
    bool editing() const override { return false; }
    const xbase::Cursor* cursor(const std::string& name) const override;

private:
    StatementScreen& screen() const { return *m_parts->screen; }
    std::shared_ptr<StatementParts> m_parts;
};

}  // namespace go::ledger_reports
