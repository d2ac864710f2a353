#pragma once
// The member screen as a script drives it: the record-screen fields, buttons and states, and
// beyond them the fee-year entry 年度, the buttons 異動查詢 and 復會, the check boxes 會員代表 and
// 退會, the lists (the paid years "fee", the pick lists "bsep" and "grad1", the phrase list
// "sentence"), the keys F2 F3 F5 Enter and Del, and the member result set `temptst` that 列印
// builds.

#include <memory>

#include "forms/record_headless.h"
#include "members/member_screen_parts.h"

namespace go::members {

class MemberScreenHeadless final : public forms::RecordScreenHeadless {
public:
    explicit MemberScreenHeadless(std::shared_ptr<MemberScreenParts> parts);

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    void enter(const std::string& field) override;
    bool leave(const std::string& field) override;
    void key(const std::string& where, forms::ScreenKey k) override;
    void pick(const std::string& list, size_t index) override;
    const xbase::Cursor* cursor(const std::string& name) const override;

protected:
    std::string maskOf(const forms::HeadlessField& field) const override;
    bool fieldShown(const std::string& field) const override;
    void run(forms::Button b) override;
    std::string focusName(const std::string& target) const override;

private:
    MemberScreen& m_screen;
    size_t m_feeSelected = 0;  // the paid year chosen in the list, for Del
};

}  // namespace go::members
