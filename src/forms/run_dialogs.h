#pragma once
// The Dialogs of a scripted run: every box is printed as a JSON line as it is shown; a box with
// only an OK button is acknowledged, a question takes the next queued answer, a file or folder
// dialog the next queued path. A question or dialog with nothing queued for it, or an answer that
// is not one of the box's buttons, fails the run: the box is closed as its close box would
// (Cancel, No or OK) and failure() says why, for the driver to stop after the action.
// A password prompt is answered from the password given to the constructor (never from the
// script, and never printed); without one it fails the run naming the prompt.

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/dialogs.h"

namespace go::forms {

// One JSON object per line on a stream.
class RunOutput {
public:
    explicit RunOutput(std::ostream& out) : m_out(out) {}
    void write(const nlohmann::json& line);

private:
    std::ostream& m_out;
};

// "yes", "no", "ok", "cancel", "retry", "abort", "ignore"; empty for anything else.
std::optional<ui::Answer> answerNamed(const std::string& name);
const char* nameOf(ui::Answer a);

class RunDialogs final : public ui::Dialogs {
public:
    RunDialogs(RunOutput& out, std::optional<std::string> mailPassword)
        : m_out(out), m_mailPassword(std::move(mailPassword)) {}

    void queueAnswer(ui::Answer a) { m_answers.push_back(a); }
    // An empty path cancels the dialog it reaches.
    void queuePath(std::string path) { m_paths.push_back(std::move(path)); }
    // A PDF file for the next print or preview, and taking it (empty when none is queued); the
    // printing screens take theirs from here.
    void queuePrintFile(std::string path) { m_prints.push_back(std::move(path)); }
    std::optional<std::string> takePrintFile();

    ui::Answer message(const ui::Message& m) override;
    void bell() override;
    Result<std::string> openFile(const ui::FileRequest& request) override;
    Result<std::string> saveFile(const ui::FileRequest& request) override;
    Result<std::string> pickFolder(const ui::FileRequest& request) override;
    Result<std::string> askPassword(const std::string& prompt) override;
    // Prints the grid as one line {"review": {"caption", "rows"}} and then one line per row,
    // {"review_row": {field: text}} with the texts in UTF-8 without trailing blanks, and closes it.
    void review(const std::string& caption, ui::EditableRows& rows) override;

    // Why the run has to stop, once something went wrong; cleared by takeFailure().
    std::optional<std::string> takeFailure();
    // Answers and paths queued and not used.
    std::vector<std::string> unusedAnswers() const;
    const std::deque<std::string>& unusedPaths() const { return m_paths; }
    const std::deque<std::string>& unusedPrintFiles() const { return m_prints; }

private:
    Result<std::string> pick(const char* kind, const ui::FileRequest& request);
    void fail(std::string why);

    RunOutput& m_out;
    std::deque<ui::Answer> m_answers;
    std::deque<std::string> m_paths;
    std::deque<std::string> m_prints;
    std::optional<std::string> m_mailPassword;
    std::optional<std::string> m_failure;
};

}  // namespace go::forms
