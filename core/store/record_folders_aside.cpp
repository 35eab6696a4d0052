// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/record_folders_aside.h"

#include <algorithm>
#include <system_error>

#include "platform/damaged_file.h"
#include "platform/message_text.h"
#include "platform/text_compare.h"

namespace vp {

namespace {

// Finds the folders that hold a catalogue's record files and renames them out of the way. Both
// searches go through FoldersBeside, which scans the parent folder with the name test it is given.
// PlanRecordFoldersAside pairs each folder found with a target name, and that list is what
// RecordFoldersAsideText describes and MoveRecordFoldersAside carries out. Planning and renaming
// are separate steps, so the text can be shown before anything moves.
bool HoldsAnything(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be opened counts as holding nothing and is left out of the results.
    return !ec && it != std::filesystem::directory_iterator();
}

// For the name "Charts", "charts.damaged-12" matches, while "Charts.damaged-" has no number and
// "Charts.damaged-1a" has a letter in it, so both are refused.
bool IsSetAsideName(const std::string& candidate, const std::string& name) {
    const std::string prefix = name + ".damaged-";
    if (candidate.size() <= prefix.size() ||
        !EqualsNoCase(std::string_view(candidate).substr(0, prefix.size()), prefix))
        return false;
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       candidate.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The folders beside `folder` whose names `matches` accepts and that hold anything, sorted.
template <typename Matches>
std::vector<std::filesystem::path> FoldersBeside(const std::filesystem::path& folder,
                                                 Matches matches) {
    const std::string name = folder.filename().string();
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path p = it->path();
        // Kept apart from ec, which is the loop's condition: one entry whose kind cannot be read
        // must not end the scan.
        std::error_code kindError;
        if (matches(p.filename().string(), name) && std::filesystem::is_directory(p, kindError) &&
            HoldsAnything(p))
            found.push_back(p);
    }
    // Directory iteration has no defined order, so sorting is what makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::vector<std::filesystem::path> RecordFoldersOf(const std::filesystem::path& folder) {
    return FoldersBeside(folder, [](const std::string& candidate, const std::string& name) {
        return EqualsNoCase(candidate, name) || IsSetAsideName(candidate, name);
    });
}

std::vector<FolderMove> PlanRecordFoldersAside(const std::filesystem::path& folder, int first) {
    const std::vector<std::filesystem::path> found =
        FoldersBeside(folder, [](const std::string& candidate, const std::string& name) {
            return EqualsNoCase(candidate, name);
        });
    std::vector<FolderMove> moves;
    for (const auto& from : found) moves.push_back({from, FreeDamagedFolderPath(from, first)});
    return moves;
}

bool MoveRecordFoldersAside(const std::vector<FolderMove>& moves, FolderMove* failed,
                            std::string* error) {
    // Renames done before a failure are not undone, so *failed also marks how far the list was
    // carried out.
    for (const FolderMove& m : moves) {
        std::error_code ec;
        // A name taken since the plan was made is never replaced.
        if (std::filesystem::exists(std::filesystem::symlink_status(m.To, ec)))
            ec = std::make_error_code(std::errc::file_exists);
        else
            std::filesystem::rename(m.From, m.To, ec);
        if (!ec) continue;
        if (failed) *failed = m;
        if (error) *error = ec.message();
        return false;
    }
    return true;
}

// newLine comes before each sentence, so the result can be appended to a message; no moves give an
// empty text.
std::string RecordFoldersAsideText(const std::vector<FolderMove>& moves, const char* newLine) {
    std::string text;
    for (const FolderMove& m : moves)
        text += std::string(newLine) + "The files in '" + MessagePath(m.From) +
                "' will be kept in '" + MessagePath(m.To) + "'.";
    return text;
}

}  // namespace vp
