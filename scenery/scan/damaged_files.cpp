// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/damaged_files.h"

#include "platform/message_text.h"

namespace vp {

void DamagedFileList::Note(int32_t fileIndex, const std::string& path) {
    if (!files_.insert(fileIndex).second) return;
    if (firstPaths_.size() < kDamagedNamesShown) firstPaths_.push_back(path);
}

void DamagedFileList::Clear() {
    files_.clear();
    firstPaths_.clear();
}

std::string DamagedFilesText(const DamagedFileList& list) {
    const int32_t n = list.Count();
    if (n == 0) return "";
    std::string text =
        std::to_string(n) + (n == 1 ? " scenery file could not be read or was cut short:"
                                    : " scenery files could not be read or were cut short:");
    for (const auto& path : list.FirstPaths()) text += "\r\n'" + MessageProgramPath(path) + "'";
    const int32_t more = n - static_cast<int32_t>(list.FirstPaths().size());
    if (more > 0) text += "\r\nand " + std::to_string(more) + " more.";
    text += "\r\nThe area holds what could be read; what these files hold beyond it is missing.";
    return text;
}

}  // namespace vp
