/*
 * Lets a script work the statement screen by text names and keeps no values of its own. Each call
 * resolves the name through fieldNamed and goes to the shared controller, which decides what is
 * open, focused and built. Unknown names read as empty, and edits to them are ignored.
 */
#include "ledger_reports/statement_screen_headless.h"

#include <optional>

namespace go::ledger_reports {
namespace {

using Field = StatementScreen::Field;

// A field answers to its plain name or to the label that stands before it on the window, so "年",
// the label after the year entry, means the month.
std::optional<Field> fieldNamed(const std::string& name) {
    if (name == "year" || forms::captionKey(name) == forms::captionKey("請輸入年月："))
        return Field::Year;
    if (name == "month" || forms::captionKey(name) == forms::captionKey("年")) return Field::Month;
    return std::nullopt;
}

}  // namespace

std::vector<forms::HeadlessField> StatementScreenHeadless::fields() const {
    forms::HeadlessField year{"year", "請輸入年月：", "999"};
    forms::HeadlessField month{"month", "年", "99"};
    year.enabled = month.enabled = !screen().closed();
    return {year, month};
}

std::vector<forms::HeadlessControl> StatementScreenHeadless::controls() {
    std::vector<forms::HeadlessControl> out(2);
    out[0].caption = "確定";
    out[0].press = [this] { screen().confirm(); };
    out[1].caption = "取消";
    out[1].closesScreen = true;
    out[1].press = [this] { screen().cancel(); };
    // After closing, "確定" is disabled while "取消" stays enabled through closesScreen, so the script
    // can still leave.
    for (forms::HeadlessControl& c : out) c.enabled = !screen().closed() || c.closesScreen;
    return out;
}

std::string StatementScreenHeadless::shown(const std::string& field) const {
    const std::optional<Field> f = fieldNamed(field);
    return f ? screen().text(*f) : std::string();
}

void StatementScreenHeadless::edit(const std::string& field, const std::string& big5) {
    if (const std::optional<Field> f = fieldNamed(field)) screen().edit(*f, big5);
}

bool StatementScreenHeadless::leave(const std::string& field) {
    (void)field;
    return true;
}

std::string StatementScreenHeadless::state() const {
    return screen().closed() ? "closed" : "browse";
}

std::string StatementScreenHeadless::focus() const {
    const std::optional<Field> f = screen().focus();
    if (!f) return {};
    return *f == Field::Year ? "year" : "month";
}

const xbase::Cursor* StatementScreenHeadless::cursor(const std::string& name) const {
    const MonthlyStatement* s = screen().statement();
    // Points into the statement itself; until one exists the answer is null even for "rptsear".
    return s != nullptr && name == "rptsear" ? &s->rptsear : nullptr;
}

}  // namespace go::ledger_reports
