// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/package_file_io.h"

#include <string>
#include <system_error>

#include "core/store/file_envelope.h"
#include "packages/flight_package.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/whole_file.h"

namespace vp {

// Moves whole packages between disk and memory and shows the message itself when that fails, so
// callers need only pass on the false result.
bool ReadPackageBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A file of exactly the limit passes. ec is tested first because file_size returns the largest
    // possible value on error, which would otherwise be reported as too large.
    if (!ec && size > kMaxPackageBytes) {
        ShowMessage(DamagedFileText(path.string(), "The package is too large."), MsgButtons::Ok,
                    MsgIcon::Warning);
        return false;
    }
    std::string error;
    if (ec || !ReadWholeFile(path, bytes, &error)) {
        ShowMessage("File '" + MessagePath(path) +
                        "' cannot be read !\r\nReason: " + (ec ? MessageText(ec.message()) : error),
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return true;
}

bool WritePackageBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::error_code ec;
    // An error here is not reported, as the write below then fails and gives the reason.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    if (WriteFileAtomically(path, bytes, &error)) return true;
    ShowMessage(WriteFailedText(path, error), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

}  // namespace vp
