// Demo letter registers: incoming letters numbered per sender category and year, outgoing letters
// numbered per year with an occasional second letter under the same number (sub-number 1).

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/number_text.h"
#include "data/row_builder.h"
#include "data/table_layouts.h"
#include "setup/demo_parts.h"
#include "setup/demo_vocabulary.h"

namespace go::setup::demo {
namespace {

std::vector<std::string> sortedDates(Context& ctx, int year, int count) {
    std::vector<std::string> dates;
    for (int i = 0; i < count; ++i) {
        std::string d = ctx.dateIn(year);
        if (!d.empty()) dates.push_back(d);
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

void fillLetter(DemoRandom& rng, RowBuilder& row) {
    static const std::vector<std::string> kNotes = {"已存查", "已轉知會員", "已簽辦", "已公告"};
    row.utf8("kind", documentKinds()[rng.weighted(documentKindWeights())])
        .utf8("content", rng.pick(letterSubjects()))
        .utf8("person", rng.pick(staff()));
    if (rng.percent(15)) row.utf8("note", rng.pick(kNotes));
    if (rng.percent(50)) row.utf8("append", rng.pick(enclosures()));
}

}  // namespace

void makeLetters(Context& ctx, const DemoOptions& options, DemoData& out) {
    DemoRandom& rng = ctx.rng;
    RowBuilder incoming(*findLayout("docu_in_base"));
    RowBuilder outgoing(*findLayout("docu_out_base"));
    for (int year = ctx.firstYear; year <= ctx.lastYear; ++year) {
        std::array<int, 4> next{};  // per sender category 1-3
        for (const std::string& date : sortedDates(ctx, year, options.lettersPerYear)) {
            const int dept = static_cast<int>(rng.weighted({45, 35, 20})) + 1;
            incoming.start()
                .big5("date", date)
                .big5("no", formNumber(std::to_string(++next[dept]), kDocumentNumberWidth))
                .number("dept", dept)
                .utf8("name", rng.pick(senders(dept)));
            fillLetter(rng, incoming);
            out.incoming.rows.push_back(incoming.take());
        }

        int number = 0;
        bool followUp = false;
        for (const std::string& date : sortedDates(ctx, year, options.lettersPerYear)) {
            if (!followUp) ++number;
            outgoing.start()
                .big5("date", date)
                .big5("no", formNumber(std::to_string(number), kDocumentNumberWidth))
                .big5("no_idx", followUp ? "1" : "")
                .utf8("name", rng.pick(recipients()));
            fillLetter(rng, outgoing);
            out.outgoing.rows.push_back(outgoing.take());
            followUp = !followUp && rng.percent(5);
        }
    }
}

}  // namespace go::setup::demo
