#pragma once
// A record screen (RecordCycle) as a HeadlessScreen: its fields as the screen describes them, the
// cycle's buttons that the screen shows, and the states browse / append / modify. A screen with
// controls or lists of its own derives from this and adds them.

#include <memory>
#include <string>
#include <vector>

#include "forms/headless_screen.h"
#include "forms/record_cycle.h"

namespace go::forms {

class RecordScreenHeadless : public HeadlessScreen {
public:
    // `fields` in tab order, with name, caption, mask and multiLine; `keepAlive` holds the
    // controller and its tables for as long as this lives.
    RecordScreenHeadless(RecordCycle& cycle, std::vector<HeadlessField> fields,
                         std::shared_ptr<void> keepAlive);

    std::vector<HeadlessField> fields() const override;
    std::vector<HeadlessControl> controls() override;
    std::vector<HeadlessList> lists() const override { return {}; }
    std::string shown(const std::string& field) const override { return m_cycle.shown(field); }
    void edit(const std::string& field, const std::string& big5) override {
        m_cycle.edit(field, big5);
    }
    bool leave(const std::string& field) override { return m_cycle.leave(field); }
    void pick(const std::string& list, size_t index) override {
        (void)list;
        (void)index;
    }
    std::string state() const override;
    std::string focus() const override { return focusName(m_cycle.focus()); }
    bool editing() const override { return m_cycle.mode() == Mode::Edit; }
    void activated() override { m_cycle.activated(); }

protected:
    // The mask a field has now: a date field's follows the form dates are typed in.
    virtual std::string maskOf(const HeadlessField& field) const;
    virtual bool fieldShown(const std::string& field) const {
        (void)field;
        return true;
    }
    virtual bool fieldEnabled(const std::string& field) const {
        return m_cycle.fieldEnabled(field);
    }
    // A click on a button of the cycle; 查詢 and 列印 are the screen's own and do nothing here.
    virtual void run(Button b);
    // The controller's focus target as a field name or a control caption.
    virtual std::string focusName(const std::string& target) const;

private:
    RecordCycle& m_cycle;
    std::vector<HeadlessField> m_fields;
    std::shared_ptr<void> m_keepAlive;
};

// The controls of the cycle's buttons that `visible` and `enabled` show, in the order they stand,
// each pressing through `run`; 回主畫面 closes the screen.
template <typename Cycle, typename Run>
std::vector<HeadlessControl> cycleButtons(const Cycle& cycle, Run run) {
    std::vector<HeadlessControl> out;
    for (Button b : allButtons()) {
        if (!cycle.visible(b)) continue;
        HeadlessControl c;
        c.caption = captionOf(b);
        c.enabled = cycle.enabled(b);
        c.closesScreen = b == Button::Return;
        c.press = [run, b] { run(b); };
        out.push_back(std::move(c));
    }
    return out;
}

// "browse", "append" or "modify" for a cycle's mode and new-row flag.
const char* cycleState(Mode mode, bool newRow);
// "append" and "save", the focus targets of the cycles' buttons, as those buttons' captions.
std::string cycleFocusName(const std::string& target);

}  // namespace go::forms
