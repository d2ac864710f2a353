#pragma once
// A small register for the search, browse and collection tests: members by number with the
// fields the conditions read, their fee years, and a MemberSource over them.

#include <algorithm>
#include <string>
#include <vector>

#include "members/member_search_screen.h"
#include "tests/support/big5.h"

namespace go::members::testing {

using testing_support::big5;

struct MemberSpec {
    const char* indx;
    const char* name;  // UTF-8
    const char* id = "A123456789";
    const char* bsep = "開業";
    const char* baddr = "台北市仁愛路一段1號";
    bool representative = false;
    bool withdrawn = false;
    const char* delDate = "";
    const char* bidno = "";
    const char* grad = "";
    const char* addr = "100台北市中正區";
};

inline MemberRow memberRow(uint32_t recno, const MemberSpec& s) {
    MemberValues v{{"indx", s.indx},
                   {"name", big5(s.name)},
                   {"id", s.id},
                   {"addr", big5(s.addr)},
                   {"bname", big5("仁愛藥局")},
                   {"bsep", big5(s.bsep)},
                   {"baddr", big5(s.baddr)},
                   {"otel", "(02)23456789"},
                   {"inday", " 99/01/05"},
                   {"oname2", s.representative ? "T" : "F"},
                   {"del_flag", s.withdrawn ? "T" : "F"},
                   {"del_date", s.delDate},
                   {"bidno", s.bidno},
                   {"grad", big5(s.grad)}};
    return {recno, std::move(v)};
}

// Record numbers follow the order of `specs`, from 1.
inline std::vector<MemberRow> memberRows(const std::vector<MemberSpec>& specs) {
    std::vector<MemberRow> rows;
    for (const MemberSpec& s : specs)
        rows.push_back(memberRow(static_cast<uint32_t>(rows.size() + 1), s));
    return rows;
}

class FixedSource final : public MemberSource {
public:
    std::vector<MemberRow> rows;
    std::vector<FeeRow> feeRows;
    std::vector<ChangeLogRow> log;
    std::vector<MemberRow> members() const override { return rows; }
    std::vector<FeeRow> fees() const override { return feeRows; }
    std::vector<ChangeLogRow> changeLog() const override { return log; }
};

// Members numbered from..to (0001 ...), record numbers the number plus `recnoOffset`.
inline std::vector<MemberRow> numbered(int from, int to, uint32_t recnoOffset = 0) {
    std::vector<MemberRow> rows;
    for (int n = from; n <= to; ++n) {
        std::string indx = std::to_string(n);
        indx.insert(0, 4 - std::min<size_t>(4, indx.size()), '0');
        rows.push_back(memberRow(static_cast<uint32_t>(n) + recnoOffset, {"", "會員"}));
        rows.back().values["indx"] = indx;
    }
    return rows;
}

// The indx column of a cursor, in row order.
inline std::vector<std::string> numbersOf(const xbase::Cursor& c) {
    std::vector<std::string> out;
    const int i = c.columnIndex("indx");
    for (size_t r = 0; r < c.rowCount(); ++r)
        out.push_back(c.cell(r, static_cast<size_t>(i))->text);
    return out;
}

}  // namespace go::members::testing
