/*
 * Answers the program's dialogs from queues filled beforehand and logs each one as JSON lines.
 * Questions take from m_answers and file dialogs from m_paths, both in the order queued, so a
 * script must queue them in the order the boxes appear. When a queue does not fit, the call still
 * returns a cancelling answer and the reason goes to m_failure, where the driver fetches it with
 * takeFailure().
 */
#include "forms/run_dialogs.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <utility>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/editable_rows.h"

namespace go::forms {
namespace {

using ui::Answer;

constexpr std::array<std::pair<Answer, const char*>, 7> kAnswers = {{
    {Answer::Ok, "ok"},
    {Answer::Cancel, "cancel"},
    {Answer::Yes, "yes"},
    {Answer::No, "no"},
    {Answer::Retry, "retry"},
    {Answer::Abort, "abort"},
    {Answer::Ignore, "ignore"},
}};

const char* iconName(ui::Icon icon) {
    switch (icon) {
        case ui::Icon::None:
            return "none";
        case ui::Icon::Stop:
            return "stop";
        case ui::Icon::Question:
            return "question";
        case ui::Icon::Exclamation:
            return "exclamation";
        case ui::Icon::Information:
            return "information";
    }
    return "none";
}

// The names are joined without a separator: a box with Yes and No, in that order, gives "yesno".
std::string buttonsName(ui::Buttons buttons) {
    std::string out;
    for (Answer a : ui::answersOf(buttons)) out += nameOf(a);
    return out;
}

// The button that closing the box without a button stands for.
Answer closeAnswer(ui::Buttons buttons) {
    // With Yes, No and Cancel this gives Cancel, with Yes and No it gives No. A box with none of
    // the three, such as Abort, Retry and Ignore, falls back to its first button, so the list must
    // not be empty.
    const std::vector<Answer> answers = ui::answersOf(buttons);
    for (Answer a : {Answer::Cancel, Answer::No, Answer::Ok})
        if (std::find(answers.begin(), answers.end(), a) != answers.end()) return a;
    return answers.front();
}

}  // namespace

void RunOutput::write(const nlohmann::json& line) {
    // Bytes that are not valid UTF-8 are replaced, where the default would throw. The flush lets a
    // reader see each line as soon as it is written.
    m_out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    m_out.flush();
}

std::optional<Answer> answerNamed(const std::string& name) {
    for (const auto& [a, n] : kAnswers)
        if (name == n) return a;
    return std::nullopt;
}

const char* nameOf(Answer a) {
    for (const auto& [answer, n] : kAnswers)
        if (answer == a) return n;
    return "";
}

void RunDialogs::fail(std::string why) {
    // The first failure is kept, since later ones may only follow from it.
    if (!m_failure) m_failure = std::move(why);
}

std::optional<std::string> RunDialogs::takeFailure() {
    return std::exchange(m_failure, std::nullopt);
}

Answer RunDialogs::message(const ui::Message& m) {
    nlohmann::json box = {{"text", m.text},
                          {"caption", m.caption},
                          {"icon", iconName(m.icon)},
                          {"buttons", buttonsName(m.buttons)}};
    nlohmann::json line = {{"message", box}};
    const std::vector<Answer> answers = ui::answersOf(m.buttons);
    // A box with a single button takes nothing from the queue, so scripts need no answer for it.
    if (answers.size() < 2) {
        m_out.write(line);
        return Answer::Ok;
    }
    Answer a = closeAnswer(m.buttons);
    if (m_answers.empty()) {
        fail("a question with no answer queued: " + m.text);
    } else if (std::find(answers.begin(), answers.end(), m_answers.front()) == answers.end()) {
        fail(std::string("the answer ") + nameOf(m_answers.front()) +
             " is not a button of: " + m.text);
        // An answer that does not fit is used up all the same: with "ok" queued for a Yes/No box,
        // "ok" is dropped, the run fails and No is returned. The printed line then has no
        // "answer".
        m_answers.pop_front();
    } else {
        a = m_answers.front();
        m_answers.pop_front();
        line["answer"] = nameOf(a);
    }
    m_out.write(line);
    return a;
}

void RunDialogs::bell() {
    m_out.write({{"bell", true}});
}

Result<std::string> RunDialogs::pick(const char* kind, const ui::FileRequest& request) {
    nlohmann::json line = {{"dialog", {{"kind", kind}, {"prompt", request.prompt}}}};
    if (m_paths.empty()) {
        fail(std::string("a ") + kind + " dialog with nothing chosen: " + request.prompt);
        m_out.write(line);
        return cancelled();
    }
    std::string path = std::move(m_paths.front());
    m_paths.pop_front();
    // A queued empty path is a deliberate cancel: it prints "chosen" as null and sets no failure,
    // unlike an empty queue, which prints no "chosen" at all.
    line["chosen"] = path.empty() ? nlohmann::json(nullptr) : nlohmann::json(path);
    m_out.write(line);
    if (path.empty()) return cancelled();
    return path;
}

Result<std::string> RunDialogs::openFile(const ui::FileRequest& request) {
    return pick("file", request);
}
Result<std::string> RunDialogs::saveFile(const ui::FileRequest& request) {
    return pick("save", request);
}
Result<std::string> RunDialogs::pickFolder(const ui::FileRequest& request) {
    return pick("folder", request);
}

Result<std::string> RunDialogs::askPassword(const std::string& prompt) {
    // The line says only whether a password is there. The password is not used up, so the same one
    // answers later prompts too.
    m_out.write({{"password", {{"prompt", prompt}, {"given", m_mailPassword.has_value()}}}});
    if (!m_mailPassword) {
        fail("a password prompt with no GUILDOFFICE_MAIL_PASSWORD set: " + prompt);
        return cancelled();
    }
    return *m_mailPassword;
}

void RunDialogs::review(const std::string& caption, ui::EditableRows& rows) {
    m_out.write({{"review", {{"caption", caption}, {"rows", rows.rowCount()}}}});
    for (int r = 0; r < rows.rowCount(); ++r) {
        nlohmann::json row = nlohmann::json::object();
        for (int c = 0; c < rows.columnCount(); ++c)
            row[rows.fieldName(c)] = text::decodeToUtf8(text::rtrim(rows.cell(r, c)));
        m_out.write({{"review_row", row}});
    }
    // The rows are printed before this check, so the log shows the grid even when its current row
    // refuses to be left.
    if (!rows.leaveRow()) fail("the review " + caption + " could not be closed");
}

std::optional<std::string> RunDialogs::takePrintFile() {
    if (m_prints.empty()) return std::nullopt;
    std::string path = std::move(m_prints.front());
    m_prints.pop_front();
    return path;
}

std::vector<std::string> RunDialogs::unusedAnswers() const {
    std::vector<std::string> out;
    for (Answer a : m_answers) out.push_back(nameOf(a));
    return out;
}

}  // namespace go::forms
