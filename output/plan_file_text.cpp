// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_file_text.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/text/number_format.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace vp {

// Supplies the text pieces for plan files and writes the finished text. Coordinates and numbers
// are turned into fixed forms, AddLine ends each line, and WritePlanTextFile checks name and
// folder before it writes everything at once. A refused name, a missing folder and a failed write
// share one path: a message and false.
const RunwayRecord& FirstRunway(const Table1<RunwayRecord>& runways) {
    // Static, so the returned reference stays valid after the call.
    static const RunwayRecord kNone;
    return HasRunway(runways) ? runways[1] : kNone;
}

bool HasRunway(const Table1<RunwayRecord>& runways) {
    return runways.size() > 1;
}

GeoPoint AirportCentre(const AirportRecord& airport) {
    return {static_cast<float>(airport.Lon), static_cast<float>(airport.Lat)};
}

DegreesMinutes SplitDegreesMinutes(float value, bool isLongitude) {
    value = Finite(value);
    const char* letter =
        isLongitude ? ((value < 0 || value >= 180) ? "W" : "E") : (value >= 0 ? "N" : "S");
    // Must follow the choice of the letter, which tests the unfolded value: 190.25 becomes W and
    // 169.75, that is 169 degrees 45 minutes.
    if (isLongitude && value >= 180) value = 360 - value;
    // The cap keeps huge values within what long long can hold.
    const float v = std::fmin(std::fabs(value), 1e9f);
    const float d = std::floor(v);
    const float minutes = (v - d) * 60.0f;
    const float m = std::floor(minutes);
    return {letter, static_cast<long long>(d), static_cast<long long>(m),
            static_cast<long long>((minutes - m) * 100.0f)};
}

void AddLine(std::string& out, const std::string& text) {
    out += text;
    out += kCrLf;
}

std::string Picture(double value, int minIntDigits, int minDecimals, int maxDecimals) {
    if (!std::isfinite(value)) value = 0;  // a broken row must not break the fixed widths
    std::string digits = FormatDecimal(value, minIntDigits, minDecimals, maxDecimals);
    // Keeps a rounded zero free of a sign: -0.2 without decimals gives "0", not "-0".
    bool nonZero = digits.find_first_not_of("0.") != std::string::npos;
    return (value < 0 && nonZero) ? "-" + digits : digits;
}

std::string LooseNumber(long long value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string OpenErrorMessage(const std::string& path, const std::string& targetLine) {
    return "Could not open  file '" + path + " ' !" + kCrLf + targetLine;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Both separators and the colon are refused on every platform, and so is an embedded null,
    // which would cut the name short in C calls.
    return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

bool WritePlanTextFile(const std::string& folder, const std::string& name, const std::string& text,
                       const std::string& targetLine) {
    // The folder is a program path (a setting, a box, "sim\\Pilots"): joined as one and made
    // native once, where the file is opened.
    namespace fs = std::filesystem;
    const fs::path native =
        folder.empty() ? fs::path(name) : NativePath(JoinProgramPath(folder, name));
    std::error_code ec;
    // With the error code argument, is_directory reports a failure as false instead of throwing.
    bool ok =
        IsPlainFileName(name) && !folder.empty() && fs::is_directory(native.parent_path(), ec);
    if (ok) {
        auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        ok = WriteFileAtomically(native, bytes);
    }
    if (!ok)
        ShowMessage(OpenErrorMessage(MessagePath(native), targetLine), MsgButtons::Ok,
                    MsgIcon::Warning);
    return ok;
}

}  // namespace vp
