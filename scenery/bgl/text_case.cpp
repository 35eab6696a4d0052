// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/text_case.h"

namespace vp {

namespace {

// Letters outside the two contiguous blocks: lower case and upper case.
struct CasePair {
    unsigned char lower, upper;
};
constexpr CasePair kOtherLetters[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};

}  // namespace

unsigned char UpperChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    for (const CasePair& p : kOtherLetters)
        if (c == p.lower) return p.upper;
    return c;
}

unsigned char LowerChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    for (const CasePair& p : kOtherLetters)
        if (c == p.upper) return p.lower;
    return c;
}

std::string UpperText(const std::string& text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(UpperChar(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace vp
