// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <algorithm>

#include "platform/text_compare.h"
#include "platform/windows_1252.h"

namespace vp {

namespace {

// The entry of folder named like the program's name without regard to case, or the name in the
// system's encoding.
std::string MatchEntry(const std::filesystem::path& folder, const std::string& name) {
    const std::string native = NativeName(name);
    std::error_code ec;
    // An exact match wins at once, which spares reading the folder and keeps a name differing only
    // in case from being chosen over it.
    if (std::filesystem::exists(folder / native, ec)) return native;
    std::vector<std::string> candidates;
    // An empty folder is the start of a relative path and is read as the current directory. A
    // folder that cannot be read sets ec, so the loop does not run.
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path entry = it->path().filename();
        // Compared in both encodings, since the entry may not convert to the program's code page.
        if (EqualsNoCase(ProgramName(entry), name) || EqualsNoCase(entry.string(), name))
            candidates.push_back(entry.string());
    }
    // Nothing found still gives a usable name, so a path to a file not yet created can be built.
    if (candidates.empty()) return native;
    // Directory order is unspecified; taking the smallest name makes the choice repeatable: of
    // "PLAN.TXT" and "Plan.txt" it is "PLAN.TXT".
    return *std::min_element(candidates.begin(), candidates.end());
}

}  // namespace

std::filesystem::path NativePath(std::string_view programPath) {
    std::vector<std::string> parts;
    std::string current;
    bool absolute = !programPath.empty() && IsPathSeparator(programPath.front());
    for (char c : programPath) {
        if (IsPathSeparator(c)) {
            // Empty parts are dropped, so doubled and trailing separators have no effect.
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));

    std::filesystem::path result = absolute ? std::filesystem::path("/") : std::filesystem::path();
    for (const auto& part : parts) {
        if (part == "." || part == "..") {
            result /= part;
        } else {
            // Each part is looked up in the folder resolved so far, so the parts must go from left
            // to right.
            result /= MatchEntry(result, part);
        }
    }
    return result;
}

std::string NativeName(std::string_view programName) {
    // Plain ASCII is valid UTF-8 and passes unchanged; only bytes that are not UTF-8 are taken as
    // Windows-1252.
    if (IsUtf8(programName)) return std::string(programName);
    return Cp1252ToUtf8(programName);
}

std::string ProgramName(const std::filesystem::path& nativeName) {
    const std::string name = nativeName.string();
    // A name the code page cannot hold stays in its system form, so no letters are lost.
    return Utf8ToCp1252(name).value_or(name);
}

std::string JoinProgramPath(std::string_view folder, std::string_view name) {
    while (!folder.empty() && IsPathSeparator(folder.back())) folder.remove_suffix(1);
    while (!name.empty() && IsPathSeparator(name.front())) name.remove_prefix(1);
    return std::string(folder) + "\\" + std::string(name);
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one backtrack point for the last '*'.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || EqualsNoCase(name.substr(n, 1), pattern.substr(p, 1)))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The '*' first stands for nothing; its place is remembered so that it can take more
            // later.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last '*' takes one more character and matching resumes after it.
            // For "aab" against "*ab", the second 'a' fails against 'b', so the '*' takes the
            // first 'a' and "ab" then matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so the pattern must be too, apart from trailing '*'; an empty name
    // matches "*" but not "?".
    return p == pattern.size();
}

std::vector<std::filesystem::path> ListMatchingFiles(const std::filesystem::path& folder,
                                                     std::string_view pattern) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // An error from this test only skips the entry: increment sets ec anew before the loop
        // checks it.
        if (!it->is_regular_file(ec)) continue;
        if (MatchesFilePattern(ProgramName(it->path().filename()), pattern))
            out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace vp
