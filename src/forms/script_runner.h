#pragma once
// The interpreter of run scripts: JSON lines, one action each (open, press, type, leave, key,
// pick, answer, choose, print, dump, close), carried out on the screens a HeadlessRegistry opens,
// the way a user would at the program's screens. After each action it prints the front screen,
// its state and the focus; the dialogs print every box. The focus is kept here as a view keeps
// it: moving it out of a field runs that field's checks, and a field that refuses keeps it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/headless_registry.h"
#include "forms/program.h"
#include "forms/run_dialogs.h"

namespace go::forms {

class ScriptRunner {
public:
    ScriptRunner(const HeadlessRegistry& registry, Program& program, RunDialogs& dialogs,
                 RunOutput& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the lines of `script` in order and stops at the first action that cannot be carried
    // out: Invalid "line N: why", also printed as {"error": {"line", "text"}}.
    Status run(std::string_view script);
    // The end of the run: a screen still editing is left without saving, and answers, chosen
    // paths and print files left unused are reported; then every screen is closed.
    void finish();

private:
    struct Open;
    Status action(const nlohmann::json& a);
    Status open(const std::string& name);
    Status press(const std::string& caption, int nth);
    Status type(const std::string& field, const std::string& text);
    Status leave(const std::string& field);
    Status key(const std::string& name, const std::string& where);
    Status pick(const nlohmann::json& row, const std::string& list);
    Status dump(const std::string& name, const std::string& to);
    Status close(const std::string& name);

    Open* front();
    // Moves the focus of the front screen to `target` (a field key or a list name); false when
    // the field that has it refused its value (which is reported).
    bool moveFocus(Open& s, const std::string& target, const std::string& action);
    // Takes the controller's focus target when it changed since last seen, or `always`.
    bool adoptFocus(Open& s, bool always = false);
    bool isField(Open& s, const std::string& key);
    void closeScreen(size_t index);
    void printState();

    const HeadlessRegistry& m_registry;
    Program& m_program;
    RunDialogs& m_dialogs;
    RunOutput& m_out;
    std::vector<std::unique_ptr<Open>> m_screens;  // the front screen last
};

}  // namespace go::forms
