#pragma once
// The subject pick list of the outlay entry and search screens: the subjects of one year (the
// shared year `tmpdate`) in the subject table's stored order, the entry highlighted while the
// user types, and the completion of a typed beginning to the whole highlighted name. Matching is
// on whole characters from the first byte.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/workspace.h"

namespace go::outlay {

// What one run of the program keeps for the outlay screens: `tmpdate`, the 3-byte ROC year whose
// subjects the pick lists offer, set by the entry screen when it opens and by every valid date
// entered on the entry or search screen.
struct OutlayRun {
    std::string tmpdate;
};

// The subject names of a year in stored order.
using SubjectSource = std::function<Result<std::vector<std::string>>(const std::string& year)>;

// Reads the names of `year` from `subject` of `dir` without keeping the table open, so that the
// subject screen can still pack it.
SubjectSource subjectsFromTable(xbase::Workspace& ws, std::string dir);

class SubjectPickList {
public:
    void setEntries(std::vector<std::string> names);
    const std::vector<std::string>& entries() const { return m_entries; }
    bool shown() const { return m_shown; }
    // Index of the highlighted entry, or -1.
    int highlighted() const { return m_highlighted; }

    // The field was entered: the first entry that the field's text (without trailing blanks)
    // begins, or the first entry when the field is blank; the list is shown.
    void enter(std::string_view fieldText);
    // The field's text changed while typing: the first entry that begins with it.
    void typed(std::string_view fieldText);
    // Enter, Up, Down or Tab in the field: the whole highlighted entry when the field is not
    // blank and the entry begins with its text, the field's text otherwise. The list is hidden.
    std::string complete(std::string_view fieldText);
    void hide() { m_shown = false; }

private:
    int firstBeginning(std::string_view text) const;

    std::vector<std::string> m_entries;
    bool m_shown = false;
    int m_highlighted = -1;
};

}  // namespace go::outlay
