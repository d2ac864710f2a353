/*
 * Stands in for the user by answering dialogs from queues and logging each request as an Event.
 * Answers, picks and review edits have separate queues, each used from the front, so a script only
 * has to be in order within its own kind. clear() empties the log but leaves the queues.
 */
#include "platform/ui/scripted_dialogs.h"

#include "platform/ui/editable_rows.h"

namespace go::ui {

Answer ScriptedDialogs::message(const Message& m) {
    Answer a = effectiveDefault(m);
    if (!m_answers.empty()) {
        // The scripted answer is not checked against the box's buttons, so the script has to fit
        // the box.
        a = m_answers.front();
        m_answers.pop_front();
    }
    m_events.push_back({Kind::Message, m, {}, a, {}});
    return a;
}

void ScriptedDialogs::review(const std::string& caption, EditableRows& rows) {
    Event e{Kind::Review, {}, {}, Answer::Ok, {}};
    e.message.caption = caption;
    // The cells are copied before any edit is made, so the event holds the grid as it opened.
    for (int r = 0; r < rows.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < rows.columnCount(); ++c) row.push_back(rows.cell(r, c));
        e.cells.push_back(std::move(row));
    }
    m_events.push_back(std::move(e));
    std::vector<CellEdit> edits;
    if (!m_reviewEdits.empty()) {
        edits = std::move(m_reviewEdits.front());
        m_reviewEdits.pop_front();
    }
    for (const CellEdit& edit : edits) {
        // A refused edit is skipped without leaving the row, and the later edits still run.
        if (rows.edit(edit.row, edit.column, edit.big5)) (void)rows.leaveRow();
    }
    (void)rows.leaveRow();
}

void ScriptedDialogs::bell() {
    m_events.push_back({Kind::Bell, {}, {}, Answer::Ok, {}});
}

Result<std::string> ScriptedDialogs::pick(Kind kind, const FileRequest& request) {
    std::string path;
    // An empty queue and a queued empty path both end as cancelled, and the request is logged
    // either way.
    if (!m_picks.empty()) {
        path = std::move(m_picks.front());
        m_picks.pop_front();
    }
    m_events.push_back({kind, {}, request, path.empty() ? Answer::Cancel : Answer::Ok, {}});
    if (path.empty()) return cancelled();
    return path;
}

Result<std::string> ScriptedDialogs::openFile(const FileRequest& request) {
    return pick(Kind::OpenFile, request);
}
Result<std::string> ScriptedDialogs::saveFile(const FileRequest& request) {
    return pick(Kind::SaveFile, request);
}
Result<std::string> ScriptedDialogs::pickFolder(const FileRequest& request) {
    return pick(Kind::PickFolder, request);
}

std::vector<Message> ScriptedDialogs::messages() const {
    std::vector<Message> out;
    for (const Event& e : m_events) {
        if (e.kind == Kind::Message) out.push_back(e.message);
    }
    return out;
}

int ScriptedDialogs::bellCount() const {
    int n = 0;
    for (const Event& e : m_events) n += e.kind == Kind::Bell ? 1 : 0;
    return n;
}

std::vector<ScriptedDialogs::Kind> ScriptedDialogs::kinds() const {
    std::vector<Kind> out;
    for (const Event& e : m_events) out.push_back(e.kind);
    return out;
}

}  // namespace go::ui
