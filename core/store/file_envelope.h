// Envelope of chart, flight-plan and package files: the signature "J22d56" and a Single
// version, then the record's array bounds and the record.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "core/store/record_stream.h"
#include "platform/whole_file.h"

namespace vp {

inline constexpr const char* kFileSignature = "J22d56";
inline constexpr size_t kFileSignatureLength = 6;
inline constexpr const char* kNewLine = "\r\n";

// The version written (1.1) and the accepted range: from the Single just above 0.9 (a stored
// 0.9 is refused) up to 1.1 itself.
inline const float kFileVersion = std::bit_cast<float>(0x3F8CCCCDu);
inline const float kOldestFileVersion = std::bit_cast<float>(0x3F666667u);

bool IsAcceptedVersion(float version);
// The version as the messages show it: "###0.00".
std::string FormatFileVersion(float version);

// Message texts naming a file take its path as the program or the system holds it and show it
// as MessageProgramPath does.
// "Error: Invalid Signature" CR LF "in file '<path>' !"
std::string InvalidSignatureText(const std::string& path);
// "Error: Invalid Version " CR LF "This <what> has been saved for Version <v>. It cannot be used !"
std::string InvalidVersionText(const std::string& what, float version);
// The text of a file that is truncated or holds impossible values.
std::string DamagedFileText(const std::string& path, const std::string& detail);
// "Error: File '<path>' is not readable !" CR LF "Reason: <reason>", then what refuses this
// account (the file, or a folder on its way) and what to ask of its owner: a file this account
// may not read is said to be left as it is, never to be damaged.
std::string NotReadableText(const std::string& path, const FileError& error);
// The text of a file that could not be read: NotReadableText where this account was refused it
// for its rights, else DamagedFileText with the system's reason.
std::string ReadFailedText(const std::string& path, const FileError& error);
// Where a folder on the file's way or the file refuses this account a write (WhoRefusesWriting),
// CR LF, what refuses it, CR LF and what to ask of its owner; else empty.
std::string WriteRefusalAdvice(const std::filesystem::path& path);
// The text of a write that failed, with the system's reason and WriteRefusalAdvice; "The
// previous file has been kept." ends it when a file stands at path (a failed write leaves it as
// it was).
std::string WriteFailedText(const std::filesystem::path& path, const std::string& reason);

void WriteFileSignature(RecordWriter& w);

// Writes a file of the store under home through a temporary file, creating its folder; a new
// file or folder takes the rights of the store's beside it. A failure is reported with
// WriteFailedText, the old file stays and the result is false.
bool WriteStoreFile(const std::filesystem::path& home, const std::filesystem::path& path,
                    std::span<const uint8_t> bytes);
// The same without a message: false with the system's reason in *error.
bool WriteStoreFileQuietly(const std::filesystem::path& home, const std::filesystem::path& path,
                           std::span<const uint8_t> bytes, std::string* error);

// Reads and checks signature and version. A wrong signature or version shows its message,
// refuses the file and returns false; the caller goes on. `what` names the item ("Chart",
// "Flightplan") in the version message. The version read is put in *version.
bool ReadFileEnvelopeStart(RecordReader& r, const std::string& path, const std::string& what,
                           float* version);

// A whole enveloped file: signature and version checked, then body reads the rest and returns
// what is wrong with the record read ("" when sound). A refusal, damage or truncation is shown
// with its message and gives false. `what` names the item in the messages.
bool ReadEnvelopedFile(RecordReader& r, const std::string& path, const std::string& what,
                       const std::function<std::string(RecordReader&, float version)>& body);

}  // namespace vp
