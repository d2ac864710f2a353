/*
 * Supplies the words from which the demo's letter registers are filled. Most lists are
 * function-local statics, built on the first call and handed out by const reference, so callers
 * share one copy. senders and agencyNameOn depend on their arguments and return fresh values
 * instead. The Writer stored with a sender is what letterSubjects takes to find subjects that suit
 * it, and agencyNameOn turns a present agency name into the one that fits a letter's date.
 */
#include "setup/demo_vocabulary.h"

// The registers' words: senders, recipients, subjects, kinds, staff, enclosures.

namespace go::setup::demo {

// The result depends on the kind first and the category second. A category other than 1 or 2 gets
// the list of others, so there is no error value for an unknown one.
std::vector<Sender> senders(int category, const std::string& kind, const std::string& umbrella,
                            const std::string& peers, const std::string& sixthOption) {
    // Must come before the general lists: for kind 04 the insurance bureaux replace the senders of
    // categories 1 and 2. Category 3 matches neither test in here and goes on to the common list
    // at the end.
    if (kind == "04") {
        if (category == 1) {
            return {{"勞保局", Writer::Authority}, {"勞動部勞工保險局", Writer::Authority}};
        }
        if (category == 2) {
            return {{"健保局", Writer::Authority}, {"衛生福利部中央健康保險署", Writer::Authority}};
        }
    }
    if (category == 1) {
        return {{"台北市政府衛生局", Writer::Authority},
                {"衛生福利部", Writer::Authority},
                {"衛生福利部食品藥物管理署", Writer::Authority},
                {"衛生福利部中央健康保險署", Writer::Authority},
                {"衛生局", Writer::Authority},
                {"健保局", Writer::Authority}};
    }
    if (category == 2) {
        // umbrella and sixthOption go in as given, so an empty one would become a sender without a
        // name. peers is joined to a place: "藥師公會" gives "台灣省藥師公會", "新北市藥師公會" and "高雄市藥師公會".
        return {{umbrella, Writer::Association},         {"全聯會", Writer::Association},
                {sixthOption, Writer::Association},      {"台灣省" + peers, Writer::Association},
                {"新北市" + peers, Writer::Association}, {"高雄市" + peers, Writer::Association}};
    }
    // Not static like the other lists, because the next step may add to it; a shared list would
    // keep that addition for other kinds.
    std::vector<Sender> k = {
        {"台北醫學大學", Writer::Other},           {"國立台灣大學醫學院附設醫院", Writer::Other},
        {"台北榮民總醫院", Writer::Other},         {"台北市立聯合醫院", Writer::Other},
        {"財團法人藥害救濟基金會", Writer::Other}, {"台北市議會", Writer::Other},
        {"財政部台北國稅局", Writer::Other}};
    if (kind == "04") k.push_back({"台北市政府勞動局", Writer::Other});
    return k;
}

const std::vector<std::string>& letterSubjects(Writer writer) {
    static const std::vector<std::string> kAuthority = {
        "函轉全民健康保險藥品給付規定修正事項，請查照。",
        "函送藥事人員執業登記作業須知乙份，請查照。",
        "函知管制藥品管理相關規定，請轉知會員確實遵守。",
        "函轉藥品回收訊息，請轉知會員配合下架處理。",
        "函請協助宣導正確用藥觀念，請查照。",
        "函轉醫事機構執業場所變更登記事宜，請查照。",
        "函請推派代表出席研商會議，請惠予協助。",
        "函送用藥安全宣導海報，請轉知會員張貼。",
        "函知保險費繳納期限及方式，請轉知會員。",
    };
    static const std::vector<std::string> kAssociation = {
        "檢送繼續教育課程報名表，請踴躍報名參加。",
        "檢送會員代表大會會議紀錄乙份，請查照。",
        "檢送年度常年會費繳費通知，請於期限內繳納。",
        "檢送學術研討會議程乙份，敬請派員參加。",
        "檢送會務通訊乙份，請查照。",
        "檢送理監事聯席會議紀錄乙份，請查照。",
    };
    static const std::vector<std::string> kOther = {
        "敬邀參加學術研討會，請惠予轉知會員。", "檢送藥害救濟制度宣導資料，請轉知會員。",
        "函詢會員執業資料，請惠予協助。",       "敬請推薦實習單位，請查照。",
        "有關年度扣繳憑單申報事宜，請查照。",
    };
    // The references stay valid until the program ends, since the lists are static. A writer that
    // is neither an authority nor an association gets kOther.
    if (writer == Writer::Authority) return kAuthority;
    if (writer == Writer::Association) return kAssociation;
    return kOther;
}

// Looks the name up among the present names and gives the older one for days before the change.
// "衛生福利部" on "102/07/22" becomes "行政院衛生署"; on "102/07/23" it stays. Names that are not in the
// table, such as the short "健保局", come back unchanged.
std::string agencyNameOn(const std::string& name, const std::string& rocDate) {
    struct Rename {
        const char* present;
        const char* before;
        const char* since;  // ROC date text of the present name's first day
    };
    static const std::vector<Rename> kRenames = {
        {"衛生福利部食品藥物管理署", "行政院衛生署食品藥物管理局", "102/07/23"},
        {"衛生福利部中央健康保險署", "行政院衛生署中央健康保險局", "102/07/23"},
        {"衛生福利部", "行政院衛生署", "102/07/23"},
        {"勞動部勞工保險局", "行政院勞工委員會勞工保險局", "103/02/17"},
    };
    // The whole name must match, so the order of the table does not matter even though "衛生福利部" is
    // also the beginning of two longer names.
    for (const Rename& r : kRenames) {
        // Dates are compared as text, which gives calendar order only while both have a
        // three-digit year and two-digit month and day: "099/12/31" sorts before "102/07/23", but
        // "99/12/31" would sort after it. An empty date sorts first and gives the older name.
        if (name == r.present) return rocDate < r.since ? r.before : name;
    }
    return name;
}

const std::vector<std::string>& outgoingSubjects() {
    static const std::vector<std::string> k = {
        "檢送本會會員大會會議紀錄乙份，請查照。",     "檢送本會理監事名冊乙份，請鑒核。",
        "檢送年度常年會費繳費通知，請於期限內繳納。", "檢送繼續教育課程報名表，請踴躍報名參加。",
        "檢送本會年度工作計畫及預算書，請鑒核。",     "檢送會員異動名冊乙份，請查照。",
        "訂於本月召開理監事聯席會議，敬請準時出席。",
    };
    return k;
}

const std::vector<std::string>& recipients() {
    // An entry is one whole recipient text, even where it names two associations. The health
    // insurance agency stands under its present name, a form agencyNameOn can turn back for
    // earlier letters.
    static const std::vector<std::string> k = {"全體會員",
                                               "本會理監事",
                                               "台北市政府衛生局",
                                               "中華民國藥師公會全國聯合會",
                                               "衛生福利部中央健康保險署",
                                               "各會員藥局",
                                               "台北市醫師公會、台北市牙醫師公會",
                                               "本會各委員會委員",
                                               "台北醫學大學藥學系"};
    return k;
}

const std::vector<std::string>& documentKinds() {
    static const std::vector<std::string> k = {"普通", "速件", "最速件", "機密"};
    return k;
}

const std::vector<int>& documentKindWeights() {
    // Runs parallel to documentKinds, so both lists must keep the same length and order. The
    // weights add up to 100: "普通" has 80 parts, "機密" 1.
    static const std::vector<int> k = {80, 15, 4, 1};
    return k;
}

const std::vector<std::string>& staff() {
    static const std::vector<std::string> k = {"林秀英", "陳怡君", "張志明", "王淑芬"};
    return k;
}

const std::vector<std::string>& enclosures() {
    static const std::vector<std::string> k = {"如文", "附件乙份", "報名表", "會議資料", "海報"};
    return k;
}

}  // namespace go::setup::demo
