// The question asked when a store file (a catalogue, the templates) is missing or damaged:
// going on means an empty one will replace it. A damaged file is kept beside it first.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp {

// Asks once, naming the file's full path: "not found" when it is missing, "is corrupted" and
// where the damaged bytes will be kept otherwise; consequence follows (what an empty file
// loses, ending with the question). On Yes a damaged file is copied aside; when that fails the
// user is told and the answer is to end, so nothing replaces it. True: go on with an empty one.
bool AskToStartEmpty(const std::filesystem::path& file, const std::string& consequence);

// "If you continue an empty '<file>' will be created." (the first line of every consequence).
std::string EmptyFileCreatedText(const std::filesystem::path& file);

}  // namespace vp
