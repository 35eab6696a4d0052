// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/damaged_file.h"

#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/whole_file.h"

namespace vp {

namespace {

// Copies of a damaged file are numbered from 1, and the name is picked by probing the disk, so no
// counter is stored. DamagedCopyNumber makes the choice, DamagedCopyPath turns it into a path, and
// KeepDamagedFile copies there unless that path already exists. Folders use the same numbering
// without the comparison of bytes.
std::filesystem::path NumberedCopy(const std::filesystem::path& file, int n) {
    std::filesystem::path copy = file;
    copy += ".damaged-" + std::to_string(n);
    return copy;
}

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::vector<uint8_t> x, y;
    return ReadWholeFile(a, x) && ReadWholeFile(b, y) && x == y;
}

// Anything at the name, a dangling link included, keeps the name from being used.
bool Taken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

int DamagedCopyNumber(const std::filesystem::path& file) {
    int n = 1;
    while (Taken(NumberedCopy(file, n))) ++n;
    // The loop stops at the first free number, so n - 1 is the copy before the gap: with 1 and 2
    // taken, n is 3 and copy 2 is compared.
    if (n > 1 && SameBytes(file, NumberedCopy(file, n - 1))) return n - 1;
    return n;
}

std::filesystem::path DamagedCopyPath(const std::filesystem::path& file) {
    return NumberedCopy(file, DamagedCopyNumber(file));
}

bool KeepDamagedFile(const std::filesystem::path& file, std::filesystem::path& kept,
                     std::string* error) {
    kept = DamagedCopyPath(file);
    std::error_code ec;
    if (std::filesystem::exists(kept, ec)) return true;  // the same bytes are kept already
    // With no overwrite option, a copy that appears at this name meanwhile makes the call fail and
    // is not replaced.
    if (std::filesystem::copy_file(file, kept, std::filesystem::copy_options::none, ec)) {
        return true;
    }
    if (error) *error = ec.message();
    return false;
}

std::filesystem::path FreeDamagedFolderPath(const std::filesystem::path& folder, int first) {
    int n = first < 1 ? 1 : first;
    while (Taken(NumberedCopy(folder, n))) ++n;
    return NumberedCopy(folder, n);
}

}  // namespace vp
