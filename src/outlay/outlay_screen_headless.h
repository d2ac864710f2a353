#pragma once
// The outlay entry screen as a script drives it: the record-screen fields, buttons and states, the
// subject pick list "subject", the keys F2-F7 in the summary and Enter, Up, Down and Tab in the
// subject. "查詢" opens the search screen `outsear` in its place (state "outsear": the fields
// "date", "subject" and "detail", the buttons "確定" and "取消"); several rows found open the
// browse screen `obrow` (state "obrow": the list and cursor "temptst", the button "結束瀏覽").

#include <memory>
#include <optional>

#include "forms/record_headless.h"
#include "outlay/outlay_browse.h"
#include "outlay/outlay_screen_parts.h"
#include "outlay/outlay_search.h"

namespace go::outlay {

class OutlayScreenHeadless final : public forms::RecordScreenHeadless {
public:
    OutlayScreenHeadless(std::shared_ptr<OutlayScreenParts> parts, OutlayRun& run,
                         ui::Dialogs& dialogs, const data::Clock& clock);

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
    const xbase::Cursor* cursor(const std::string& name) const override;

protected:
    void run(forms::Button b) override;

private:
    void searchClosed();

    std::shared_ptr<OutlayScreenParts> m_parts;
    OutlayScreen& m_screen;
    OutlayRun& m_run;
    ui::Dialogs& m_dialogs;
    const data::Clock& m_clock;
    std::optional<OutlaySearch> m_search;
    std::optional<xbase::Cursor> m_temptst;
    std::optional<OutlayBrowse> m_browse;
};

}  // namespace go::outlay
