#pragma once
// Every print of the member browse and of the change query, one after the other, as a user would
// press them: for a run that writes each layout to a file (the screenshots, a scripted run, the
// tests of the layouts). Qt-free; the printer given to the screens decides where the pages go.

#include <string>

#include "members/change_query.h"
#include "members/member_browse.h"

namespace go::members {

// The rosters (each after its count page mprn_cnt), the data sheet, the directory, both simple
// lists, the sign-in sheet headed `signInHeader` (Big5), the general report with every column,
// and the six labels and envelopes, each over the browse's set.
void printEveryBrowseForm(MemberBrowse& browse, const std::string& signInHeader);

// The change query's two reports over `log`: mprnbak for the member with the most changes (its
// window left on the first row), then, on `monthQuery`, mprnbak1 for the month of that member's
// latest change. Nothing for an empty log.
void printChangeReports(ChangeQueryScreen& numberQuery, ChangeQueryScreen& monthQuery,
                        const std::vector<ChangeLogRow>& log);

}  // namespace go::members
