// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/scenery_decompress.h"

#include <algorithm>
#include <thread>

#include "platform/hidden_process.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "scenery/scan/scan_progress.h"

namespace vp {

namespace {

// Names the decompressor may have in the temp folder (case does not matter).
constexpr const char* kDecompressorNames[] = {"bglzip.exe", "bglzip"};

void Pause(std::chrono::milliseconds d) {
    if (d.count() > 0) std::this_thread::sleep_for(d);
}

void ShowFileText(const DecompressSettings& s, const std::string& text) {
    if (s.progress) s.progress->SetFileText(text);
}

// temp/name, or temp/<k>name with the first k from 0 whose name is free: neither in the folder
// nor given to a file of this scan whose copy is still missing (it may be copied again).
std::filesystem::path FreeTarget(const std::filesystem::path& temp, const std::string& name,
                                 const std::vector<std::string>& given = {}) {
    const auto taken = [&given](const std::filesystem::path& p) {
        return std::filesystem::exists(p) ||
               std::find(given.begin(), given.end(), p.string()) != given.end();
    };
    std::filesystem::path target = temp / name;
    for (long k = 0; taken(target); ++k) {
        target = temp / (std::to_string(k) + name);
    }
    return target;
}

std::filesystem::path FindDecompressor(const std::filesystem::path& temp) {
    for (const char* name : kDecompressorNames) {
        auto found = ListMatchingFiles(temp, name);
        if (!found.empty()) return found.front();
    }
    return {};
}

}  // namespace

std::filesystem::path TempFolder(const std::filesystem::path& home) {
    return home / "temp";
}

DecompressedFiles DecompressSceneryFiles(const SceneryArea& area, const DecompressSettings& s) {
    DecompressedFiles out;
    const int32_t count = area.FileCount;
    if (area.SimType != kAreaSimFs2000) {
        for (int32_t i = 1; i <= count; ++i) out.paths.push_back(area.FilePath(i));
        return out;
    }
    const auto temp = TempFolder(s.home);
    std::error_code ec;
    std::filesystem::create_directories(temp, ec);
    ShowFileText(s, "Copying Compressed Files...");
    for (int32_t i = 1; i <= count; ++i) {
        const std::string source = area.FilePath(i);
        const auto target = FreeTarget(temp, area.FileNames[static_cast<size_t>(i)], out.paths);
        bool cancelled = false;
        for (;;) {
            std::error_code copyError;
            if (std::filesystem::copy_file(NativePath(source), target, copyError)) {
                out.copies.push_back(target);
                break;
            }
            const MsgAnswer a = ShowMessage("File '" + MessagePath(NativePath(source)) +
                                                "' not found\r\nDo You want to retry ? ",
                                            MsgButtons::YesNoCancel, MsgIcon::Warning);
            if (a == MsgAnswer::Yes) continue;
            cancelled = a == MsgAnswer::Cancel;
            break;
        }
        if (cancelled) break;
        // After No the path names a copy that does not exist; the library pass asks about it,
        // naming the source, and copies it again on Retry.
        out.paths.push_back(target.string());
        out.sources.push_back(source);
    }
    Pause(s.pauseBeforeStart);
    const auto decompressor = FindDecompressor(temp);
    if (decompressor.empty()) {
        ShowMessage("Cannot find 'BGLZIP.EXE' in directory '" + MessagePath(temp) + "'",
                    MsgButtons::Ok, MsgIcon::Error);
        return out;  // the copies are read as they are
    }
    ShowFileText(s, "Decompressing Files...");
    if (s.yieldEvents) s.yieldEvents();
    const std::vector<std::string> args(std::begin(kDecompressorArguments),
                                        std::end(kDecompressorArguments));
    const auto run = RunHiddenAndWait(decompressor, args, temp, s.timeout);
    if (!run.started || !run.finished) {
        ShowMessage("Error: " + run.error, MsgButtons::Ok, MsgIcon::Warning);
        return out;
    }
    Pause(s.pauseAfterEnd);
    return out;
}

bool CopySceneryFileAgain(DecompressedFiles& files, int32_t i, const DecompressSettings& s) {
    if (i < 1 || static_cast<size_t>(i) >= files.sources.size()) return false;
    const std::filesystem::path source = NativePath(files.sources[static_cast<size_t>(i)]);
    const std::filesystem::path target = files.paths[static_cast<size_t>(i)];
    const auto temp = TempFolder(s.home);
    const auto decompressor = FindDecompressor(temp);
    std::error_code ec;
    if (decompressor.empty()) {
        // Read as it is, as the first copies were (the missing decompressor was reported).
        if (!std::filesystem::copy_file(source, target, ec)) return false;
        files.copies.push_back(target);
        return true;
    }
    // Expanded in a folder of its own: the decompressor expands every file where it runs.
    const auto alone = FreeTarget(temp, "again");
    const auto copy = alone / target.filename();
    const auto cleanUp = [&alone] {
        std::error_code removeError;
        std::filesystem::remove_all(alone, removeError);
    };
    if (!std::filesystem::create_directory(alone, ec) ||
        !std::filesystem::copy_file(source, copy, ec)) {
        cleanUp();
        return false;
    }
    const std::vector<std::string> args(std::begin(kDecompressorArguments),
                                        std::end(kDecompressorArguments));
    const auto run = RunHiddenAndWait(decompressor, args, alone, s.timeout);
    if (!run.started || !run.finished)
        ShowMessage("Error: " + run.error, MsgButtons::Ok, MsgIcon::Warning);
    std::filesystem::rename(copy, target, ec);
    cleanUp();
    if (ec) return false;
    files.copies.push_back(target);
    return true;
}

void ClearTempBgl(const SceneryArea& area, const DecompressedFiles& files) {
    if (area.SimType != kAreaSimFs2000) return;
    for (const auto& copy : files.copies) {
        std::error_code ec;
        std::filesystem::remove(copy, ec);
    }
}

}  // namespace vp
