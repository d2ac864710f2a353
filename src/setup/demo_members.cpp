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
#include "setup/demo_parts.h"
#include "setup/demo_vocabulary.h"

namespace go::setup::demo {
namespace {

std::string digits(DemoRandom& rng, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + rng.between(0, 9));
    return s;
}

std::string personName(DemoRandom& rng, const Surname& surname) {
    std::string name = surname.name;
    name += rng.pick(givenNameCharacters());
    if (!rng.percent(8)) name += rng.pick(givenNameCharacters());
    return name;
}

const Surname& pickSurname(DemoRandom& rng) {
    static const std::vector<int> weights = [] {
        std::vector<int> w;
        for (const Surname& s : surnames()) w.push_back(s.weight);
        return w;
    }();
    return surnames()[rng.weighted(weights)];
}

const District& pickDistrict(DemoRandom& rng) {
    static const std::vector<int> weights = [] {
        std::vector<int> w;
        for (const District& d : districts()) w.push_back(d.weight);
        return w;
    }();
    return districts()[rng.weighted(weights)];
}

// A mailing address: three-digit postal code, city, district, road and house number.
std::string address(DemoRandom& rng, const District& d) {
    static const std::vector<std::string> kSections = {"一段", "二段", "三段", "四段", "五段"};
    std::string a = d.postalCode + d.city + d.district + rng.pick(roads());
    if (rng.percent(40)) a += rng.pick(kSections);
    if (rng.percent(25)) {
        a += std::to_string(rng.between(1, 300)) + "巷";
        if (rng.percent(30)) a += std::to_string(rng.between(1, 30)) + "弄";
    }
    a += std::to_string(rng.between(1, 350)) + "號";
    if (rng.percent(60)) {
        a += std::to_string(rng.between(2, 15)) + "樓";
        if (rng.percent(15)) a += "之" + std::to_string(rng.between(1, 5));
    }
    return a;
}

std::string telephone(DemoRandom& rng, const std::string& city) {
    const std::string area = areaCodeOf(city);
    if (area == "02") return "(02)2" + digits(rng, 7);
    return "(" + area + ")" + std::to_string(rng.between(2, 8)) + digits(rng, 6);
}

std::string cellphone(DemoRandom& rng) {
    return "09" + digits(rng, 2) + "-" + digits(rng, 6);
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

Business business(DemoRandom& rng, const District& home) {
    Business b;
    b.category = standardCategories()[rng.weighted(categoryWeights())].name;
    if (b.category == "公立醫") {
        b.name = rng.pick(publicHospitals());
    } else {
        b.name = rng.pick(businessWords()) + businessSuffix(b.category);
    }
    const District& place = rng.percent(50) ? home : pickDistrict(rng);
    b.address = address(rng, place);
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
    std::vector<Joining> joins;
    for (int i = 0; i < count; ++i) {
        Joining j;
        do {
            j.year = i < recent
                         ? static_cast<int>(ctx.rng.between(ctx.firstYear, ctx.lastYear))
                         : static_cast<int>(ctx.rng.between(ctx.firstYear - 35, ctx.firstYear - 1));
            j.date = ctx.dateIn(j.year);
        } while (j.date.empty());
        joins.push_back(j);
    }
    std::sort(joins.begin(), joins.end(),
              [](const Joining& a, const Joining& b) { return a.date < b.date; });
    return joins;
}

struct FeeRow {
    std::string date;
    std::string indx;
    int year;
};

}  // namespace

std::vector<MemberFacts> makeMembers(Context& ctx, const DemoOptions& options, DemoData& out) {
    DemoRandom& rng = ctx.rng;
    RowBuilder row(*findLayout("c01_base"));
    std::vector<MemberFacts> facts;
    std::vector<FeeRow> fees;
    const std::vector<Joining> joins = joinDates(ctx, options.members);

    for (size_t i = 0; i < joins.size(); ++i) {
        MemberFacts m;
        m.indx = formMemberNumber(std::to_string(i + 1));
        m.joinDate = joins[i].date;
        m.joinYear = joins[i].year;
        const Surname& surname = pickSurname(rng);
        m.nameUtf8 = personName(rng, surname);
        const bool female = rng.percent(60);
        const District& home = pickDistrict(rng);
        const std::string addr = address(rng, home);
        const int birthYear = m.joinYear - static_cast<int>(rng.between(25, 45));
        const int gradYear = birthYear + static_cast<int>(rng.between(22, 24));
        const int passYear = gradYear + static_cast<int>(rng.between(0, 1));
        const School& school = rng.pick(schools());
        const Business work = business(rng, home);

        row.start()
            .big5("indx", m.indx)
            .utf8("name", m.nameUtf8)
            .big5("inday", m.joinDate)
            .big5("birday", ctx.dateIn(birthYear))
            .big5("id", identityNumber(rng, rng.percent(80) ? home.letter : 'A', female))
            .utf8("addr", addr)
            .big5("htel", telephone(rng, home.city))
            .utf8("idaddr", rng.percent(60) ? addr : address(rng, pickDistrict(rng)))
            .utf8("bname", work.name)
            .utf8("bsep", work.category)
            .utf8("baddr", work.address)
            .big5("otel", work.telephone)
            .utf8("ofidno", "北市藥" + digits(rng, 6))
            .big5("ofiday", ctx.dateIn(m.joinYear))
            .utf8("grad", school.name)
            .utf8("gridna", school.short_)
            .big5("gridno", digits(rng, 6))
            .big5("griday", ctx.dateIn(gradYear, 6, 7))
            .utf8("passna", yearWord(passYear) + "專高藥")
            .big5("passno", digits(rng, 6))
            .big5("passdy", ctx.dateIn(passYear, 8, 12))
            .utf8("bidna", passYear < 102 ? "衛署藥師" : "衛部藥師")
            .big5("bidno", digits(rng, 6))
            .big5("biday", ctx.dateIn(passYear + 1, 1, 6))
            .logical("oname2", rng.percent(8));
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
            if (delDate.empty()) delDate = ctx.todayText;
            row.logical("del_flag", true)
                .big5("del_date", delDate)
                .utf8("del_reason", rng.pick(withdrawalReasons()));
            m.lastActiveYear = delYear - 1;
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
        for (int tries = 0; tries < 50; ++tries) {
            Row& r = out.members.rows[rng.index(out.members.rows.size())];
            if (std::get<bool>(r[flagColumn]) || !std::get<std::string>(r[officeColumn]).empty()) {
                continue;
            }
            r[officeColumn] = text::encodeFromUtf8(office);
            break;
        }
    }

    std::stable_sort(fees.begin(), fees.end(),
                     [](const FeeRow& a, const FeeRow& b) { return a.date < b.date; });
    RowBuilder fee(*findLayout("fee_base"));
    for (const FeeRow& f : fees) {
        out.feeYears.rows.push_back(
            fee.start().big5("indx", f.indx).big5("year", rocYearText(f.year)).take());
    }

    // The change log keeps the practice data as it was before a change.
    RowBuilder log(*findLayout("c03bak"));
    std::vector<std::pair<std::string, Row>> changes;
    for (int i = 0; i < options.changeLogRows && !facts.empty(); ++i) {
        const MemberFacts& m = facts[rng.index(facts.size())];
        const int year =
            static_cast<int>(rng.between(std::max(m.joinYear, ctx.firstYear), ctx.lastYear));
        std::string when = ctx.dateIn(year);
        if (when.empty() || when < m.joinDate) when = m.joinDate;
        const Business before = business(rng, pickDistrict(rng));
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
