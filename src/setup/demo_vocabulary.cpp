/*
 * Holds the fixed tables from which demo records take their words, and a few functions that map a
 * city or category to the matching text. The tables are function-local constants, built on the
 * first call and returned by reference, so callers may keep references and pointers to the
 * entries. The random choice is left to the caller: rows with a weight suit
 * DemoRandom::pickByWeight, plain lists suit pick. Because a draw is turned into a position,
 * adding, removing or moving an entry changes the data that a given seed produces. A list must not
 * become empty, since pick takes a remainder by its size.
 */
#include "setup/demo_vocabulary.h"

// People and places: names, districts and roads, schools, practices.

namespace go::setup::demo {

// The weights are relative and add up to 890, not 100: drawn by weight, 0 to 111 gives 陳 (about
// 12.6 percent) and 112 to 194 gives 林. The romanized form is no key, as 許 and 徐 share "hsu" and 呂
// and 盧 share "lu".
const std::vector<Surname>& surnames() {
    static const std::vector<Surname> k = {
        {"陳", "chen", 112}, {"林", "lin", 83},   {"黃", "huang", 60}, {"張", "chang", 53},
        {"李", "lee", 51},   {"王", "wang", 41},  {"吳", "wu", 40},    {"劉", "liu", 32},
        {"蔡", "tsai", 29},  {"楊", "yang", 26},  {"許", "hsu", 23},   {"鄭", "cheng", 19},
        {"謝", "hsieh", 18}, {"郭", "kuo", 17},   {"洪", "hung", 16},  {"曾", "tseng", 15},
        {"邱", "chiu", 15},  {"廖", "liao", 14},  {"賴", "lai", 14},   {"周", "chou", 13},
        {"徐", "hsu", 12},   {"蘇", "su", 12},    {"葉", "yeh", 11},   {"莊", "chuang", 10},
        {"呂", "lu", 10},    {"江", "chiang", 9}, {"何", "ho", 9},     {"蕭", "hsiao", 8},
        {"羅", "lo", 8},     {"高", "kao", 8},    {"潘", "pan", 7},    {"簡", "chien", 7},
        {"朱", "chu", 7},    {"鍾", "chung", 6},  {"彭", "peng", 6},   {"游", "yu", 6},
        {"詹", "chan", 6},   {"胡", "hu", 6},     {"施", "shih", 5},   {"沈", "shen", 5},
        {"余", "yu", 5},     {"盧", "lu", 5},     {"梁", "liang", 5},  {"趙", "chao", 4},
        {"顏", "yen", 4},    {"柯", "ko", 4},     {"翁", "weng", 4},   {"魏", "wei", 4},
        {"孫", "sun", 3},    {"戴", "tai", 3},
    };
    return k;
}

// Characters are separate strings because one takes several bytes in UTF-8, so indexing into a
// single long string would cut them apart. Both lists have 42 entries, so the same draw lands on
// the same position in either.
const std::vector<std::string>& givenNameCharacters(bool female) {
    static const std::vector<std::string> kFemale = {
        "雅", "婷", "怡", "君", "淑", "芬", "惠", "美", "玲", "佳", "穎", "欣", "琪", "慧",
        "敏", "秀", "英", "麗", "珍", "蓉", "萍", "儀", "靜", "宜", "如", "涵", "筱", "詩",
        "佩", "珊", "淳", "彤", "瑜", "娟", "貞", "秋", "月", "鈺", "雯", "蕙", "琳", "婉"};
    static const std::vector<std::string> kMale = {
        "志", "明", "俊", "傑", "建", "宏", "家", "豪", "宗", "翰", "文", "冠", "宇", "承",
        "柏", "彥", "廷", "信", "偉", "誠", "瑋", "國", "榮", "正", "昌", "振", "德", "耀",
        "世", "哲", "維", "銘", "鴻", "瑞", "祥", "凱", "育", "軒", "仁", "泰", "勝", "智"};
    return female ? kFemale : kMale;
}

const std::vector<District>& districts() {
    // The days on which the county names gave way to the present ones. Rows using them also carry
    // the earlier pair of names: 新北市 板橋區 was 台北縣 板橋市 before that day. They must be declared ahead
    // of the table, whose initializer copies them.
    static const data::CalendarDate kNewTaipei{2010, 12, 25};
    static const data::CalendarDate kTaoyuan{2014, 12, 25};
    // The twelve 台北市 rows hold 103 of the total weight of 136, so a weighted draw stays in that
    // city about three times in four.
    static const std::vector<District> k = {
        {"100", "台北市", "中正區", 'A', 8, "", "", {}},
        {"103", "台北市", "大同區", 'A', 6, "", "", {}},
        {"104", "台北市", "中山區", 'A', 10, "", "", {}},
        {"105", "台北市", "松山區", 'A', 8, "", "", {}},
        {"106", "台北市", "大安區", 'A', 12, "", "", {}},
        {"108", "台北市", "萬華區", 'A', 7, "", "", {}},
        {"110", "台北市", "信義區", 'A', 9, "", "", {}},
        {"111", "台北市", "士林區", 'A', 10, "", "", {}},
        {"112", "台北市", "北投區", 'A', 9, "", "", {}},
        {"114", "台北市", "內湖區", 'A', 10, "", "", {}},
        {"115", "台北市", "南港區", 'A', 5, "", "", {}},
        {"116", "台北市", "文山區", 'A', 9, "", "", {}},
        {"220", "新北市", "板橋區", 'F', 5, "台北縣", "板橋市", kNewTaipei},
        {"231", "新北市", "新店區", 'F', 4, "台北縣", "新店市", kNewTaipei},
        {"234", "新北市", "永和區", 'F', 4, "台北縣", "永和市", kNewTaipei},
        {"235", "新北市", "中和區", 'F', 4, "台北縣", "中和市", kNewTaipei},
        {"241", "新北市", "三重區", 'F', 3, "台北縣", "三重市", kNewTaipei},
        {"242", "新北市", "新莊區", 'F', 3, "台北縣", "新莊市", kNewTaipei},
        {"251", "新北市", "淡水區", 'F', 2, "台北縣", "淡水鎮", kNewTaipei},
        {"330", "桃園市", "桃園區", 'H', 1, "桃園縣", "桃園市", kTaoyuan},
        {"300", "新竹市", "東區", 'O', 1, "", "", {}},
        {"403", "台中市", "西區", 'B', 1, "", "", {}},
        {"500", "彰化縣", "彰化市", 'N', 1, "", "", {}},
        {"600", "嘉義市", "", 'I', 1, "", "", {}},
        {"700", "台南市", "中西區", 'D', 1, "", "", {}},
        {"802", "高雄市", "苓雅區", 'E', 1, "", "", {}},
        {"260", "宜蘭縣", "宜蘭市", 'G', 1, "", "", {}},
    };
    return k;
}

// Finds the row by its city name, so renaming that city in the table must be matched here, in
// roadsOf and in areaCodeOf.
const District& chiayiCity() {
    for (const District& d : districts()) {
        if (d.city == "嘉義市") return d;
    }
    // Reached only if no row bears the name; the result is then the first row, a district of 台北市,
    // with no sign of failure.
    return districts().front();
}

// Expects the present city name, compared exactly: 新北市 gets its own roads, while the earlier 台北縣
// would get the general list, as 台南市 does.
const std::vector<std::string>& roadsOf(const std::string& city) {
    static const std::vector<std::string> kTaipei = {
        "中山北路", "中正路",   "民生東路", "民權東路", "和平東路", "忠孝東路", "信義路",
        "仁愛路",   "復興南路", "南京東路", "羅斯福路", "光復南路", "成功路",   "建國北路",
        "自由路",   "大同路",   "文化路",   "中華路",   "博愛路",   "公園路",   "林森北路",
        "承德路",   "重慶南路", "延平北路", "基隆路",   "敦化南路", "內湖路",   "石牌路"};
    static const std::vector<std::string> kNewTaipei = {
        "文化路", "中山路", "民生路", "中正路", "北新路", "民權路", "永和路",
        "竹林路", "景平路", "重新路", "三和路", "新泰路", "思源路", "學府路"};
    static const std::vector<std::string> kChiayi = {kChiayiRoad, "中山路", "民族路", "友愛路",
                                                     "興業西路"};
    static const std::vector<std::string> kElsewhere = {"中山路", "中正路", "民生路", "民族路",
                                                        "光復路", "成功路", "復興路"};
    if (city == "台北市") return kTaipei;
    if (city == "新北市") return kNewTaipei;
    if (city == "嘉義市") return kChiayi;
    return kElsewhere;
}

std::string areaCodeOf(const std::string& city) {
    if (city == "台北市" || city == "新北市") return "02";
    if (city == "桃園市" || city == "新竹市" || city == "宜蘭縣") return "03";
    if (city == "台中市" || city == "彰化縣") return "04";
    if (city == "嘉義市") return "05";
    if (city == "台南市") return "06";
    // Meant for 高雄市, but any name not listed above ends here too, including former county names,
    // so pass the present one.
    return "07";
}

const std::vector<School>& schools(Profession profession) {
    // Where a school changed its name, the next row starts the year after the former ends: 高雄醫學院
    // to 1999, 高雄醫學大學 from 2000. A second year of 0 marks a row without an end and must not be
    // compared as a year. Variant spellings such as 臺北醫學院 have rows of their own with small
    // weights.
    static const std::vector<School> kPharmacy = {
        {"國立台灣大學", "台大", 1955, 0, 8},     {"國防醫學院", "國醫", 1950, 0, 4},
        {"台北醫學院", "北醫", 1964, 2000, 12},   {"臺北醫學院", "北醫", 1964, 2000, 2},
        {"台北醫學大學", "北醫", 2001, 0, 12},    {"台北大學", "北醫", 1964, 0, 1},
        {"高雄醫學院", "高醫", 1958, 1999, 10},   {"高雄醫學大學", "高醫", 2000, 0, 10},
        {"中國醫藥學院", "中醫", 1962, 2003, 10}, {"中國醫藥大學", "中醫", 2004, 0, 10},
        {"嘉南藥專", "嘉藥", 1968, 1996, 8},      {"嘉南藥理學院", "嘉藥", 1997, 2006, 8},
        {"嘉南藥理科技大學", "嘉藥", 2007, 0, 8}, {"嘉南科技大學", "嘉藥", 2007, 0, 1},
        {"大仁藥專", "大仁", 1969, 2001, 6},      {"大仁技術學院", "大仁", 2002, 2005, 6},
        {"大仁科技大學", "大仁", 2006, 0, 6},     {"輔英科技大學", "輔英", 2004, 0, 3},
        {"中臺科技大學", "中臺", 2007, 0, 3},     {"國立成功大學", "成大", 2000, 0, 3},
        {"國立陽明交通大學", "陽交", 2021, 0, 2},
    };
    static const std::vector<School> kChineseMedicine = {
        {"中國醫藥學院", "中醫", 1966, 2003, 10},
        {"中國醫藥大學", "中醫", 2004, 0, 10},
        {"長庚大學", "長庚", 2005, 0, 4},
        {"義守大學", "義守", 2017, 0, 2},
    };
    return profession == Profession::ChineseMedicine ? kChineseMedicine : kPharmacy;
}

const std::vector<std::string>& qualificationRoutes() {
    // Repeats act as weights: a uniform pick gives 中醫學系 three times in six.
    static const std::vector<std::string> k = {"中醫學系",     "中醫學系", "中醫學系",
                                               "學士後中醫系", "檢覈及格", "僑檢及格"};
    return k;
}

// The order is tied to categoryWeights, which has one number per row here; insert or move a row in
// both.
const std::vector<Category>& standardCategories() {
    static const std::vector<Category> k = {
        {"01", "開業"},   {"02", "開業健保"},      {"03", "執業局"}, {"04", "管理藥"},
        {"05", "屈臣氏"}, {"06", "醫院"},          {"07", "公立醫"}, {"08", "診所"},
        {"09", "醫院一"}, {"10", "中藥局.中醫院"}, {"11", "藥廠"},   {"12", "藥廠一"},
        {"13", "化粧品"}, {"14", "藥貿公"},        {"15", "其它"},
    };
    return k;
}

const std::vector<int>& categoryWeights(Profession profession) {
    static const std::vector<int> kPharmacy = {18, 16, 6, 4, 3, 20, 8, 10, 3, 2, 3, 1, 1, 2, 3};
    // Weights by position in standardCategories. A zero rules a category out, because
    // DemoRandom::weighted then never finds its remainder below it. This row totals 92: draws 0 to
    // 9 pass the five leading zeros and give 醫院, 10 to 15 give 公立醫, 16 to 55 give 診所.
    static const std::vector<int> kChineseMedicine = {0, 0,  0, 0, 0, 10, 6, 40,
                                                      2, 30, 1, 0, 0, 0,  3};
    return profession == Profession::ChineseMedicine ? kChineseMedicine : kPharmacy;
}

const std::vector<std::string>& businessWords() {
    static const std::vector<std::string> k = {
        "仁愛", "安康", "長春", "健安", "大安", "永和", "中興", "博愛", "杏林", "康寧",
        "信義", "福安", "萬福", "百齡", "正德", "新生", "家美", "和平", "同仁", "松德",
        "立德", "慈惠", "懷生", "民生", "光明", "保安", "青山", "祥和", "順安", "天佑"};
    return k;
}

// Takes the category's name, not its two-digit code; a code would fall through to the last line.
std::string businessSuffix(const std::string& category, Profession profession) {
    // These two must come before the general tests, which would answer 診所 and 中藥行 for the same
    // categories. Other categories fall through and share the general suffixes.
    if (profession == Profession::ChineseMedicine) {
        if (category == "診所") return "中醫診所";
        if (category == "中藥局.中醫院") return "中醫醫院";
    }
    // The prefix covers both 開業 and 開業健保, as 藥廠 below covers 藥廠一.
    if (category.starts_with("開業") || category == "執業局" || category == "管理藥") return "藥局";
    if (category == "屈臣氏") return "屈臣氏門市";
    if (category == "醫院" || category == "醫院一") return "醫院";
    if (category == "公立醫") return "市立醫院";
    if (category == "診所") return "診所";
    if (category == "中藥局.中醫院") return "中藥行";
    if (category.starts_with("藥廠")) return "製藥股份有限公司";
    if (category == "化粧品") return "化粧品有限公司";
    if (category == "藥貿公") return "藥品貿易有限公司";
    return "生技有限公司";
}

const std::vector<std::string>& publicHospitals() {
    static const std::vector<std::string> k = {"台北市立聯合醫院", "台北榮民總醫院", "三軍總醫院",
                                               "國立台灣大學醫學院附設醫院", "台北市立萬芳醫院"};
    return k;
}

const std::vector<std::string>& offices() {
    // Titles repeat in proportion to their share: 理事 fills four of the 14 places, 理事長 one.
    // Removing the duplicates would make them equally frequent in a uniform pick.
    static const std::vector<std::string> k = {"理事長", "常務理事", "常務理事", "理事",  "理事",
                                               "理事",   "理事",     "常務監事", "監事",  "監事",
                                               "監事",   "顧問",     "顧問",     "總幹事"};
    return k;
}

const std::vector<std::string>& withdrawalReasons() {
    // 歇業 and 遷出 stand twice, so a uniform pick gives each a quarter and the other four an eighth.
    static const std::vector<std::string> k = {"歇業", "遷出", "退休", "轉業",
                                               "死亡", "出國", "歇業", "遷出"};
    return k;
}

const std::vector<std::string>& remarks() {
    static const std::vector<std::string> k = {"曾任本會理事",     "兼任社區藥局顧問",
                                               "會費由公司代繳",   "通訊地址請寄執業處所",
                                               "參加繼續教育課程", "長期居住國外，資料請寄戶籍地址",
                                               "曾獲優良藥師表揚"};
    return k;
}

const std::vector<std::string>& emailDomains() {
    // Domains only; the caller adds the part before them and the @ sign.
    static const std::vector<std::string> k = {"gmail.com", "yahoo.com.tw", "hotmail.com",
                                               "ms1.hinet.net", "outlook.com"};
    return k;
}

}  // namespace go::setup::demo
