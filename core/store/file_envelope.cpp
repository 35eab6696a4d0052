// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/file_envelope.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "core/store/store_paths.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/refused_rights.h"
#include "platform/shared_rights.h"

namespace vp {

// Checks the signature and version in front of a stored record, words the messages for files that
// are refused, damaged or unwritable, and writes store files. ReadEnvelopedFile runs
// ReadFileEnvelopeStart and then hands the same reader to body, which therefore starts just behind
// the version; WriteFileSignature has to come first when writing to match. The text functions only
// build strings, while the reading functions and WriteStoreFile show them. Both version bounds are
// inclusive, and a NaN fails the comparisons and is refused.
bool IsAcceptedVersion(float version) {
    return version >= kOldestFileVersion && version <= kFileVersion;
}

std::string FormatFileVersion(float version) {
    // Two decimals, halves away from zero, at least one digit before the point.
    double v = static_cast<double>(version);
    // The four bytes of a version can also form a NaN or an infinity, which would print as words.
    if (!std::isfinite(v)) return "0.00";
    // Rounding first settles exact ties: 0.125 becomes 12.5, then 13, and prints as 0.13, where
    // formatting alone could give 0.12.
    double scaled = std::round(v * 100.0) / 100.0;
    // Large enough for the largest float, which takes 39 digits, a sign, the point, two decimals
    // and the closing zero.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", scaled);
    return buf;
}

std::string InvalidSignatureText(const std::string& path) {
    // The file is refused and the program goes on: the text does not call the error fatal.
    return std::string("Error: Invalid Signature") + kNewLine + "in file '" +
           MessageProgramPath(path) + "' !";
}

std::string InvalidVersionText(const std::string& what, float version) {
    return std::string("Error: Invalid Version ") + kNewLine + "This " + what +
           " has been saved for Version " + FormatFileVersion(version) + ". It cannot be used !";
}

std::string DamagedFileText(const std::string& path, const std::string& detail) {
    return "Error: File '" + MessageProgramPath(path) + "' is damaged !" + kNewLine +
           "Reason: " + detail;
}

std::string NotReadableText(const std::string& path, const FileError& error) {
    // One answer picks the wording of the cause, the owner and the request below, so all three
    // speak of the same file or folder.
    const RefusingOwner refusing = WhoRefusesReading(path);
    const std::string title(kProgramTitle);
    const std::string why =
        refusing.IsFolder ? "This account may not open the folder '" +
                                MessagePath(refusing.Refusing) + "', so the file has not been read."
                          : "This account may not read the file, so it has not been read.";
    const std::string what = refusing.IsFolder ? "folder" : "file";
    const std::string let = refusing.IsFolder ? "open it" : "read it";
    return "Error: File '" + MessageProgramPath(path) + "' is not readable !" + kNewLine +
           "Reason: " + MessageText(error.Reason) + kNewLine + why + " It is left as it is." +
           kNewLine + "Please ask the " + what + "'s owner '" + MessageText(refusing.Owner) +
           "' to let this account " + let + ", or run " + title + " as that account.";
}

std::string ReadFailedText(const std::string& path, const FileError& error) {
    // Rights come first, because a file that was never read must not be called damaged.
    if (error.ForRights()) return NotReadableText(path, error);
    return DamagedFileText(path, MessageText(error.Reason));
}

std::string WriteRefusalAdvice(const std::filesystem::path& path) {
    const std::optional<RefusingOwner> refusing = WhoRefusesWriting(path);
    // An empty result adds nothing to the message; the other results begin with a line break, so
    // WriteFailedText can append them straight to the reason.
    if (!refusing) return {};
    const std::string owner = "'s owner '" + MessageText(refusing->Owner) + "'";
    const std::string orAs = ", or run " + std::string(kProgramTitle) + " as that account.";
    if (refusing->IsFolder)
        return kNewLine +
               ("This account may not write in the folder '" + MessagePath(refusing->Refusing) +
                "'.") +
               kNewLine + "Please ask the folder" + owner + " to let this account write in it" +
               orAs;
    // One operand must be a std::string, since two character pointers cannot be added.
    return kNewLine + std::string("This account may not write the file.") + kNewLine +
           "Please ask the file" + owner + " to let this account write it" + orAs;
}

std::string WriteFailedText(const std::filesystem::path& path, const std::string& reason) {
    std::string text = "Error: File '" + MessagePath(path) + "' could not be written !" + kNewLine +
                       "Reason: " + reason + WriteRefusalAdvice(path);
    // A failed atomic write never touches the file it was to replace.
    std::error_code ec;
    // A first write has no earlier file, so the sentence is left out then, as it is when the query
    // fails.
    if (std::filesystem::is_regular_file(path, ec))
        text += std::string(kNewLine) + "The previous file has been kept.";
    return text;
}

bool WriteStoreFileQuietly(const std::filesystem::path& home, const std::filesystem::path& path,
                           std::span<const uint8_t> bytes, std::string* error) {
    const std::filesystem::path top = StoreTopFolder(home);
    std::error_code ec;
    // The folder must exist before the file can be written. The result in ec is not looked at:
    // without the folder the write below fails and gives its own reason.
    MakeStoreFolders(path.parent_path(), top, ec);
    return WriteFileAtomically(path, bytes, error, top);
}

bool WriteStoreFile(const std::filesystem::path& home, const std::filesystem::path& path,
                    std::span<const uint8_t> bytes) {
    std::string error;
    if (WriteStoreFileQuietly(home, path, bytes, &error)) return true;
    ShowMessage(WriteFailedText(path, error), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

void WriteFileSignature(RecordWriter& w) {
    // The reader takes the signature by count, so a new text of another length needs
    // kFileSignatureLength changed with it.
    w.WritePlainText(kFileSignature);
    w.WriteSingle(kFileVersion);
}

bool ReadFileEnvelopeStart(RecordReader& r, const std::string& path, const std::string& what,
                           float* version) {
    std::string signature = r.ReadPlainText(kFileSignatureLength);
    if (signature != kFileSignature) {
        ShowMessage(InvalidSignatureText(path), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    float v = r.ReadSingle();
    // Handed out before the check, so a caller that passes a pointer learns the version of a
    // refused file too.
    if (version) *version = v;
    if (!IsAcceptedVersion(v)) {
        ShowMessage(InvalidVersionText(what, v), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return true;
}

bool ReadEnvelopedFile(RecordReader& r, const std::string& path, const std::string& what,
                       const std::function<std::string(RecordReader&, float version)>& body) {
    // The signature and version are read inside the try as well, so a file too short even for
    // those is reported as damaged. Exceptions other than RecordReadError pass on to the caller.
    try {
        float version = 0;
        // The refusal has already been shown, so no second message follows.
        if (!ReadFileEnvelopeStart(r, path, what, &version)) return false;
        // The returned text is set into "The <what> holds <damage>.", so body has to give a phrase
        // that fits there, without a full stop.
        std::string damage = body(r, version);
        if (damage.empty()) return true;
        ShowMessage(DamagedFileText(path, "The " + what + " holds " + damage + "."), MsgButtons::Ok,
                    MsgIcon::Warning);
    } catch (const RecordReadError& e) {
        ShowMessage(DamagedFileText(path, e.what()), MsgButtons::Ok, MsgIcon::Warning);
    }
    return false;
}

}  // namespace vp
