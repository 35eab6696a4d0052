// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/damaged_files.h"

#include "platform/message_text.h"

namespace vp {

namespace {

// The report's paragraph of one fault: the count's line for one file and for more, the names,
// and what the area lacks for one file and for more.
struct FaultTexts {
    FileFault fault;
    // The heads start with a space because the count is put straight in front of them: 1 gives "1
    // scenery file was not found:".
    const char* headOne;
    const char* headMore;
    const char* endOne;
    const char* endMore;
};

constexpr FaultTexts kFaultTexts[] = {
    {FileFault::Missing, " scenery file was not found:", " scenery files were not found:",
     "The area holds nothing of this file.", "The area holds nothing of these files."},
    {FileFault::Damaged, " scenery file could not be read or was cut short:",
     " scenery files could not be read or were cut short:",
     "The area holds what could be read; what this file holds beyond it is missing.",
     "The area holds what could be read; what these files hold beyond it is missing."},
};

}  // namespace

void DamagedFileList::Note(int32_t fileIndex, FileFault fault) {
    // emplace refuses an index already noted, so the first fault stands: file 7 noted as Missing
    // and then as Damaged counts once, as Missing.
    if (!files_.emplace(fileIndex, fault).second) return;
    ++counts_[Slot(fault)];
    // Only the names are capped; the count above goes on, which is how the report knows how many
    // names it leaves out.
    if (firstFiles_[Slot(fault)].size() < kDamagedNamesShown)
        firstFiles_[Slot(fault)].push_back(fileIndex);
}

void DamagedFileList::Clear() {
    files_.clear();
    counts_ = {};
    for (auto& files : firstFiles_) files.clear();
}

// Builds one paragraph for each fault that occurred, in the order of kFaultTexts. With none the
// text stays empty, and ScanSceneryArea then shows no message.
std::string DamagedFilesText(const DamagedFileList& list, const SceneryArea& area) {
    std::string text;
    for (const FaultTexts& t : kFaultTexts) {
        const int32_t n = list.Count(t.fault);
        if (n == 0) continue;
        if (!text.empty()) text += "\r\n\r\n";
        text += std::to_string(n) + (n == 1 ? t.headOne : t.headMore);
        const auto& files = list.FirstFiles(t.fault);
        for (int32_t i : files) text += "\r\n'" + MessageProgramPath(area.FilePath(i)) + "'";
        // With 7 damaged files 5 are named and this gives 2; up to 5 files it is 0 and the line is
        // left out.
        const int32_t more = n - static_cast<int32_t>(files.size());
        if (more > 0) text += "\r\nand " + std::to_string(more) + " more.";
        text += "\r\n";
        text += n == 1 ? t.endOne : t.endMore;
    }
    return text;
}

}  // namespace vp
