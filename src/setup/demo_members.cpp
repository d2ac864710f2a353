// Demo members: persons with addresses, telephones, practice data and certificates, joined over
// several decades and numbered in the order they joined; their paid fee years over the covered
// years with gaps; a few withdrawals; a short change log of practice data.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/identity_number.h"
#include "data/number_text.h"
#include "data/row_builder.h"
#include "data/table_layouts.h"
#include "platform/text/cp950.h"
#include "setup/demo_addresses.h"
#include "setup/demo_calendar.h"
#include "setup/demo_parts.h"

namespace go::setup::demo {
namespace {

// The earliest ROC year a demo member joined in (1958).
constexpr int kEarliestJoinYear = 47;
// The earliest Gregorian year of graduation that a school of the word lists covers; members are
// born 22 years before it at the earliest.
constexpr int kEarliestGraduation = 1950;

// A name of the surname and one or two characters of the given names of the member's sex.
std::string personName(DemoRandom& rng, const Surname& surname, bool female) {
    const std::vector<std::string>& given = givenNameCharacters(female);
    std::string name = surname.name + rng.pick(given);
    if (!rng.percent(8)) name += rng.pick(given);
    return name;
}

// One of the schools that gave certificates under that name in the year of graduation; nullptr
// when none of the word lists did.
const School* pickSchool(DemoRandom& rng, int graduationYear, Profession profession) {
    const std::vector<School>& all = schools(profession);
    std::vector<int> weights;
    for (const School& s : all) weights.push_back(s.existedIn(graduationYear) ? s.weight : 0);
    if (std::all_of(weights.begin(), weights.end(), [](int w) { return w == 0; })) return nullptr;
    return &all[rng.weighted(weights)];
}

std::string identityNumber(DemoRandom& rng, char letter, bool female) {
    std::string first = std::string(1, letter) + (female ? "2" : "1") + digits(rng, 7);
    return first + identityCheckDigit(first);
}

struct Business {
    std::string category;
    std::string name;
    std::string address;
    std::string telephone;
};

Business business(Context& ctx, const District& home, const std::string& recorded,
                  const std::string& road = {}) {
    DemoRandom& rng = ctx.rng;
    Business b;
    b.category = standardCategories()[rng.weighted(categoryWeights(ctx.profession))].name;
    if (b.category == "公立醫") {
        b.name = rng.pick(publicHospitals());
    } else {
        b.name = rng.pick(businessWords()) + businessSuffix(b.category, ctx.profession);
    }
    const District& place = !road.empty() || rng.percent(50) ? home : pickDistrict(rng);
    b.address = address(ctx, place, recorded, road);
    b.telephone = telephone(rng, place.city);
    return b;
}

struct Joining {
    std::string date;
    int year = 0;
};

// Join dates: about forty a year within the covered years, the rest over the decades before.
std::vector<Joining> joinDates(Context& ctx, int count) {
    const int covered = ctx.lastYear - ctx.firstYear + 1;
    const int recent = std::min(count / 4, covered * 40);
    const int earliest = std::max(ctx.firstYear - 35, kEarliestJoinYear);
    std::vector<Joining> joins;
    for (int i = 0; i < count; ++i) {
        Joining j;
        do {
            j.year = i < recent || earliest >= ctx.firstYear
                         ? static_cast<int>(ctx.rng.between(ctx.firstYear, ctx.lastYear))
                         : static_cast<int>(ctx.rng.between(earliest, ctx.firstYear - 1));
            j.date = ctx.dateIn(j.year);
        } while (j.date.empty());
        joins.push_back(j);
    }
    std::sort(joins.begin(), joins.end(),
              [](const Joining& a, const Joining& b) { return a.date < b.date; });
    return joins;
}

// Members who live on 垂楊路 in 嘉義市: one in five hundred, and the second member, who also
// practises there, so that every demo has two such addresses.
bool livesOnChiayiRoad(size_t i, size_t count) {
    return i % 500 == 1 || count == 1;
}
bool practisesOnChiayiRoad(size_t i, size_t count) {
    return i == std::min<size_t>(1, count - 1);
}

struct FeeRow {
    std::string date;
    std::string indx;
    int year;
};

// The birthday, school and certificates of a member who joined in `joinYear`. A member who
// graduated before any school of the lists qualified by examination and names no school.
void certificates(Context& ctx, RowBuilder& row, int joinYear) {
    DemoRandom& rng = ctx.rng;
    const bool chinese = ctx.profession == Profession::ChineseMedicine;
    const int birthYear = std::max(joinYear - static_cast<int>(rng.between(25, 45)),
                                   kEarliestGraduation - kRocOffset - 22);
    const int gradYear = birthYear + static_cast<int>(rng.between(22, 24));
    const int passYear = gradYear + static_cast<int>(rng.between(0, 1));
    const School* school = pickSchool(rng, gradYear + kRocOffset, ctx.profession);
    row.big5("birday", ctx.anyDayIn(birthYear));
    if (school) {
        row.utf8("grad", school->name)
            .utf8("gridna", school->short_)
            .big5("gridno", digits(rng, 6))
            .big5("griday", ctx.dateIn(gradYear, 6, 7));
    }
    row.utf8("passna", yearWord(passYear) + (chinese ? "專高中醫" : "專高藥"))
        .big5("passno", digits(rng, 6))
        .big5("passdy", ctx.dateIn(passYear, 8, 12))
        .utf8("bidna",
              std::string(passYear + 1 < 102 ? "衛署" : "衛部") + (chinese ? "中醫" : "藥師"))
        .big5("bidno", digits(rng, 6))
        .big5("biday", ctx.dateIn(passYear + 1, 1, 6));
    if (chinese) row.utf8("grad1", school ? rng.pick(qualificationRoutes()) : "檢覈及格");
}

}  // namespace

std::vector<MemberFacts> makeMembers(Context& ctx, const DemoOptions& options, DemoData& out) {
    DemoRandom& rng = ctx.rng;
    RowBuilder row(*findLayout("c01_base"));
    std::vector<MemberFacts> facts;
    std::vector<FeeRow> fees;
    const std::vector<Joining> joins = joinDates(ctx, options.members);
    const bool chinese = ctx.profession == Profession::ChineseMedicine;

    for (size_t i = 0; i < joins.size(); ++i) {
        MemberFacts m;
        m.indx = formMemberNumber(std::to_string(i + 1));
        m.joinDate = joins[i].date;
        m.joinYear = joins[i].year;
        const Surname& surname = rng.pickByWeight(surnames());
        const bool female = rng.percent(chinese ? 40 : 60);
        m.nameUtf8 = personName(rng, surname, female);
        const bool chiayi = livesOnChiayiRoad(i, joins.size());
        const District& home = chiayi ? chiayiCity() : pickDistrict(rng);
        const std::string addr = address(ctx, home, m.joinDate, chiayi ? kChiayiRoad : "");
        const Business work = business(ctx, home, m.joinDate,
                                       practisesOnChiayiRoad(i, joins.size()) ? kChiayiRoad : "");
        m.payerUtf8 = ctx.membersArePersons() ? m.nameUtf8 : work.name;

        row.start()
            .big5("indx", m.indx)
            .utf8("name", m.nameUtf8)
            .big5("inday", m.joinDate)
            .big5("id", identityNumber(rng, rng.percent(80) ? home.letter : 'A', female))
            .utf8("addr", addr)
            .big5("htel", telephone(rng, home.city))
            .utf8("idaddr", rng.percent(60) ? addr : address(ctx, pickDistrict(rng), m.joinDate))
            .utf8("bname", work.name)
            .utf8("bsep", work.category)
            .utf8("baddr", work.address)
            .big5("otel", work.telephone)
            .utf8("ofidno", chinese ? "北市中醫" + digits(rng, 4) : "北市藥" + digits(rng, 6))
            .big5("ofiday", ctx.dateIn(m.joinYear))
            .logical("oname2", rng.percent(8));
        certificates(ctx, row, m.joinYear);
        if (rng.percent(30)) row.big5("fax", telephone(rng, home.city));
        if (rng.percent(85)) row.big5("cellphone", cellphone(rng));
        if (rng.percent(55)) {
            row.big5("email", surname.latin + digits(rng, 4) + "@" + rng.pick(emailDomains()));
        }
        if (rng.percent(10)) row.utf8("mem1", rng.pick(remarks()));

        m.lastActiveYear = ctx.lastYear;
        if (m.joinYear < ctx.lastYear && rng.percent(5)) {
            const int delYear = static_cast<int>(
                rng.between(std::max(m.joinYear + 1, ctx.firstYear), ctx.lastYear));
            std::string delDate = ctx.dateIn(delYear);
            if (delDate.empty()) delDate = toRocText(officeDayOnOrBefore(ctx.today));
            if (delDate > m.joinDate) {
                row.logical("del_flag", true)
                    .big5("del_date", delDate)
                    .utf8("del_reason", rng.pick(withdrawalReasons()));
                m.lastActiveYear = rocYearOf(delDate) - 1;
            }
        }

        // Paid years: most members pay every year, some skip years now and then.
        const int payChance = rng.percent(15) ? 65 : 96;
        for (int y = std::max(m.joinYear, ctx.firstYear); y <= m.lastActiveYear; ++y) {
            std::string date;
            if (y == m.joinYear) {
                date = m.joinDate;
            } else if (rng.percent(payChance)) {
                date = rng.percent(75) ? ctx.dateIn(y, 1, 3) : ctx.dateIn(y, 4, 12);
            }
            if (date.empty()) continue;
            m.paidDates.push_back(date);
            fees.push_back({date, m.indx, y});
        }
        out.members.rows.push_back(row.take());
        facts.push_back(std::move(m));
    }

    // Offices of the board, held by members who have not withdrawn.
    const int officeColumn = findLayout("c01_base")->fieldIndex("oname1");
    const int flagColumn = findLayout("c01_base")->fieldIndex("del_flag");
    for (const std::string& office : offices()) {
        for (int tries = 0; tries < 50 && !out.members.rows.empty(); ++tries) {
            Row& r = out.members.rows[rng.index(out.members.rows.size())];
            if (std::get<bool>(r[flagColumn]) || !std::get<std::string>(r[officeColumn]).empty()) {
                continue;
            }
            r[officeColumn] = text::encodeFromUtf8(office);
            break;
        }
    }

    // Paid years are recorded by the member and income screens, which an association of kind 04
    // does not have: its receipts name no member.
    if (ctx.kind != "04") {
        std::stable_sort(fees.begin(), fees.end(),
                         [](const FeeRow& a, const FeeRow& b) { return a.date < b.date; });
        RowBuilder fee(*findLayout("fee_base"));
        for (const FeeRow& f : fees) {
            out.feeYears.rows.push_back(
                fee.start().big5("indx", f.indx).big5("year", rocYearText(f.year)).take());
        }
    }

    // The change log keeps the practice data as it was before a change.
    RowBuilder log(*findLayout("c03bak"));
    std::vector<std::pair<std::string, Row>> changes;
    for (int i = 0; i < options.changeLogRows && !facts.empty(); ++i) {
        const MemberFacts& m = facts[rng.index(facts.size())];
        const std::string from =
            std::max(m.joinDate, toRocText({ctx.firstYear + kRocOffset, 1, 1}));
        std::string when = ctx.dateBetween(from, ctx.todayText);
        if (when.empty()) when = m.joinDate;
        const Business before = business(ctx, pickDistrict(rng), m.joinDate);
        changes.emplace_back(when, log.start()
                                       .big5("indx", m.indx)
                                       .utf8("name", m.nameUtf8)
                                       .utf8("bname", before.name)
                                       .utf8("baddr", before.address)
                                       .utf8("bsep", before.category)
                                       .big5("otel", before.telephone)
                                       .big5("cdate", when)
                                       .take());
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& c : changes) out.changeLog.rows.push_back(std::move(c.second));
    return facts;
}

}  // namespace go::setup::demo
