// Demo letter registers: incoming letters numbered per sender category and year, outgoing letters
// numbered per year with an occasional second letter under the same number (sub-number 1). Each
// subject is one its writer would write. An association of kind 03 has no sender categories: its
// letters are all registered under the first.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/number_text.h"
#include "data/row_builder.h"
#include "data/table_layouts.h"
#include "setup/demo_parts.h"
#include "setup/installation_rows.h"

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

void fillLetter(DemoRandom& rng, const std::string& subject, RowBuilder& row) {
    static const std::vector<std::string> kNotes = {"已存查", "已轉知會員", "已簽辦", "已公告"};
    row.utf8("kind", documentKinds()[rng.weighted(documentKindWeights())])
        .utf8("content", subject)
        .utf8("person", rng.pick(staff()));
    if (rng.percent(15)) row.utf8("note", rng.pick(kNotes));
    if (rng.percent(50)) row.utf8("append", rng.pick(enclosures()));
}

// The senders of the three categories for the context's association; an association of
// Chinese-medicine physicians hears from theirs, whatever its kind.
std::array<std::vector<Sender>, 4> sendersByCategory(const Context& ctx) {
    const AssociationKind* kind = findAssociationKind(
        ctx.profession == Profession::ChineseMedicine ? std::string("03") : ctx.kind);
    const std::string umbrella = kind ? kind->name : associationKinds().front().name;
    const std::string peers = kind ? kind->members : associationKinds().front().members;
    const std::string sixth = ctx.chineseMedicineName ? "中保會" : "省公會";
    std::array<std::vector<Sender>, 4> all;
    for (int c = 1; c <= 3; ++c) all[c] = senders(c, ctx.kind, umbrella, peers, sixth);
    return all;
}

}  // namespace

void makeLetters(Context& ctx, const DemoOptions& options, DemoData& out) {
    DemoRandom& rng = ctx.rng;
    RowBuilder incoming(*findLayout("docu_in_base"));
    RowBuilder outgoing(*findLayout("docu_out_base"));
    const std::array<std::vector<Sender>, 4> byCategory = sendersByCategory(ctx);
    const bool categories = ctx.kind != "03";
    for (int year = ctx.firstYear; year <= ctx.lastYear; ++year) {
        std::array<int, 4> next{};  // per sender category 1-3
        for (const std::string& date : sortedDates(ctx, year, options.lettersPerYear)) {
            const int from = static_cast<int>(rng.weighted({45, 35, 20})) + 1;
            const Sender& sender = rng.pick(byCategory[from]);
            const int dept = categories ? from : 1;
            incoming.start()
                .big5("date", date)
                .big5("no", formNumber(std::to_string(++next[dept]), kDocumentNumberWidth))
                .number("dept", dept)
                .utf8("name", agencyNameOn(sender.name, date));
            fillLetter(rng, rng.pick(letterSubjects(sender.writer)), incoming);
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
                .utf8("name", agencyNameOn(rng.pick(recipients()), date));
            fillLetter(rng, rng.pick(outgoingSubjects()), outgoing);
            out.outgoing.rows.push_back(outgoing.take());
            followUp = !followUp && rng.percent(5);
        }
    }
}

}  // namespace go::setup::demo
