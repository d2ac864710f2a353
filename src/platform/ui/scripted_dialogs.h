#pragma once
// A Dialogs for tests: records every box, bell and picker request in the order they happened and
// answers from scripts. A box with no scripted answer left gets its default button; a picker with
// no scripted result is cancelled. Nothing is shown.

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

namespace go::ui {

class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, Bell, OpenFile, SaveFile, PickFolder, Review };
    struct Event {
        Kind kind = Kind::Message;
        Message message;      // Kind::Message; for Kind::Review only its caption
        FileRequest request;  // the picker kinds
        Answer answer = Answer::Ok;
        // Kind::Review: the cells as the grid opened, row by row.
        std::vector<std::vector<std::string>> cells;
    };
    // A cell edit that the next review grid receives, in the order queued, each followed by
    // leaving its row.
    struct CellEdit {
        int row = 0;
        int column = 0;
        std::string big5;
    };

    // Scripts: answers for the next boxes, results for the next pickers (an empty string scripts
    // a cancelled picker).
    void answerNext(Answer a) { m_answers.push_back(a); }
    void pickNext(std::string path) { m_picks.push_back(std::move(path)); }
    void cancelNextPick() { m_picks.push_back(std::string()); }
    void editInNextReview(std::vector<CellEdit> edits) {
        m_reviewEdits.push_back(std::move(edits));
    }

    Answer message(const Message& m) override;
    void bell() override;
    Result<std::string> openFile(const FileRequest& request) override;
    Result<std::string> saveFile(const FileRequest& request) override;
    Result<std::string> pickFolder(const FileRequest& request) override;
    // Records the cells, makes the queued edits and closes the grid.
    void review(const std::string& caption, EditableRows& rows) override;

    const std::vector<Event>& events() const { return m_events; }
    // Only the boxes, in order.
    std::vector<Message> messages() const;
    int bellCount() const;
    // The kinds of all events in order, for checking sequences such as bell, bell, box.
    std::vector<Kind> kinds() const;
    // Scripted answers and picks not used yet.
    size_t unusedAnswers() const { return m_answers.size(); }
    size_t unusedPicks() const { return m_picks.size(); }
    void clear() { m_events.clear(); }

private:
    Result<std::string> pick(Kind kind, const FileRequest& request);

    std::vector<Event> m_events;
    std::deque<Answer> m_answers;
    std::deque<std::string> m_picks;
    std::deque<std::vector<CellEdit>> m_reviewEdits;
};

}  // namespace go::ui
