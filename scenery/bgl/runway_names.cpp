// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/runway_names.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/geo/geodesy.h"
#include "scenery/bgl/radio_sections.h"
#include "scenery/bgl/text_case.h"

namespace vp {

namespace {

// Builds runway designators from numbers and takes airport names, ICAO codes and runway sides out
// of free text. The side codes link the two halves: the text search yields a code, the caller adds
// it to the number from the heading, and the designator builder takes it off again as a pair of
// letters. Searches run on an upper-case copy while names are cut from the original text, so
// positions must agree in both. Names get their mixed case last, because the ICAO test needs the
// original capitals.
struct SideSuffix {
    int32_t code;
    const char* end0;
    const char* end1;
};
// Highest code first: a number carries at most one.
constexpr SideSuffix kSideSuffixes[] = {
    {kRunwaySideCentre, "C", "C"},
    {kRunwaySideRight, "R", "L"},
    {kRunwaySideLeft, "L", "R"},
};

// Where the runway part of a record's text begins, in the order they are looked for.
constexpr const char* kRunwayMarks[] = {"- RW", " RWY ", " RUNWAY "};

// Pads to two places, so 7 gives "07".
std::string TwoDigits(int32_t n) {
    // Every runway of a scan comes here: the common case without a formatter.
    if (n >= 0 && n <= 99)
        return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(n));
    return buf;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSideLetter(char c) {
    return c == 'L' || c == 'R' || c == 'C';
}

// Characters dropped from the end of a name: blanks, digits, '-' and '/'.
bool IsNameTail(char c) {
    return c == ' ' || IsDigit(c) || c == '-' || c == '/';
}

// Characters of the designator part after a leading "RW" or "RWY".
bool IsDesignatorFiller(char c) {
    return c == ' ' || IsDigit(c) || c == '-' || c == '/';
}

// True when upper-casing changes nothing, so digits and punctuation pass as well as capitals.
bool UpperCaseStable(const std::string& s) {
    return UpperText(s) == s;
}

}  // namespace

void SetRunwayDesignators(RunwayRecord& runway, int32_t number) {
    const char* end0 = "";
    const char* end1 = "";
    for (const SideSuffix& s : kSideSuffixes) {
        // Testing the highest code first matters: 137 is also above 64 and would otherwise become
        // a left runway with 73 left over. Here it matches 128 and leaves 9.
        if (number >= s.code) {
            end0 = s.end0;
            end1 = s.end1;
            number -= s.code;
            break;
        }
    }
    // The second remainder brings negative numbers into 0..35, since % keeps the sign in C++: -1
    // gives 35.
    const int32_t n36 = ((number % 36) + 36) % 36;
    std::string d0, d1;
    // North is written 36, and 0 is its remainder; the general branch would write "00" for it,
    // here and as the opposite end of 18.
    if (n36 == 0) {
        d0 = "36";
        d1 = "18";
    } else if (n36 % 18 == 0) {
        d0 = "18";
        d1 = "36";
    } else {
        d0 = TwoDigits(n36);
        // The opposite end is 18 tens of degrees further: 25 gives 43, which wraps to 07.
        d1 = TwoDigits((n36 + 18) % 36);
    }
    runway.Designator = {d0 + end0, d1 + end1};
}

int32_t RunwayNumberFromHeading(float trueHeading) {
    // Rounding comes before the division, which cuts off: 244.6 becomes 249.6, then 250, then 25.
    // A result of 0 is turned into 36 by SetRunwayDesignators.
    return static_cast<int32_t>(std::nearbyint(Normalize360(trueHeading + 5))) / 10;
}

bool IsNameSeparator(char c) {
    // The cast keeps bytes above 127 from turning negative where char is signed; accented letters
    // would otherwise split a word.
    return static_cast<unsigned char>(c) < 65;
}

std::string FixNameCase(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool afterSeparator = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // AB must be a whole word: "HALMSTAD AB" keeps it, while "ABBEY" goes the normal way and
        // becomes "Abbey".
        const bool closingAB = afterSeparator && c == 'A' && i + 1 < text.size() &&
                               text[i + 1] == 'B' &&
                               (i + 2 == text.size() || IsNameSeparator(text[i + 2]));
        if (closingAB) {
            out += "AB";
            ++i;
            afterSeparator = false;
            continue;
        }
        // The first letter after a separator is copied as it stands and is not raised, so a text
        // in lower case stays in lower case.
        if (!afterSeparator && UpperChar(c) == c)
            out += static_cast<char>(LowerChar(c));
        else
            out += static_cast<char>(c);
        afterSeparator = IsNameSeparator(static_cast<char>(c));
    }
    return out;
}

RunwayListName ParseRunwayListName(const std::string& text) {
    const std::string upper = UpperText(text);
    size_t found = std::string::npos;
    // The order of the marks decides, not their place in the text. The dash form comes first so
    // that the dash is cut off with the runway part.
    for (const char* mark : kRunwayMarks) {
        found = upper.find(mark);
        if (found != std::string::npos) break;
    }
    // 1-based position as the rule counts it; 0 when no mark was found.
    const size_t p = found == std::string::npos ? 0 : found + 1;
    RunwayListName r;
    std::string name;
    if (p >= 2) {
        // "LONDON EGLL - RWY 27" has its mark at p = 13, which leaves "LONDON EGLL". The fifth
        // character from the end is a blank and the last four are capitals, so they become the
        // ICAO code and "LONDON" remains.
        name = TrimBlanks(text.substr(0, p - 1));
        if (name.size() >= 5 && name[name.size() - 5] == ' ' &&
            UpperCaseStable(name.substr(name.size() - 4))) {
            r.Icao = name.substr(name.size() - 4);
            name = TrimBlanks(name.substr(0, name.size() - 5));
        }
        while (name.size() > 3 && IsNameTail(name.back())) name.pop_back();
    } else if (upper.rfind("RW", 0) != 0) {
        name = TrimBlanks(text);
    } else {
        size_t i = (upper.size() >= 3 && upper[2] == 'Y') ? 3 : 2;
        // A side letter belongs to the designator only right after its number: "RWY 27
        // LONDON" keeps the L of London.
        while (i < upper.size() && (IsDesignatorFiller(upper[i]) ||
                                    (IsSideLetter(upper[i]) && i > 0 && IsDigit(upper[i - 1]))))
            ++i;
        // i + 1 is the 1-based position reached.
        const bool nothingLeft =
            static_cast<int64_t>(i + 1) > static_cast<int64_t>(text.size()) - 3;
        // With three characters or fewer left there is no usable name and the whole text is kept:
        // "RWY 27L" stays whole, while "RWY 27 LONDON" gives "LONDON".
        name = nothingLeft ? text : text.substr(i);
    }
    r.Name = FixNameCase(name);
    return r;
}

std::optional<int32_t> NamedRunwaySide(const std::string& text) {
    const std::string u = UpperText(text);
    // Tries each R in turn, because a match may lie inside another word: the "RW" in "FAIRWAY RWY
    // 09" has no number after it, so the search goes on to "RWY". The longer spellings are tested
    // first, or the Y would hide the number.
    for (size_t at = u.find('R'); at != std::string::npos; at = u.find('R', at + 1)) {
        size_t i = at;
        if (u.compare(at, 6, "RUNWAY") == 0)
            i += 6;
        else if (u.compare(at, 3, "RWY") == 0)
            i += 3;
        else if (u.compare(at, 2, "RW") == 0)
            i += 2;
        else
            continue;
        while (i < u.size() && u[i] == ' ') ++i;
        const size_t digits = i;
        while (i < u.size() && IsDigit(u[i])) ++i;
        // A runway number has one or two digits; with none or more, the search moves on.
        if (i == digits || i - digits > 2) continue;
        // A number without a side letter settles the answer as 0, which callers can tell from no
        // runway at all.
        if (i >= u.size() || !IsSideLetter(u[i])) return 0;
        // A letter that starts a word is not a side: "RWY 27LONDON" gives 0.
        if (i + 1 < u.size() && std::isalpha(static_cast<unsigned char>(u[i + 1]))) return 0;
        switch (u[i]) {
            case 'L':
                return kRunwaySideLeft;
            case 'R':
                return kRunwaySideRight;
            default:
                return kRunwaySideCentre;
        }
    }
    return std::nullopt;
}

int32_t RunwaySideCodeInText(const std::string& text) {
    return NamedRunwaySide(text).value_or(0);
}

}  // namespace vp
