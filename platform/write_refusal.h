// A disk that refuses a write, for tests: while a ScopedWriteRefusal lives, the atomic writes of
// the files it names fail at the step it names with the system error it names, as a full disk,
// a read-only file system or a folder without rights fails them. Nothing else is changed: the
// write goes through its own failure handling.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp {

// Where the atomic write is refused.
enum class WriteStep {
    Create,   // the temporary file cannot be made (a read-only file system, no rights)
    Bytes,    // half of the bytes are written, then the disk is full
    Replace,  // the temporary file cannot take the old file's place
};

struct WriteRefusal {
    int Error = 0;  // errno value, such as ENOSPC
    WriteStep Step = WriteStep::Bytes;
    std::string FileName;  // the file name refused (without its folder); empty: every file
};

class ScopedWriteRefusal {
  public:
    explicit ScopedWriteRefusal(WriteRefusal refusal);
    ~ScopedWriteRefusal();
    ScopedWriteRefusal(const ScopedWriteRefusal&) = delete;
    ScopedWriteRefusal& operator=(const ScopedWriteRefusal&) = delete;

  private:
    WriteRefusal refusal_;
};

// The errno a refusal in force gives this file at this step; 0 when the write may go on.
int RefusedWrite(const std::filesystem::path& path, WriteStep step);

}  // namespace vp
