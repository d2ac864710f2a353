#include "setup/demo_vocabulary.h"

namespace go::setup::demo {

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

const std::vector<std::string>& givenNameCharacters() {
    static const std::vector<std::string> k = {
        "志", "明", "俊", "傑", "建", "宏", "家", "豪", "宗", "翰", "文", "雅", "婷", "怡",
        "君", "淑", "芬", "惠", "美", "玲", "佳", "穎", "欣", "冠", "宇", "承", "恩", "柏",
        "彥", "廷", "信", "偉", "誠", "瑋", "琪", "慧", "敏", "秀", "英", "麗", "華", "國",
        "榮", "正", "昌", "振", "德", "耀", "世", "春", "秋", "月", "珍", "蓉", "萍", "嘉",
        "儀", "靜", "宜", "如", "心", "安", "立", "仁", "哲", "維", "銘", "鴻", "瑞", "祥",
        "凱", "育", "書", "涵", "筱", "詩", "思", "佩", "珊", "淳", "昱", "奕", "彤", "軒"};
    return k;
}

const std::vector<District>& districts() {
    static const std::vector<District> k = {
        {"100", "台北市", "中正區", 'A', 8},  {"103", "台北市", "大同區", 'A', 6},
        {"104", "台北市", "中山區", 'A', 10}, {"105", "台北市", "松山區", 'A', 8},
        {"106", "台北市", "大安區", 'A', 12}, {"108", "台北市", "萬華區", 'A', 7},
        {"110", "台北市", "信義區", 'A', 9},  {"111", "台北市", "士林區", 'A', 10},
        {"112", "台北市", "北投區", 'A', 9},  {"114", "台北市", "內湖區", 'A', 10},
        {"115", "台北市", "南港區", 'A', 5},  {"116", "台北市", "文山區", 'A', 9},
        {"220", "新北市", "板橋區", 'F', 5},  {"231", "新北市", "新店區", 'F', 4},
        {"234", "新北市", "永和區", 'F', 4},  {"235", "新北市", "中和區", 'F', 4},
        {"241", "新北市", "三重區", 'F', 3},  {"242", "新北市", "新莊區", 'F', 3},
        {"251", "新北市", "淡水區", 'F', 2},  {"330", "桃園市", "桃園區", 'H', 1},
        {"300", "新竹市", "東區", 'O', 1},    {"403", "台中市", "西區", 'B', 1},
        {"500", "彰化縣", "彰化市", 'N', 1},  {"700", "台南市", "中西區", 'D', 1},
        {"802", "高雄市", "苓雅區", 'E', 1},  {"260", "宜蘭縣", "宜蘭市", 'G', 1},
    };
    return k;
}

const std::vector<std::string>& roads() {
    static const std::vector<std::string> k = {
        "中山北路", "中正路",   "民生東路", "民權東路", "和平東路", "忠孝東路", "信義路",
        "仁愛路",   "復興南路", "南京東路", "羅斯福路", "光復南路", "成功路",   "建國北路",
        "自由路",   "大同路",   "文化路",   "中華路",   "博愛路",   "公園路",   "林森北路",
        "承德路",   "重慶南路", "延平北路", "基隆路",   "敦化南路", "內湖路",   "石牌路"};
    return k;
}

std::string areaCodeOf(const std::string& city) {
    if (city == "台北市" || city == "新北市") return "02";
    if (city == "桃園市") return "03";
    if (city == "新竹市") return "03";
    if (city == "宜蘭縣") return "03";
    if (city == "台中市" || city == "彰化縣") return "04";
    if (city == "台南市") return "06";
    return "07";
}

const std::vector<School>& schools() {
    static const std::vector<School> k = {
        {"台北醫學大學", "北醫"}, {"國立台灣大學", "台大"}, {"國防醫學院", "國醫"},
        {"高雄醫學大學", "高醫"}, {"中國醫藥大學", "中醫"}, {"嘉南藥理科技大學", "嘉藥"},
        {"大仁科技大學", "大仁"}, {"輔英科技大學", "輔英"}, {"中臺科技大學", "中臺"},
        {"國立成功大學", "成大"}, {"慈濟大學", "慈大"},     {"國立陽明交通大學", "陽交"},
    };
    return k;
}

const std::vector<Category>& standardCategories() {
    static const std::vector<Category> k = {
        {"01", "開業"},   {"02", "開業健保"},      {"03", "執業局"}, {"04", "管理藥"},
        {"05", "屈臣氏"}, {"06", "醫院"},          {"07", "公立醫"}, {"08", "診所"},
        {"09", "醫院一"}, {"10", "中藥局.中醫院"}, {"11", "藥廠"},   {"12", "藥廠一"},
        {"13", "化粧品"}, {"14", "藥貿公"},        {"15", "其它"},
    };
    return k;
}

const std::vector<int>& categoryWeights() {
    static const std::vector<int> k = {18, 16, 6, 4, 3, 20, 8, 10, 3, 2, 3, 1, 1, 2, 3};
    return k;
}

const std::vector<std::string>& businessWords() {
    static const std::vector<std::string> k = {
        "仁愛", "安康", "長春", "健安", "大安", "永和", "中興", "博愛", "杏林", "康寧",
        "信義", "福安", "萬福", "百齡", "正德", "新生", "家美", "和平", "同仁", "松德",
        "立德", "慈惠", "懷生", "民生", "光明", "保安", "青山", "祥和", "順安", "天佑"};
    return k;
}

std::string businessSuffix(const std::string& category) {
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
    static const std::vector<std::string> k = {"理事長", "常務理事", "常務理事", "理事",  "理事",
                                               "理事",   "理事",     "常務監事", "監事",  "監事",
                                               "監事",   "顧問",     "顧問",     "總幹事"};
    return k;
}

const std::vector<std::string>& withdrawalReasons() {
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
    static const std::vector<std::string> k = {"gmail.com", "yahoo.com.tw", "hotmail.com",
                                               "ms1.hinet.net", "outlook.com"};
    return k;
}

const std::vector<Subject>& subjects() {
    static const std::vector<Subject> k = {
        {"人事費", 60, 28000, 45000, {"薪資", "勞健保費", "年終獎金", "加班費"}},
        {"辦公費", 90, 300, 6000, {"文具用品", "影印費", "影印機租金", "辦公用品"}},
        {"郵電費", 110, 200, 8000, {"郵資", "電話費", "網路費", "會訊郵資"}},
        {"水電費", 40, 1500, 9000, {"電費", "水費", "大樓管理費"}},
        {"房租", 12, 30000, 30000, {"會所租金"}},
        {"印刷費", 30, 2000, 35000, {"會訊印刷", "會員手冊印刷", "收據印刷"}},
        {"會議費", 50, 1000, 20000, {"理監事會議", "會員大會", "餐費", "場地費"}},
        {"交通費", 60, 100, 3000, {"計程車資", "高鐵車資", "出差旅費"}},
        {"研習活動費", 45, 3000, 40000, {"繼續教育講師費", "研習場地費", "講義印製"}},
        {"會員福利費", 40, 500, 15000, {"會員婚喪喜慶", "會員旅遊補助", "會員急難救助"}},
        {"公共關係費", 35, 1000, 12000, {"花籃", "賀禮", "慰問金"}},
        {"捐助費", 10, 5000, 30000, {"公益捐款", "社福團體捐助"}},
        {"設備費", 8, 5000, 60000, {"電腦設備", "事務機器", "冷氣維修"}},
        {"上繳全聯會會費", 12, 20000, 60000, {"全聯會常年會費"}},
        {"雜支", 70, 100, 5000, {"雜項購置", "銀行手續費", "清潔用品"}},
        {"預備費", 8, 1000, 20000, {"臨時支出"}},
    };
    return k;
}

const std::vector<std::string>& otherPayers() {
    static const std::vector<std::string> k = {
        "台灣大昌華嘉股份有限公司",   "裕利股份有限公司",     "永信藥品工業股份有限公司",
        "生達化學製藥股份有限公司",   "中化製藥股份有限公司", "信東生技股份有限公司",
        "杏輝藥品工業股份有限公司",   "五洲製藥股份有限公司", "台北市政府衛生局",
        "中華民國藥師公會全國聯合會", "台北醫學大學",         "個人"};
    return k;
}

const std::vector<std::string>& miscIncomeNotes() {
    static const std::vector<std::string> k = {"繼續教育報名費", "會訊廣告費", "研習會報名費",
                                               "利息收入",       "場地租借",   "證明書工本費"};
    return k;
}

const std::vector<std::string>& senders(int category) {
    static const std::vector<std::string> k1 = {
        "台北市政府衛生局",         "衛生福利部", "衛生福利部食品藥物管理署",
        "衛生福利部中央健康保險署", "衛生局",     "健保局"};
    static const std::vector<std::string> k2 = {"中華民國藥師公會全國聯合會",
                                                "全聯會",
                                                "台灣省藥師公會",
                                                "新北市藥師公會",
                                                "高雄市藥師公會",
                                                "台北市醫師公會"};
    static const std::vector<std::string> k3 = {
        "台北醫學大學",           "國立台灣大學醫學院附設醫院",
        "台北榮民總醫院",         "台北市立聯合醫院",
        "財團法人藥害救濟基金會", "台北市議會",
        "法務部調查局",           "國稅局"};
    if (category == 1) return k1;
    if (category == 2) return k2;
    return k3;
}

const std::vector<std::string>& recipients() {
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

const std::vector<std::string>& letterSubjects() {
    static const std::vector<std::string> k = {
        "檢送本局藥事人員執業登記作業須知乙份，請查照。",
        "函轉全民健康保險藥品給付規定修正事項，請查照。",
        "訂於本月召開理監事聯席會議，敬請準時出席。",
        "檢送繼續教育課程報名表，請踴躍報名參加。",
        "有關管制藥品管理相關規定，請會員確實遵守。",
        "函送會員大會會議紀錄乙份，請查照。",
        "轉知藥品回收訊息，請會員配合下架處理。",
        "惠請協助宣導正確用藥觀念，請查照。",
        "檢送年度常年會費繳費通知，請於期限內繳納。",
        "有關藥局執業場所變更登記事宜，請查照。",
        "函請推派代表出席研商會議，請惠予協助。",
        "檢送社區藥局用藥安全宣導海報，請張貼。",
    };
    return k;
}

const std::vector<std::string>& documentKinds() {
    static const std::vector<std::string> k = {"普通", "速件", "最速件", "機密"};
    return k;
}

const std::vector<int>& documentKindWeights() {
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
