// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/empty_store_question.h"

#include <system_error>

#include "core/store/file_envelope.h"
#include "platform/damaged_file.h"
#include "platform/message_service.h"

namespace vp {

std::string EmptyFileCreatedText(const std::filesystem::path& file) {
    return "If you continue an empty '" + file.string() + "' will be created.";
}

bool AskToStartEmpty(const std::filesystem::path& file, const std::string& consequence) {
    std::error_code ec;
    const bool missing = !std::filesystem::exists(file, ec);
    const std::string name = file.string();
    std::string text = "File '" + name + (missing ? "' not found !" : "' is corrupted !");
    if (!missing)
        text += std::string(kNewLine) + "The damaged file will be kept as '" +
                DamagedCopyPath(file).string() + "'.";
    text += std::string(kNewLine) + consequence;
    if (ShowMessage(text, MsgButtons::YesNo, MsgIcon::Error) != MsgAnswer::Yes) return false;
    if (missing) return true;
    std::filesystem::path kept;
    std::string error;
    if (KeepDamagedFile(file, kept, &error)) return true;
    ShowMessage("Error: File '" + name + "' could not be kept as '" + kept.string() + "' !" +
                    kNewLine + "Reason: " + error + kNewLine +
                    "The program ends, so that nothing replaces the damaged file.",
                MsgButtons::Ok, MsgIcon::Error);
    return false;
}

}  // namespace vp
