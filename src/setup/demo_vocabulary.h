#pragma once
// Word lists of the demo generator, in UTF-8: names, places, schools, businesses, agencies,
// subjects and letter texts of a pharmacists' association in Taipei. The generator encodes what
// it picks into Big5.

#include <string>
#include <vector>

namespace go::setup::demo {

struct Surname {
    std::string name;
    std::string latin;  // for e-mail addresses
    int weight;
};
const std::vector<Surname>& surnames();
const std::vector<std::string>& givenNameCharacters();

// A district with its postal code; `letter` is the identity-number letter of its county or city.
struct District {
    std::string postalCode;
    std::string city;
    std::string district;
    char letter;
    int weight;
};
const std::vector<District>& districts();
const std::vector<std::string>& roads();
// Area code of a city's telephones, "02" for Taipei.
std::string areaCodeOf(const std::string& city);

struct School {
    std::string name;    // at most 16 bytes in Big5
    std::string short_;  // the word of the graduation certificate
};
const std::vector<School>& schools();

// The fifteen standard business categories with their codes, in code order.
struct Category {
    std::string code;
    std::string name;
};
const std::vector<Category>& standardCategories();
// How often each standard category occurs among the members, in the same order.
const std::vector<int>& categoryWeights();
// Words that make a business name for a category ("仁愛" + "藥局").
const std::vector<std::string>& businessWords();
std::string businessSuffix(const std::string& category);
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

// Payers who are not members, and the texts of their receipts.
const std::vector<std::string>& otherPayers();
const std::vector<std::string>& miscIncomeNotes();

// Letters: senders by category (1 health authorities, 2 associations, 3 others), recipients,
// subjects, kinds, staff.
const std::vector<std::string>& senders(int category);
const std::vector<std::string>& recipients();
const std::vector<std::string>& letterSubjects();
const std::vector<std::string>& documentKinds();
const std::vector<int>& documentKindWeights();
const std::vector<std::string>& staff();
const std::vector<std::string>& enclosures();

}  // namespace go::setup::demo
