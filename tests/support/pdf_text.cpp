/*
 * Runs pdftotext through the shell and picks its output apart: pages at form feeds, words by a
 * regular expression over the HTML with boxes. A command that fails gives an empty list.
 */
#include "tests/support/pdf_text.h"

#include <cstdlib>
#include <regex>

#include "tests/support/run_command.h"

namespace go::testing_support {
namespace {

// A point is 1/72 inch, so 72 points come to 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// The entities pdftotext -bbox writes into its HTML.
std::string unescaped(std::string s) {
    // The ampersand comes last: done first, "&amp;lt;" would become "&lt;" and then wrongly "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities) {
        // Searching on from one past the replacement keeps a new "&" from being read again:
        // "&amp;amp;" gives "&amp;".
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::char_traits<char>::length(from), to);
    }
    return s;
}

}  // namespace

std::vector<std::string> pdfPageTexts(const std::string& pdf) {
    const CommandResult r = runCommand("pdftotext -raw " + quoted(pdf) + " - 2>/dev/null");
    std::vector<std::string> pages;
    if (r.exitCode != 0) return pages;
    size_t from = 0;
    // A form feed ends a page, so an empty page still gives an empty string and keeps later pages
    // at their index.
    for (size_t at = r.output.find('\f'); at != std::string::npos; at = r.output.find('\f', from)) {
        pages.push_back(r.output.substr(from, at - from));
        from = at + 1;
    }
    return pages;
}

std::vector<PdfWord> pdfWords(const std::string& pdf) {
    const CommandResult r = runCommand("pdftotext -bbox " + quoted(pdf) + " - 2>/dev/null");
    std::vector<PdfWord> words;
    if (r.exitCode != 0) return words;
    // One pattern finds both page starts and words, so they come in document order and a word
    // belongs to the last page start before it.
    static const std::regex kTag(
        R"re(<page\b|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), kTag);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Group 1 takes part only in the word alternative; unmatched, it means a page start.
        if (!m[1].matched) {
            ++page;
            continue;
        }
        words.push_back({page, std::atof(m[1].str().c_str()) * kMmPerPoint,
                         std::atof(m[2].str().c_str()) * kMmPerPoint,
                         std::atof(m[3].str().c_str()) * kMmPerPoint,
                         std::atof(m[4].str().c_str()) * kMmPerPoint, unescaped(m[5].str())});
    }
    return words;
}

bool hasRadicalCodePoint(const std::string& utf8) {
    // U+2E80 .. U+2FFF are E2 BA 80 .. E2 BF BF in UTF-8.
    for (size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
        // The third byte needs no test, as the whole range of second bytes counts: U+2F00 is E2 BC
        // 80.
        if (b0 == 0xE2 && b1 >= 0xBA && b1 <= 0xBF) return true;
    }
    return false;
}

}  // namespace go::testing_support
