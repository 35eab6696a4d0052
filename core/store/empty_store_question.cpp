// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/empty_store_question.h"

#include <system_error>
#include <vector>

#include "core/store/file_envelope.h"
#include "core/store/record_folders_aside.h"
#include "platform/damaged_file.h"
#include "platform/message_service.h"
#include "platform/message_text.h"

namespace vp {

namespace {

// why: what the ending protects.
bool ReportAndEnd(const std::string& what, const std::string& error, const char* why) {
    ShowMessage(
        what + kNewLine + "Reason: " + error + kNewLine + "The program ends, so that " + why + ".",
        MsgButtons::Ok, MsgIcon::Error);
    // The fixed false lets a caller return this call directly, joining the message and the
    // decision to end.
    return false;
}

}  // namespace

std::string EmptyFileCreatedText(const std::filesystem::path& file) {
    return "If you continue an empty '" + MessagePath(file) + "' will be created.";
}

// Every folder move is planned before the question and the same list is carried out after it, so
// the user agrees to the names really used. A missing file has no damaged copy to take a number
// from, so its folder planning starts at 1.
bool AskToStartEmpty(const std::filesystem::path& file, const FileError& readError,
                     const std::string& consequence, const std::filesystem::path& recordsFolder) {
    // Going on would replace a file that is only closed to this account.
    if (readError.ForRights()) {
        ShowMessage(NotReadableText(file.string(), readError) + kNewLine +
                        "The program ends, so that nothing replaces the file.",
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // With an error_code the existence query answers instead of throwing when the system cannot
    // tell.
    std::error_code ec;
    const bool missing = !std::filesystem::exists(file, ec);
    const std::string name = MessagePath(file);
    // The records folder takes the number of the kept catalogue, so the two are found together.
    const std::vector<FolderMove> moves =
        recordsFolder.empty()
            ? std::vector<FolderMove>{}
            : PlanRecordFoldersAside(recordsFolder, missing ? 1 : DamagedCopyNumber(file));
    std::string text = "File '" + name + (missing ? "' not found !" : "' is corrupted !");
    if (!missing)
        text += std::string(kNewLine) + "The damaged file will be kept as '" +
                MessagePath(DamagedCopyPath(file)) + "'.";
    text += RecordFoldersAsideText(moves, kNewLine);
    text += std::string(kNewLine) + consequence;
    // Nothing on disk has changed up to here, so any answer but Yes leaves the file and its folder
    // as they were.
    if (ShowMessage(text, MsgButtons::YesNo, MsgIcon::Error) != MsgAnswer::Yes) return false;
    std::string error;
    // The damaged file is kept before the folders move: if keeping it fails, the records folder
    // still stands under its old name. A missing file skips this step, but its folder is still set
    // aside below.
    if (!missing) {
        std::filesystem::path kept;
        if (!KeepDamagedFile(file, kept, &error))
            return ReportAndEnd(
                "Error: File '" + name + "' could not be kept as '" + MessagePath(kept) + "' !",
                error, "nothing replaces the damaged file");
    }
    // Receives the move that went wrong, so the message can name both its ends.
    FolderMove failed;
    if (!MoveRecordFoldersAside(moves, &failed, &error))
        return ReportAndEnd("Error: Folder '" + MessagePath(failed.From) +
                                "' could not be moved to '" + MessagePath(failed.To) + "' !",
                            error, "nothing is written over the files it holds");
    return true;
}

}  // namespace vp
