// SPDX-License-Identifier: MIT
// chengyu-checkdb: verifies the idiom database format.
//
// Usage: chengyu-checkdb PATH
//
// Reads the whole file as bytes and checks, line by line:
//  - the file: no NUL, no byte below 0x20 other than CR and LF, no BOM, every line ends in CR LF
//    (the last one too), no CR or LF outside these pairs, no empty line;
//  - each line: exactly 13 fields separated by "*"; every field well-formed GBK (a lead byte
//    0x81..0xFE followed by a trail byte 0x40..0xFE other than 0x7F, or an ASCII byte); an empty
//    field is one space; no other value begins or ends with a space or is made of spaces;
//  - name: two-byte characters only, 3 to 15 of them;
//  - pinyin: syllables separated by two spaces, one per character of the name (the full-width
//    punctuation of a long saying, "，" or "、", is attached to the syllable before it), each made of
//    ASCII letters and GBK pinyin letters (A8 A1 .. A8 C0);
//  - initials: a to z, 3 letters for a three-character name, 4 otherwise, equal to the first
//    letters of the syllables (the first three and the last for longer sayings);
//  - english: printable ASCII only;
//  - order: the lines of one first character stand together; a name occurs twice only in
//    adjacent lines that differ in pinyin or explanation.
// It prints the statistics of the database (records, line lengths, longest values, blank fields) and exits 1
// listing the first 50 violations when any rule fails, 2 when the file cannot be read, 0 otherwise.
#include <array>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kFields = 13;
constexpr std::size_t kMaxListed = 50;
constexpr std::array<const char*, kFields> kFieldNames = {
    "name",     "pinyin",   "explanation", "source", "example", "initials", "synonyms",
    "antonyms", "xiehouyu", "riddle",      "usage",  "english", "story"};
enum Field : std::size_t { kName = 0, kPinyin = 1, kExplanation = 2, kInitials = 5, kEnglish = 11 };

struct Report {
    std::vector<std::string> violations;
    std::size_t total = 0;
    void add(std::size_t line, const std::string& what) {
        ++total;
        if (violations.size() < kMaxListed) {
            violations.push_back("line " + std::to_string(line) + ": " + what);
        }
    }
};

bool isLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
bool isTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// User-defined areas of GBK: AAA1-AFFE, F8A1-FEFE, A140-A7A0.
bool isUserDefined(unsigned char lead, unsigned char trail) {
    if (lead >= 0xAA && lead <= 0xAF && trail >= 0xA1)
        return true;
    if (lead >= 0xF8 && trail >= 0xA1)
        return true;
    if (lead >= 0xA1 && lead <= 0xA7 && trail <= 0xA0)
        return true;
    return false;
}

// Splits well-formed GBK into characters; returns false on a broken sequence.
bool gbkChars(std::string_view s, std::vector<std::string_view>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(s.substr(i, 1));
            ++i;
        } else if (isLead(b) && i + 1 < s.size() && isTrail(static_cast<unsigned char>(s[i + 1]))) {
            out.push_back(s.substr(i, 2));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

// Full-width punctuation in a name ("，", "、"): rows A1 and A3 of GBK.
bool isPunctuation(std::string_view ch) {
    if (ch.size() != 2)
        return false;
    const auto lead = static_cast<unsigned char>(ch[0]);
    return lead == 0xA1 || lead == 0xA3;
}

// The base letter of a GBK pinyin letter (A8 A1 .. A8 C0), or 0.
char pinyinBase(std::string_view ch) {
    if (ch.size() != 2 || static_cast<unsigned char>(ch[0]) != 0xA8)
        return 0;
    const auto t = static_cast<unsigned char>(ch[1]);
    static constexpr std::string_view kBases = "aaaaeeeeiiiioooouuuuvvvvveamnnng";
    if (t < 0xA1 || t > 0xC0)
        return 0;
    return kBases[t - 0xA1];
}

std::vector<std::string_view> split(std::string_view s, std::string_view delim) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t k = s.find(delim, start);
        if (k == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, k - start));
        start = k + delim.size();
    }
}

void checkPinyinAndInitials(std::size_t lineNo, const std::vector<std::string_view>& nameChars,
                            std::string_view pinyin, std::string_view initials, Report& report) {
    std::size_t syllablesWanted = 0;
    for (auto ch : nameChars) {
        if (!isPunctuation(ch))
            ++syllablesWanted;
    }
    const auto tokens = split(pinyin, "  ");
    if (tokens.size() != syllablesWanted) {
        report.add(lineNo, "pinyin has " + std::to_string(tokens.size()) + " syllables for " +
                               std::to_string(syllablesWanted) + " characters");
        return;
    }
    std::string firstLetters;
    std::vector<std::string_view> chars;
    for (auto token : tokens) {
        if (token.empty() || !gbkChars(token, chars)) {
            report.add(lineNo, "pinyin has an empty or broken syllable");
            return;
        }
        bool inPunctuation = false;
        char first = 0;
        for (auto ch : chars) {
            char letter = 0;
            if (ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z')
                letter = ch[0];
            else
                letter = pinyinBase(ch);
            if (letter != 0 && !inPunctuation) {
                if (first == 0)
                    first = letter;
            } else if (isPunctuation(ch) && first != 0) {
                inPunctuation = true;
            } else {
                report.add(lineNo, "pinyin syllable holds a character that is no pinyin letter");
                return;
            }
        }
        firstLetters += first;
    }
    const std::size_t want = nameChars.size() == 3 ? 3 : 4;
    if (initials.size() != want) {
        report.add(lineNo, "initials should have " + std::to_string(want) + " letters");
        return;
    }
    for (char c : initials) {
        if (c < 'a' || c > 'z') {
            report.add(lineNo, "initials hold a byte outside a..z");
            return;
        }
    }
    std::string expected = firstLetters;
    if (expected.size() > 4)
        expected = expected.substr(0, 3) + expected.back();
    if (expected.size() == want && expected != initials) {
        report.add(lineNo,
                   "initials " + std::string(initials) + " do not match the pinyin (" + expected + ")");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: chengyu-checkdb PATH\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "chengyu-checkdb: cannot read " << argv[1] << "\n";
        return 2;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Report report;

    if (data.size() >= 3 && data.compare(0, 3, "\xEF\xBB\xBF") == 0)
        report.add(1, "byte-order mark");
    if (data.empty())
        report.add(1, "empty file");
    if (!data.empty() && (data.size() < 2 || data.compare(data.size() - 2, 2, "\r\n") != 0)) {
        report.add(1, "the last line does not end with CR LF");
    }

    std::array<std::size_t, kFields> longest{};
    std::array<std::size_t, kFields> longestLine{};
    std::array<std::size_t, kFields> singleSpace{};
    std::size_t records = 0, shortestLine = 0, longestLineBytes = 0, shortestAt = 0, longestAt = 0;
    std::size_t userCodes = 0, userLines = 0;
    std::set<std::string> groupsSeen;
    std::string currentGroup;
    std::string prevName, prevPinyin, prevExplanation;
    std::map<std::string, std::size_t> seenAt;

    std::size_t pos = 0, lineNo = 0;
    std::vector<std::string_view> chars;
    while (pos < data.size()) {
        ++lineNo;
        std::size_t end = data.find('\n', pos);
        if (end == std::string::npos)
            end = data.size();
        std::string_view line(data.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        } else if (end < data.size()) {
            report.add(lineNo, "LF without CR");
        }
        if (line.empty()) {
            report.add(lineNo, "empty line");
            continue;
        }
        ++records;
        if (shortestLine == 0 || line.size() < shortestLine)
            shortestLine = line.size(), shortestAt = lineNo;
        if (line.size() > longestLineBytes)
            longestLineBytes = line.size(), longestAt = lineNo;

        bool bytesOk = true;
        for (char c : line) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b == 0x7F) {
                report.add(lineNo, b == 0 ? "NUL byte" : b == '\r' ? "CR inside the line" : "control byte");
                bytesOk = false;
                break;
            }
        }
        if (!bytesOk)
            continue;
        if (!gbkChars(line, chars)) {
            report.add(lineNo, "broken GBK sequence");
            continue;
        }
        std::size_t lineUser = 0;
        for (auto ch : chars) {
            if (ch.size() == 2 &&
                isUserDefined(static_cast<unsigned char>(ch[0]), static_cast<unsigned char>(ch[1]))) {
                ++lineUser;
            }
        }
        userCodes += lineUser;
        if (lineUser > 0)
            ++userLines;

        // Fields: split only where a character begins (a trail byte may equal "*" only in broken GBK).
        std::vector<std::string_view> fields;
        {
            std::size_t start = 0, off = 0;
            for (auto ch : chars) {
                if (ch.size() == 1 && ch[0] == '*') {
                    fields.push_back(line.substr(start, off - start));
                    start = off + 1;
                }
                off += ch.size();
            }
            fields.push_back(line.substr(start));
        }
        if (fields.size() != kFields) {
            report.add(lineNo, std::to_string(fields.size()) + " fields instead of 13");
            continue;
        }
        bool fieldsOk = true;
        for (std::size_t k = 0; k < kFields; ++k) {
            const auto f = fields[k];
            if (f.size() > longest[k])
                longest[k] = f.size(), longestLine[k] = lineNo;
            if (f == " ") {
                ++singleSpace[k];
                continue;
            }
            if (f.empty()) {
                report.add(lineNo, std::string(kFieldNames[k]) + " is empty (should be one space)");
                fieldsOk = false;
            } else if (f.front() == ' ' || f.back() == ' ') {
                report.add(lineNo, std::string(kFieldNames[k]) + " begins or ends with a space");
                fieldsOk = false;
            }
        }
        const auto name = fields[kName];
        const auto pinyin = fields[kPinyin];
        const auto initials = fields[kInitials];
        for (auto k : {kName, kPinyin, kExplanation, kInitials}) {
            if (fields[k] == " ") {
                report.add(lineNo, std::string(kFieldNames[k]) + " has no content");
                fieldsOk = false;
            }
        }
        for (char c : fields[kEnglish]) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b > 0x7E) {
                report.add(lineNo, "english holds a byte outside printable ASCII");
                fieldsOk = false;
                break;
            }
        }
        if (!fieldsOk)
            continue;

        std::vector<std::string_view> nameChars;
        gbkChars(name, nameChars);
        bool nameOk = nameChars.size() >= 3 && nameChars.size() <= 15;
        for (auto ch : nameChars)
            nameOk = nameOk && ch.size() == 2;
        if (!nameOk) {
            report.add(lineNo, "name is not 3 to 15 two-byte characters");
            continue;
        }
        checkPinyinAndInitials(lineNo, nameChars, pinyin, initials, report);

        // Grouping by first character, and duplicate names.
        const std::string group(nameChars.front());
        if (group != currentGroup) {
            if (groupsSeen.count(group) != 0) {
                report.add(lineNo, "first character group appears a second time");
            }
            groupsSeen.insert(group);
            currentGroup = group;
        }
        const std::string nameStr(name);
        if (auto it = seenAt.find(nameStr); it != seenAt.end()) {
            if (prevName != nameStr) {
                report.add(lineNo, "name also at line " + std::to_string(it->second) + ", not adjacent");
            } else if (prevPinyin == pinyin && prevExplanation == fields[kExplanation]) {
                report.add(lineNo, "same name, pinyin and explanation as the line before");
            }
        }
        seenAt[nameStr] = lineNo;
        prevName = nameStr;
        prevPinyin = std::string(pinyin);
        prevExplanation = std::string(fields[kExplanation]);
    }

    std::printf("database: %s\n", argv[1]);
    std::printf("size: %zu bytes\n", data.size());
    std::printf("records: %zu\n", records);
    std::printf("first-character groups: %zu\n", groupsSeen.size());
    std::printf("line length without CR LF: shortest %zu (line %zu), longest %zu (line %zu)\n", shortestLine,
                shortestAt, longestLineBytes, longestAt);
    std::printf("user-defined GBK codes: %zu in %zu lines\n", userCodes, userLines);
    std::printf("%-12s %14s %12s %14s\n", "field", "longest bytes", "at line", "single spaces");
    for (std::size_t k = 0; k < kFields; ++k) {
        std::printf("%-12s %14zu %12zu %14zu\n", kFieldNames[k], longest[k], longestLine[k], singleSpace[k]);
    }
    if (report.total == 0) {
        std::printf("all format rules hold\n");
        return 0;
    }
    std::printf("%zu violations", report.total);
    if (report.total > report.violations.size()) {
        std::printf(" (first %zu listed)", report.violations.size());
    }
    std::printf(":\n");
    for (const auto& v : report.violations)
        std::printf("  %s\n", v.c_str());
    return 1;
}
