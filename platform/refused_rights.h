// Who may let this account at a file the system refused it for its rights: the file's owner, or
// the owner of the folder on its way that refuses this account. The messages name them, so the
// pilot knows whom to ask.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vp {

struct RefusingOwner {
    std::filesystem::path Refusing;  // the file, or a folder on its way
    bool IsFolder = false;
    std::string Owner;  // the owner's login ("daemon")
};

// For reading the file: the file itself where this account may look at it, else the deepest
// folder on its way that this account may look at but not open.
RefusingOwner WhoRefusesReading(const std::filesystem::path& file);

// For writing the file through a new file beside it (WriteFileAtomically): a folder on its way
// that this account may not open, else the folder where it may not make files (the file's own,
// or the deepest one there is where folders are missing), else the file where this account may
// not replace it (made read-only) and it is another account's. nullopt where none of them
// refuses this account.
std::optional<RefusingOwner> WhoRefusesWriting(const std::filesystem::path& file);

// Whether a file stands at the name that this account may not read for its rights (on the file
// or on a folder on its way).
bool RefusedToRead(const std::filesystem::path& file);

}  // namespace vp
