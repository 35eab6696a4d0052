// The question asked when a store file (a catalogue, the templates) is missing or damaged:
// going on means an empty one will replace it. A damaged file is kept beside it first, and the
// folder of the numbered files a catalogue listed is set aside, so new records never write over
// them. A file this account may not read is neither: it is only said so, and the start ends.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "platform/whole_file.h"

namespace vp {

// readError: why the file could not be read (none where it was read and its bytes are damaged).
// Where this account was refused it for its rights, says so (NotReadableText) and that the
// program ends, and answers to end: nothing is asked, kept aside or replaced.
// Otherwise asks once, naming the file's full path: "not found" when it is missing, "is corrupted"
// and where the damaged bytes will be kept otherwise; then, for a catalogue with a recordsFolder
// (its numbered files), where those files will be kept; consequence follows (what an empty
// file loses, ending with the question). On Yes a damaged file is copied aside and the records
// folder renamed to "<folder>.damaged-<n>" (n of the kept copy, or the next free one); when
// either fails the user is told and the answer is to end, so nothing replaces them. True: go on
// with an empty one.
bool AskToStartEmpty(const std::filesystem::path& file, const FileError& readError,
                     const std::string& consequence,
                     const std::filesystem::path& recordsFolder = {});

// "If you continue an empty '<file>' will be created." (the first line of every consequence).
std::string EmptyFileCreatedText(const std::filesystem::path& file);

}  // namespace vp
