/*
 * Reads a script line by line, turns each JSON object into one call on a screen, and stops at the
 * first failing status. The open screens form a stack whose last entry is the front one, and each
 * entry carries its own focus. Actions on a field, list or button resolve the script's name first,
 * pass through moveFocus so that the field being left is checked, act on the screen, then call
 * adoptFocus to follow the controller. Answers, paths and print files only wait in the shared
 * dialogs for later actions. A value refused by a field is a normal result: it is reported and the
 * script goes on.
 */
#include "forms/script_runner.h"

#include <algorithm>

#include "forms/main_table.h"
#include "forms/script_targets.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/xbase/row_json.h"

namespace go::forms {
namespace {

// Compared with a button's captionKey in press: a match skips leaving the focused field, so a bad
// value there cannot block cancelling.
constexpr const char* kCancelCaption = "取消";

// A missing key and a value of another type both give an empty string, so {"close": 5} acts like
// {"close": ""} and means the front screen.
std::string stringOf(const nlohmann::json& a, const char* key) {
    auto it = a.find(key);
    return it != a.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// focus and seen are kept apart because a script can move the focus while the controller still
// reports its old target. Comparing with seen tells a new request of the controller from one
// already dealt with.
struct ScriptRunner::Open {
    std::string id;
    std::unique_ptr<HeadlessScreen> screen;
    std::string focus;  // a field key, a control caption or a list name
    std::string seen;   // the controller's focus target when last looked at
};

ScriptRunner::ScriptRunner(const HeadlessRegistry& registry, Program& program, RunDialogs& dialogs,
                           RunOutput& out)
    : m_registry(registry), m_program(program), m_dialogs(dialogs), m_out(out) {}

// Pops from the back, so the front screen goes first and those below it outlive it; a vector's own
// destructor promises no order. It is defined here because deleting an Open needs the complete
// type, which the header only declares.
ScriptRunner::~ScriptRunner() {
    while (!m_screens.empty()) m_screens.pop_back();
}

Status ScriptRunner::run(std::string_view script) {
    int line = 0;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view text = script.substr(start, end - start);
        start = end + 1;
        ++line;
        if (text::isBlank(text) || text == "\r") continue;
        // The false turns exceptions off. Malformed JSON then gives a discarded value, which is no
        // object and fails below just as an array or a number does.
        const nlohmann::json a = nlohmann::json::parse(text, nullptr, false);
        Status s = a.is_object() ? action(a) : invalid("not a JSON object");
        // An action can return ok although a dialog inside it failed, so the dialogs are asked
        // after each success. When the action itself failed, its own message is kept.
        if (s) {
            if (std::optional<std::string> why = m_dialogs.takeFailure()) s = invalid(*why);
        }
        if (s) {
            printState();
            continue;
        }
        m_out.write({{"error", {{"line", line}, {"text", s.message()}}}});
        return invalid("line " + std::to_string(line) + ": " + s.message());
    }
    return Status::ok();
}

// The first key that matches in this order decides, so an object with both "open" and "press" only
// opens. "in", "nth", "text" and "to" merely qualify an action.
Status ScriptRunner::action(const nlohmann::json& a) {
    const std::string in = stringOf(a, "in");
    if (a.contains("open")) return open(stringOf(a, "open"));
    if (a.contains("press")) {
        const int nth = a.contains("nth") && a["nth"].is_number_integer() ? a["nth"].get<int>() : 1;
        return press(stringOf(a, "press"), nth);
    }
    if (a.contains("type")) {
        if (!a.contains("text") || !a["text"].is_string()) return invalid("type has no \"text\"");
        return type(stringOf(a, "type"), stringOf(a, "text"));
    }
    if (a.contains("leave")) return leave(stringOf(a, "leave"));
    if (a.contains("key")) return key(stringOf(a, "key"), in);
    if (a.contains("pick")) return pick(a["pick"], in);
    if (a.contains("answer")) {
        std::optional<ui::Answer> answer = answerNamed(stringOf(a, "answer"));
        if (!answer) return invalid("unknown answer " + a["answer"].dump());
        // Nothing is shown yet: the answer is queued, and finish reports it if it is never used.
        m_dialogs.queueAnswer(*answer);
        return Status::ok();
    }
    if (a.contains("choose")) {
        m_dialogs.queuePath(stringOf(a, "choose"));
        return Status::ok();
    }
    if (a.contains("print")) {
        m_dialogs.queuePrintFile(stringOf(a, "print"));
        return Status::ok();
    }
    if (a.contains("dump")) return dump(stringOf(a, "dump"), stringOf(a, "to"));
    if (a.contains("close")) return close(stringOf(a, "close"));
    return invalid("unknown action " + a.dump());
}

// The pointer survives growth and reordering of m_screens, since the entries are held by
// unique_ptr, but not the closing of that screen.
ScriptRunner::Open* ScriptRunner::front() {
    return m_screens.empty() ? nullptr : m_screens.back().get();
}

// Returns whether the controller's target was taken up. An empty target still updates seen and
// returns true, but leaves focus as it was. With seen "a", focus moved to "b" and the controller
// still at "a", focus stays "b" unless `always` is set.
bool ScriptRunner::adoptFocus(Open& s, bool always) {
    const std::string target = s.screen->focus();
    if (target == s.seen && !always) return false;
    s.seen = target;
    if (!target.empty()) s.focus = target;
    return true;
}

// Compares exactly, so `key` must already be a resolved fieldKey. A button caption or list name
// that no field shares gives false, and leaving it runs no checks.
bool ScriptRunner::isField(Open& s, const std::string& key) {
    const std::vector<HeadlessField> fields = s.screen->fields();
    return std::any_of(fields.begin(), fields.end(),
                       [&](const HeadlessField& f) { return fieldKey(f) == key; });
}

bool ScriptRunner::moveFocus(Open& s, const std::string& target, const std::string& action) {
    // Staying in the same field calls neither leave nor enter, so typing into it twice runs no
    // checks in between.
    if (s.focus == target) return true;
    if (!s.focus.empty() && isField(s, s.focus)) {
        const std::string left = s.focus;
        const bool accepted = s.screen->leave(left);
        // seen is brought up to date after leave and again after enter, so that a later adoptFocus
        // does not take a target set during this move for a new one.
        s.seen = s.screen->focus();
        if (!accepted) {
            m_out.write({{"refused", {{"action", action}, {"focus", left}}}});
            return false;
        }
    }
    // The focus goes where it was sent, whatever the field left would have had next.
    s.focus = target;
    // The target may also be a list, a button caption or, when closing, empty; only a field is
    // entered.
    if (isField(s, target)) s.screen->enter(target);
    s.seen = s.screen->focus();
    return true;
}

Status ScriptRunner::open(const std::string& name) {
    const std::string id = m_registry.idOf(name);
    if (id.empty()) return notFound("unknown screen or program " + name);
    for (size_t i = 0; i < m_screens.size(); ++i) {
        if (m_screens[i]->id != id) continue;
        // The entry is moved out first, so erase removes an empty slot and the screen lives on. An
        // id is thus open at most once, and opening it again brings it to the front.
        std::unique_ptr<Open> raised = std::move(m_screens[i]);
        m_screens.erase(m_screens.begin() + static_cast<std::ptrdiff_t>(i));
        m_screens.push_back(std::move(raised));
        front()->screen->activated();
        adoptFocus(*front());
        return Status::ok();
    }
    // A program runs within this call and adds no entry to m_screens, so the front screen stays
    // the same.
    if (const HeadlessProgram* program = m_registry.program(id)) {
        (*program)(m_dialogs);
        return Status::ok();
    }
    Result<std::unique_ptr<HeadlessScreen>> made = (*m_registry.screen(id))(m_dialogs);
    if (!made) {
        // Shown as the program shows it, then the run stops.
        (void)succeeded(made.status(), m_dialogs);
        return made.status();
    }
    auto s = std::make_unique<Open>();
    s->id = id;
    s->screen = std::move(*made);
    // seen starts empty, so any target the new screen reports counts as a change and becomes its
    // first focus.
    adoptFocus(*s);
    m_screens.push_back(std::move(s));
    return Status::ok();
}

Status ScriptRunner::press(const std::string& caption, int nth) {
    Open* s = front();
    if (s == nullptr) return invalid("no screen is open to press " + caption);
    std::vector<HeadlessControl> controls = s->screen->controls();
    std::optional<size_t> i = findControl(controls, caption, nth);
    if (!i) return notFound("unknown button " + caption + " on " + s->id);
    if (!controls[*i].shown) return invalid("button " + caption + " is not shown");
    if (!controls[*i].enabled) return invalid("button " + caption + " is disabled");
    // Copied because `controls` is read again below, which would invalidate a reference into it.
    const std::string pressed = controls[*i].caption;
    if (captionKey(pressed) != kCancelCaption && !s->focus.empty() && isField(*s, s->focus)) {
        // moveFocus has already written the refusal; the button is not pressed and the script goes
        // on.
        if (!moveFocus(*s, pressed, "press " + caption)) return Status::ok();
        // Leaving the field may have changed what the buttons are.
        controls = s->screen->controls();
        // Searched again by caption, since the old index may now point at another button.
        i = findControl(controls, caption, nth);
        if (!i || !controls[*i].shown || !controls[*i].enabled)
            return invalid("button " + caption + " is disabled");
    }
    if (controls[*i].closesScreen) {
        // This destroys the screen that `s` points to, so nothing may use `s` afterwards. The
        // control's own press is not called.
        closeScreen(m_screens.size() - 1);
        return Status::ok();
    }
    s->focus = pressed;
    // After a click the focus goes where the controller puts it; a check box keeps it.
    const bool checkBox = controls[*i].kind == ControlKind::CheckBox;
    controls[*i].press();
    adoptFocus(*s, !checkBox);
    return Status::ok();
}

Status ScriptRunner::type(const std::string& name, const std::string& text) {
    Open* s = front();
    if (s == nullptr) return invalid("no screen is open to type into " + name);
    std::optional<HeadlessField> f = findField(s->screen->fields(), name);
    if (!f) return notFound("unknown field " + name + " on " + s->id);
    if (!f->shown) return invalid("field " + name + " is not shown");
    if (!f->enabled) return invalid("field " + name + " is disabled");
    const std::string key = fieldKey(*f);
    // The field is entered before the text is prepared, so a refusal by the previous field leaves
    // this one untouched.
    if (!moveFocus(*s, key, "type " + name)) return Status::ok();
    // Entering the field may change its mask (it is read again).
    f = findField(s->screen->fields(), key);
    if (!f || !f->enabled) return invalid("field " + name + " is disabled");
    const TypedContent typed = typedContent(*f, text);
    // Refused characters are reported one by one, in the order typed, and the rest of the text is
    // still entered.
    for (char32_t c : typed.refused) ui::refuseCharacter(m_dialogs, c);
    // This is the whole new content of the field, not an addition to the old one.
    s->screen->edit(key, typed.stored);
    adoptFocus(*s);
    return Status::ok();
}

Status ScriptRunner::leave(const std::string& name) {
    Open* s = front();
    if (s == nullptr) return invalid("no screen is open to leave " + name);
    std::optional<HeadlessField> f = findField(s->screen->fields(), name);
    if (!f) return notFound("unknown field " + name + " on " + s->id);
    if (!f->shown || !f->enabled) return invalid("field " + name + " is not enabled");
    const std::string key = fieldKey(*f);
    // The field is entered first if it does not have the focus, so "leave" on another field runs
    // the checks of both.
    if (!moveFocus(*s, key, "leave " + name)) return Status::ok();
    const bool accepted = s->screen->leave(key);
    const bool moved = adoptFocus(*s);
    // A refusal puts the focus back on the field even if adoptFocus has just taken another target.
    // An accepted leave stays too when the controller still names this field; if it names no new
    // one, nothing has the focus.
    if (!accepted || (!moved && s->screen->focus() == key)) {
        s->focus = key;
    } else if (!moved) {
        s->focus.clear();
    }
    return Status::ok();
}

Status ScriptRunner::key(const std::string& name, const std::string& where) {
    Open* s = front();
    if (s == nullptr) return invalid("no screen is open for the key " + name);
    const std::optional<ScreenKey> k = screenKeyNamed(name);
    if (!k) return invalid("unknown key " + name);
    // Without "in" the key goes to the current focus. That may be a button caption after a press,
    // which ends as not found below unless a field or list answers to it.
    std::string target = where.empty() ? s->focus : where;
    if (target.empty()) return invalid("no field or list has the focus for the key " + name);
    // A list and a field may share a name (the list of a table beside its field): the keys of
    // lists go to the list.
    const bool listKey = *k == ScreenKey::Up || *k == ScreenKey::Down || *k == ScreenKey::Del;
    const std::optional<HeadlessField> f = findField(s->screen->fields(), target);
    const std::optional<HeadlessList> l = findList(s->screen->lists(), target);
    // When a name fits both, Down goes to the list and Enter to the field; with no such list, Down
    // goes to the field as well.
    if (f && !(listKey && l)) {
        if (!f->shown || !f->enabled) return invalid("field " + target + " is not enabled");
        target = fieldKey(*f);
    } else if (l) {
        if (!l->shown || !l->enabled) return invalid("list " + target + " is not enabled");
        target = l->name;
    } else {
        return notFound("unknown field or list " + target + " on " + s->id);
    }
    if (!moveFocus(*s, target, "key " + name)) return Status::ok();
    if (*k == ScreenKey::Tab && isField(*s, target)) {
        if (!s->screen->leave(target)) {
            // The order matters: adoptFocus records the controller's target as seen, then the
            // focus is set back to the field that refused.
            adoptFocus(*s);
            s->focus = target;
            return Status::ok();
        }
        if (adoptFocus(*s)) return Status::ok();
        // The next field in tab order that can take the focus.
        const std::vector<HeadlessField> now = s->screen->fields();
        auto at = std::find_if(now.begin(), now.end(),
                               [&](const HeadlessField& f) { return fieldKey(f) == target; });
        // The test for end keeps at + 1 valid when the field has vanished. The search does not
        // wrap round: Tab on the last usable field leaves the focus empty.
        auto next = at == now.end() ? now.end()
                                    : std::find_if(at + 1, now.end(), [](const HeadlessField& f) {
                                          return f.shown && f.enabled;
                                      });
        s->focus = next == now.end() ? std::string() : fieldKey(*next);
        if (!s->focus.empty()) s->screen->enter(s->focus);
        adoptFocus(*s);
        return Status::ok();
    }
    // After a key the focus goes where the controller puts it; after Enter, Up and Down only
    // where the controller moved it.
    s->screen->key(target, *k);
    // Del is a list key but still follows the controller in every case, because a deletion can end
    // somewhere other than the list.
    adoptFocus(*s, *k != ScreenKey::Enter && !(listKey && *k != ScreenKey::Del));
    return Status::ok();
}

Status ScriptRunner::pick(const nlohmann::json& row, const std::string& name) {
    Open* s = front();
    if (s == nullptr) return invalid("no screen is open to pick from");
    std::optional<HeadlessList> l = findList(s->screen->lists(), name);
    if (!l)
        return notFound(name.empty() ? "no list to pick from on " + s->id
                                     : "unknown list " + name + " on " + s->id);
    if (!l->shown || !l->enabled) return invalid("list " + l->name + " is not enabled");
    std::optional<size_t> index;
    if (row.is_number_integer()) {
        const long long position = row.get<long long>();
        // Positions count from 1: with three rows, 1 to 3 become indexes 0 to 2. The lower bound
        // is tested before the cast, which would turn a negative number into a huge one.
        if (position >= 1 && static_cast<size_t>(position) <= l->rows.size())
            index = static_cast<size_t>(position - 1);
    } else if (row.is_string()) {
        index = rowWithFirstColumn(*l, row.get<std::string>());
    }
    if (!index) return notFound("no row " + row.dump() + " in the list " + l->name);
    // A pop-up list is picked from without moving the focus, so the checks of the focused field do
    // not run first.
    if (!l->popup && !moveFocus(*s, l->name, "pick " + row.dump())) return Status::ok();
    s->screen->pick(l->name, *index);
    adoptFocus(*s);
    return Status::ok();
}

Status ScriptRunner::dump(const std::string& name, const std::string& to) {
    if (to.empty()) return invalid("dump " + name + " has no \"to\"");
    std::string lines;
    const xbase::Cursor* cursor = nullptr;
    // Searched from the front screen back, so the frontmost cursor of that name wins, and a cursor
    // hides a table of the same name on disk.
    for (auto it = m_screens.rbegin(); it != m_screens.rend() && cursor == nullptr; ++it)
        cursor = (*it)->screen->cursor(name);
    if (cursor != nullptr) {
        for (size_t r = 0; r < cursor->rowCount(); ++r)
            lines += xbase::cursorRowJson(*cursor, r) + "\n";
    } else {
        if (m_program.engine.findTable(m_program.dataDir, name).empty())
            return notFound("unknown table or cursor " + name);
        auto table = m_program.engine.open(m_program.dataDir, name, xbase::Use::ReadOnly,
                                           xbase::IndexUse::Ignore);
        if (!table) return table.status();
        // Table records are numbered from 1, while cursor rows above start at 0. Deleted records
        // are left out.
        for (uint32_t r = 1; r <= (*table)->recordCount(); ++r)
            if (!(*table)->deleted(r)) lines += xbase::tableRowJson(**table, r) + "\n";
    }
    // Written only once all lines are gathered, so a table that cannot be opened leaves the target
    // file alone.
    return writeFileAtomically(m_program.engine.fileSystem(), to, lines);
}

Status ScriptRunner::close(const std::string& name) {
    if (m_screens.empty()) return invalid("no screen is open to close");
    size_t index = m_screens.size() - 1;
    if (!name.empty()) {
        const std::string id = m_registry.idOf(name);
        auto it = std::find_if(m_screens.begin(), m_screens.end(),
                               [&](const auto& s) { return s->id == id; });
        if (id.empty() || it == m_screens.end()) return notFound("screen " + name + " is not open");
        index = static_cast<size_t>(it - m_screens.begin());
    }
    Open& s = *m_screens[index];
    // One disabled closing control is enough to refuse, and this is tested before the focused
    // field is left.
    for (const HeadlessControl& c : s.screen->controls()) {
        if (c.closesScreen && !c.enabled)
            return invalid(s.id + " cannot be closed now: " + c.caption + " is disabled");
    }
    // Closing takes the focus out of the field that has it, and its checks run.
    if (!s.focus.empty() && isField(s, s.focus) && !moveFocus(s, "", "close " + s.id))
        return Status::ok();
    closeScreen(index);
    return Status::ok();
}

// The entry now last is activated even when the closed screen lay further back and the front has
// not changed.
void ScriptRunner::closeScreen(size_t index) {
    m_screens.erase(m_screens.begin() + static_cast<std::ptrdiff_t>(index));
    if (Open* s = front()) {
        s->screen->activated();
        adoptFocus(*s);
    }
}

void ScriptRunner::printState() {
    const Open* s = front();
    if (s == nullptr) {
        m_out.write({{"screen", nullptr}, {"state", nullptr}, {"focus", nullptr}});
        return;
    }
    m_out.write({{"screen", s->id}, {"state", s->screen->state()}, {"focus", s->focus}});
}

void ScriptRunner::finish() {
    // Must run before the screens are cleared, since it reads their state; the front screen is
    // reported first.
    for (auto it = m_screens.rbegin(); it != m_screens.rend(); ++it) {
        if ((*it)->screen->editing())
            m_out.write(
                {{"left_editing", {{"screen", (*it)->id}, {"state", (*it)->screen->state()}}}});
    }
    m_screens.clear();
    if (std::vector<std::string> answers = m_dialogs.unusedAnswers(); !answers.empty())
        m_out.write({{"unused_answers", answers}});
    if (const auto& paths = m_dialogs.unusedPaths(); !paths.empty())
        m_out.write({{"unused_choices", std::vector<std::string>(paths.begin(), paths.end())}});
    if (const auto& prints = m_dialogs.unusedPrintFiles(); !prints.empty())
        m_out.write({{"unused_prints", std::vector<std::string>(prints.begin(), prints.end())}});
}

}  // namespace go::forms
