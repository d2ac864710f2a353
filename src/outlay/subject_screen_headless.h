#pragma once
// The subject screen as a script drives it: the fields "年　　度", "排序編號", "科目名稱" and
// "預  算  數", the lists "year" (the year list), "subject" (the subjects of the chosen year) and
// the name pick list "names", the buttons of the screen, and the roll-over screen `tr_year`, which
// "年度轉檔" opens in its place (state "tr_year", the fields "from" and "to", the buttons
// "轉檔開始" and "取消"). Closing the screen closes the table and packs it, as "回主畫面" does.

#include <memory>
#include <optional>

#include "forms/headless_screen.h"
#include "outlay/roll_over_screen.h"
#include "outlay/subject_screen_parts.h"

namespace go::outlay {

class SubjectScreenHeadless final : public forms::HeadlessScreen {
public:
    SubjectScreenHeadless(std::shared_ptr<SubjectScreenParts> parts, ui::Dialogs& dialogs,
                          const data::Clock& clock);
    ~SubjectScreenHeadless() override;

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    void enter(const std::string& field) override;
    bool leave(const std::string& field) override;
    void pick(const std::string& list, size_t index) override;
    std::string state() const override;
    std::string focus() const override;
    bool editing() const override { return m_screen.mode() == forms::Mode::Edit; }

private:
    std::shared_ptr<SubjectScreenParts> m_parts;
    SubjectScreen& m_screen;
    ui::Dialogs& m_dialogs;
    const data::Clock& m_clock;
    std::optional<RollOverScreen> m_rollOver;
};

}  // namespace go::outlay
