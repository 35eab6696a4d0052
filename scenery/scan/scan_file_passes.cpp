// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/scan_file_passes.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "scenery/bgl/scenery_file_reader.h"
#include "scenery/scan/file_readers.h"
#include "scenery/scan/file_sections.h"

namespace vp {

namespace {

const SceneryCodeHandlers& HandlersOf(const ScanContext& c) {
    return c.handlers ? *c.handlers : DefaultSceneryCodeHandlers();
}

// The files' paths on this system. The files of an area share a few folders: each folder is
// looked up and listed once, and a name listed there as written needs no further lookup (as
// NativePath would find it) nor a look at the file.
class NativePaths {
  public:
    // The path, and whether a file other than a folder is there.
    ScanFile Of(const std::string& programPath) {
        const size_t cut = programPath.find_last_of("\\/");
        const std::string name = cut == std::string::npos ? "" : programPath.substr(cut + 1);
        if (cut == 0 || name.empty() || name == "." || name == "..") {
            return {NativePath(programPath).string(), false};
        }
        auto [it, added] = folders_.try_emplace(programPath.substr(0, cut));
        if (added) it->second = Listed(NativePath(it->first));
        if (it->second.files.contains(name)) return {(it->second.path / name).string(), true};
        return {NativePath(programPath).string(), false};
    }

  private:
    struct Folder {
        std::filesystem::path path;
        std::set<std::string> files;  // every entry but folders and links leading nowhere
    };
    static Folder Listed(const std::filesystem::path& path) {
        Folder folder{path, {}};
        std::error_code ec;
        for (std::filesystem::directory_iterator e(path, ec), end; !ec && e != end;
             e.increment(ec)) {
            std::error_code entryError;
            // The listing tells the kind of most entries; only links need a look at the file.
            const bool there = !e->is_symlink(entryError) || e->exists(entryError);
            if (there && !e->is_directory(entryError) && !entryError)
                folder.files.insert(e->path().filename().string());
        }
        return folder;
    }

    std::map<std::string, Folder> folders_;
};

// The blocks pass starts its bar afresh: until its first block it would still show the library
// pass's count of files.
void StartBlocksPass(ScanContext& c) {
    c.window.SetLabel2("Blocks");
    c.scan.BlockIndicator = 0;
    c.window.SetBlockPercent(0);
}

// The block pass's progress before and after file i. The file's name is the one the folder
// listed, in the progress window's 8-bit letters.
void ShowFileStarted(ScanContext& c, const SceneryArea& area, int32_t i) {
    c.window.SetFileText(MessageProgramPath(area.FileNames[static_cast<size_t>(i)]) + " (" +
                         std::to_string(i) + " of " + std::to_string(area.FileCount) + ")  ");
}
void ShowFileDone(ScanContext& c, const SceneryArea& area, int32_t i) {
    c.window.StepGauge(static_cast<float>(i / static_cast<double>(area.FileCount) * 95 + 5));
    c.window.YieldEvents();
}

// Second pass, every file in turn on this thread: its library objects, then its blocks, from
// one reading of it.
void ReadFilesInTurn(ScanContext& c, const SceneryArea& area, const std::vector<ScanFile>& found) {
    StartBlocksPass(c);
    std::vector<uint8_t> bytes;
    const auto n = static_cast<int32_t>(found.size()) - 1;
    for (int32_t i = 1; i <= n && !c.scan.ScanCancelled; ++i) {
        ShowFileStarted(c, area, i);
        const std::string& path = found[static_cast<size_t>(i)].path;
        // A missing file the user went past is missing from the area as well; a file that
        // cannot be read gives nothing.
        if (!found[static_cast<size_t>(i)].read) {
            c.scan.DamagedFiles.Note(i, FileFault::Missing);
        } else if (!ReadWholeFile(path, bytes)) {
            c.scan.DamagedFiles.Note(i);
        } else {
            for (int pass : {1, 0}) {
                ReadSceneryBytes(ByteView(bytes), path, area.AreaId, i, pass, c.tables, c.scan,
                                 HandlersOf(c));
            }
            c.scan.LibraryByFile.erase(i);
        }
        ShowFileDone(c, area, i);
    }
}

// Second pass with the files read side by side: threads threads (this one among them, while it
// waits) read the files and their sections other than the scenery code, each into tables of
// its own, holding back what their readers would show; this thread takes the files in their
// order, shows what each held back, walks their scenery code (whose state runs from file to
// file) and at the end appends their tables in file order, so the tables and the messages come
// out as ReadFilesInTurn gives them. Stops before a file once the scan is cancelled.
std::jthread ReadFilesSideBySide(ScanContext& c, const SceneryArea& area,
                                 const std::vector<ScanFile>& found, int threads) {
    StartBlocksPass(c);
    const auto n = static_cast<int32_t>(found.size()) - 1;
    const SectionSettings settings{c.scan.Options, c.scan.ScanSimType, c.scan.MagVar};
    const SceneryCodeHandlers& handlers = HandlersOf(c);
    std::vector<std::unique_ptr<FileSections>> sections(found.size());
    std::vector<SectionReading> readings(static_cast<size_t>(threads));
    int32_t taken = 0;
    {
        FileReaders readers(n, threads, [&](int32_t i, int thread) {
            const ScanFile& f = found[static_cast<size_t>(i)];
            auto file = std::make_unique<FileSections>();
            if (f.read) {
                ReadFileSections(f.path, area.AreaId, i, settings, handlers,
                                 readings[static_cast<size_t>(thread)], *file);
            }
            sections[static_cast<size_t>(i)] = std::move(file);
        });
        c.scan.ReadingThreads = readers.Threads();
        for (int32_t i = 1; i <= n && !c.scan.ScanCancelled; ++i) {
            ShowFileStarted(c, area, i);
            if (!readers.WaitFor(i)) break;
            const std::string& path = found[static_cast<size_t>(i)].path;
            FileSections& file = *sections[static_cast<size_t>(i)];
            // What the readers of the file held back is shown here, one box at a time, where
            // the reading in turn shows it: around the scenery code.
            file.tables.Before.Messages.ShowAll();
            if (file.objects && !ReadSceneryCode(ByteView(file.bytes), path, area.AreaId, i,
                                                 c.tables, c.scan, handlers)) {
                DropSectionsAfterObjects(file);
            }
            file.tables.After.Messages.ShowAll();
            file.bytes = {};
            if (!found[static_cast<size_t>(i)].read)
                c.scan.DamagedFiles.Note(i, FileFault::Missing);
            else if (!file.header || file.damaged)
                c.scan.DamagedFiles.Note(i);
            taken = i;
            ShowFileDone(c, area, i);
        }
    }
    AppendFileSections(std::span(sections).subspan(1, static_cast<size_t>(taken)), c.tables,
                       c.scan);
    // Some thousand tables of the files and of the reading threads: freed on a thread of their
    // own while the merge goes on.
    return std::jthread([sections = std::move(sections), readings = std::move(readings)]() mutable {
        sections.clear();
        readings.clear();
    });
}

// The question about a missing copy names the pilot's file and copies it again on Retry; other
// paths are the pilot's files.
MissingFileQuestion CopyQuestion(ScanContext& c, DecompressedFiles& files, int32_t i) {
    if (static_cast<size_t>(i) >= files.sources.size()) return {};
    const std::string& source = files.sources[static_cast<size_t>(i)];
    return {MessagePath(NativePath(source)),
            [&c, &files, i] { CopySceneryFileAgain(files, i, c.decompress); }};
}

}  // namespace

std::vector<ScanFile> FindScanFiles(ScanContext& c, const SceneryArea& area,
                                    DecompressedFiles& files) {
    ScanWindow& w = c.window;
    const auto n = static_cast<int32_t>(files.paths.size()) - 1;
    const double fileCount = area.FileCount;
    std::vector<ScanFile> found(files.paths.size());
    NativePaths lookup;
    w.SetFileText("Scanning Libraries...");
    for (int32_t i = 1; i <= n && !c.scan.ScanCancelled; ++i) {
        w.SetBlockPercent(i % 101);
        ScanFile& f = found[static_cast<size_t>(i)];
        f = lookup.Of(files.paths[static_cast<size_t>(i)]);
        if (!f.read) {
            const int present =
                CheckSceneryPath(f.path, kPlainFileMask, true, CopyQuestion(c, files, i));
            if (present == kSceneryAbort) c.scan.ScanCancelled = true;
            f.read = present == kSceneryFileRead;
        }
        w.StepGauge(static_cast<float>(i / fileCount * 5));
        w.YieldEvents();
    }
    return found;
}

std::jthread ReadScanFiles(ScanContext& c, const SceneryArea& area,
                           const std::vector<ScanFile>& found) {
    const int threads = c.readingThreads > 0 ? c.readingThreads : ReadingThreadCount();
    if (threads > 1) return ReadFilesSideBySide(c, area, found, threads);
    c.scan.ReadingThreads = 1;
    ReadFilesInTurn(c, area, found);
    return {};
}

}  // namespace vp
