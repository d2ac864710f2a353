#pragma once
// A list screen (ListCycle) as a HeadlessScreen: the list of rows under the screen's table name,
// its entry fields, the cycle's buttons that the screen shows, and the states browse / append /
// modify. Up and Down in the list choose the row above or below.

#include <memory>
#include <string>
#include <vector>

#include "forms/headless_screen.h"
#include "forms/list_cycle.h"
#include "forms/list_field.h"
#include "forms/record_headless.h"

namespace go::forms {

class ListScreenHeadless : public HeadlessScreen {
public:
    // `list` names the list (the table it shows); `keepAlive` holds the controller and its table.
    ListScreenHeadless(ListCycle& cycle, std::string list, std::vector<ListField> fields,
                       std::shared_ptr<void> keepAlive);

    std::vector<HeadlessField> fields() const override;
    std::vector<HeadlessControl> controls() override;
    std::vector<HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override { return m_cycle.shown(field); }
    void edit(const std::string& field, const std::string& big5) override {
        m_cycle.edit(field, big5);
    }
    bool leave(const std::string& field) override {
        (void)field;
        return true;
    }
    void key(const std::string& where, ScreenKey k) override;
    void pick(const std::string& list, size_t index) override;
    std::string state() const override { return cycleState(m_cycle.mode(), m_cycle.isNewRow()); }
    std::string focus() const override { return cycleFocusName(m_cycle.focus()); }
    bool editing() const override { return m_cycle.mode() == Mode::Edit; }

private:
    ListCycle& m_cycle;
    std::string m_list;
    std::vector<ListField> m_fields;
    std::shared_ptr<void> m_keepAlive;
};

}  // namespace go::forms
