#pragma once
// The phrase list of the working screens: the phrases of the shared table `sentence` in byte
// order of their text (the cursor sentemp), shown by F5 in a text field and typed into that field
// at the caret it had when F5 was pressed. The phrase goes in as typed input, so the field's mask,
// byte limit and insert mode apply. This is the state and the rules; the view is
// phrase_list_view.h.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/ui/entry_mask.h"
#include "platform/xbase/workspace.h"

namespace go::forms {

// The phrases of `rows` (stored texts of sentence) in byte order: the list sentemp.
std::vector<std::string> sortedPhrases(std::vector<std::string> rows);

// A field's value after a phrase was typed into it.
struct TypedPhrase {
    std::string stored;  // the field's new bytes
    size_t caret = 0;    // the caret after the phrase, as an index of the shown text
};

// Types `phraseBig5` without its surrounding blanks into a field with `mask` holding `stored`,
// with the caret at `caret` (an index of the shown text). Characters the mask refuses or that no
// longer fit are dropped.
TypedPhrase typePhrase(const ui::EntryMask& mask, std::string_view stored, size_t caret,
                       std::string_view phraseBig5);

// The same for a multi-line text without a mask (a memo): the phrase is inserted at `caret`, an
// index of the decoded text.
TypedPhrase typePhraseIntoText(std::string_view storedBig5, size_t caret,
                               std::string_view phraseBig5);

class PhraseList {
public:
    // The list as the screen opened it; it is not reloaded while the screen is open.
    void load(std::vector<std::string> rows) { m_phrases = sortedPhrases(std::move(rows)); }
    const std::vector<std::string>& phrases() const { return m_phrases; }

    // F5 in `field` with the caret at `caret`: remembers both and shows the list.
    void open(std::string field, size_t caret);
    bool visible() const { return m_visible; }
    const std::string& field() const { return m_field; }
    size_t caret() const { return m_caret; }

    struct Pick {
        std::string field;
        size_t caret = 0;
        std::string phrase;  // Big5, as stored
    };
    // A click on phrase `index`: hides the list and says what to type where; empty when the list
    // is not shown or the index is out of range.
    std::optional<Pick> pick(int index);
    // The list lost the focus without a click: hidden, nothing typed.
    void hide() { m_visible = false; }

private:
    std::vector<std::string> m_phrases;
    std::string m_field;
    size_t m_caret = 0;
    bool m_visible = false;
};

// The stored texts of every undeleted row of sentence in `dir`, read through a handle that is
// closed again.
Result<std::vector<std::string>> readPhrases(xbase::Workspace& ws, const std::string& dir);

}  // namespace go::forms
