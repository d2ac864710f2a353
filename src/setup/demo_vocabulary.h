#pragma once
// Word lists of the demo generator, in UTF-8: names, places, schools, businesses, agencies,
// subjects and letter texts of an association in Taipei whose members are pharmacists or
// Chinese-medicine physicians. The generator encodes what it picks into Big5.

#include <string>
#include <vector>

#include "data/roc_date.h"

namespace go::setup::demo {

// What the members practise: schools, certificates and practices differ.
enum class Profession { Pharmacy, ChineseMedicine };

struct Surname {
    std::string name;
    std::string latin;  // for e-mail addresses
    int weight;
};
const std::vector<Surname>& surnames();
// Characters of given names that are usual for women, or for men.
const std::vector<std::string>& givenNameCharacters(bool female);

// A district with its postal code; `letter` is the identity-number letter of its county or city.
// A district of a county that became a city kept its postal code but had other names before
// that day (新北市板橋區 was 台北縣板橋市).
struct District {
    std::string postalCode;
    std::string city;
    std::string district;  // empty where addresses name no district (嘉義市)
    char letter;
    int weight;
    std::string oldCity;  // empty when the names never changed
    std::string oldDistrict;
    data::CalendarDate renamed{};  // the first day of the present names
};
const std::vector<District>& districts();
// The district of a city that addresses write without a district, and the road of 嘉義市 whose
// address text tries whole-character matching (市垂 holds the bytes of 垂 across a boundary).
const District& chiayiCity();
inline constexpr const char* kChiayiRoad = "垂楊路";
// The roads of a city.
const std::vector<std::string>& roadsOf(const std::string& city);
// Area code of a city's telephones, "02" for Taipei.
std::string areaCodeOf(const std::string& city);

// A school under one of its names, with the Gregorian years of the graduates who got their
// certificate under that name. Some names are typed forms an earlier register kept (臺北醫學院,
// 台北大學), which the clean-up tools put right.
struct School {
    std::string name;    // at most 16 bytes in Big5
    std::string short_;  // the word of the graduation certificate
    int from;
    int to;  // 0: still today
    int weight;
    bool existedIn(int year) const { return year >= from && (to == 0 || year <= to); }
};
const std::vector<School>& schools(Profession profession);
// Routes to the qualification of a Chinese-medicine physician.
const std::vector<std::string>& qualificationRoutes();

// The fifteen standard business categories with their codes, in code order.
struct Category {
    std::string code;
    std::string name;
};
const std::vector<Category>& standardCategories();
// How often each standard category occurs among the members, in the same order.
const std::vector<int>& categoryWeights(Profession profession);
// Words that make a business name for a category ("仁愛" + "藥局").
const std::vector<std::string>& businessWords();
std::string businessSuffix(const std::string& category, Profession profession);
const std::vector<std::string>& publicHospitals();

const std::vector<std::string>& offices();
const std::vector<std::string>& withdrawalReasons();
const std::vector<std::string>& remarks();
const std::vector<std::string>& emailDomains();

// Accounting subjects with a typical payment and the summaries written under them.
struct Subject {
    std::string name;
    int weight;     // share of the year's payments
    int lowAmount;  // a payment's range in dollars
    int highAmount;
    std::vector<std::string> details;
};
const std::vector<Subject>& subjects();
// The subjects paid every month at a fixed amount: rent and the staff's salaries.
inline constexpr const char* kRentSubject = "房租";
inline constexpr const char* kStaffSubject = "人事費";
// The subjects under which an association of kind 04 passes its members' premiums on.
inline constexpr const char* kLabourInsuranceSubject = "代繳勞保費";
inline constexpr const char* kHealthInsuranceSubject = "代繳健保費";

// Payers who are not members, and the texts of their receipts.
const std::vector<std::string>& otherPayers();
const std::vector<std::string>& miscIncomeNotes();

// Letters. Who writes a letter decides how its subject begins: an authority writes 函, an
// association 檢送.
enum class Writer { Authority, Association, Other };
struct Sender {
    std::string name;
    Writer writer;
};
// The senders of an incoming category (1 higher health authority, 2 higher association, 3 others)
// for an association of that kind; `peers` names its sister associations ("藥師公會" of other
// cities), `sixthOption` is the name the register's sixth sender button fills in.
std::vector<Sender> senders(int category, const std::string& kind, const std::string& umbrella,
                            const std::string& peers, const std::string& sixthOption);
const std::vector<std::string>& letterSubjects(Writer writer);
// An agency's name as it was on a day (ROC date text): the ministries of health and of labour
// took their present names in 2013 and 2014, and their bureaux with them.
std::string agencyNameOn(const std::string& name, const std::string& rocDate);
// Subjects of the association's own letters.
const std::vector<std::string>& outgoingSubjects();
const std::vector<std::string>& recipients();
const std::vector<std::string>& documentKinds();
const std::vector<int>& documentKindWeights();
const std::vector<std::string>& staff();
const std::vector<std::string>& enclosures();

}  // namespace go::setup::demo
