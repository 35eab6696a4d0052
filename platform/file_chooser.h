// The system's open-file dialog as one service, so windows never call the dialog themselves
// and tests script the chosen paths.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace vp {

struct FileChoice {
    std::string Title;
    std::string FileName;          // proposed in the name box
    std::string Filter;            // "Text (*.ext)|*.ext"
    std::string DefaultExtension;  // given to a typed name without one: "pdf", ".pdf" or "*.pdf"
    std::filesystem::path InitialFolder;
    bool MustExist = false;  // choosing a file to read
};

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // The chosen path; empty when the user cancelled.
    virtual std::filesystem::path Choose(const FileChoice& choice) = 0;
};

// The extension alone, as a dialog appends it ("*.fpk" and ".fpk" give "fpk").
std::string BareExtension(const std::string& extension);

// The chooser in use. Until one is installed, a ScriptedFileChooser with nothing queued
// (every dialog cancelled) is used.
FileChooser& FileChoosers();
// Installs a chooser (not owned); nullptr goes back to the default.
void SetFileChooser(FileChooser* chooser);

// Answers from a queue of paths (empty queue: cancelled) and records every dialog.
class ScriptedFileChooser : public FileChooser {
  public:
    std::filesystem::path Choose(const FileChoice& choice) override;
    void QueuePath(const std::filesystem::path& p) { answers_.push_back(p); }
    const std::vector<FileChoice>& shown() const { return shown_; }

  private:
    std::deque<std::filesystem::path> answers_;
    std::vector<FileChoice> shown_;
};

class ScopedScriptedFileChooser : public ScriptedFileChooser {
  public:
    ScopedScriptedFileChooser() { SetFileChooser(this); }
    ~ScopedScriptedFileChooser() override { SetFileChooser(nullptr); }
};

}  // namespace vp
