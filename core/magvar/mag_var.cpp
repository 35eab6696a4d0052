// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/magvar/mag_var.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"

namespace vp {

namespace {

// Loads the grid of magnetic variations from the simulator's scenery folder and answers which
// variation applies at a position or a navaid. Loading clears the grid first and fills it only
// when the whole file parses, so after a failure lookups in it give zero and the user has seen
// why. A lookup turns the position into two cell indices and changes the stored East positive
// units into West positive degrees. A navaid's own variation, when allowed, goes in as the given
// value and bypasses the grid.
const char* const kAssumedZero = "All magnetic variations will be assumed to be zero !";

// Two messages follow each other: a warning that names the folder, then an error that tells what
// it means for the variations.
void ShowNoSceneryFolder(const std::filesystem::path& native) {
    const std::string folder = MessagePath(native);
    ShowMessage("Scenery file or directory '" + folder + "' not found.", MsgButtons::Ok,
                MsgIcon::Warning);
    ShowMessage("FlightSimulator Scenery Directory nor found: '" + folder + "'." +
                    "Cannot load magnetic variations." + "\r\n" + kAssumedZero,
                MsgButtons::Ok, MsgIcon::Error);
}

void ShowNoMagDec(const std::filesystem::path& native) {
    ShowMessage(std::string("Could not find magnetic deviations BGL.") + "\r\n" + kAssumedZero +
                    "\r\n" + "Plese Check for files named '" + MessagePath(native) + "'.",
                MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace

bool ParseMagVarGrid(ByteView file, MagVarGrid& grid) {
    try {
        RecordReader reader(std::span<const uint8_t>(file.data(), file.size()));
        // Widened to 64 bits before the bias is added, so an offset near the 32-bit limit cannot
        // overflow. A stored 120 gives start 128.
        const int64_t start =
            static_cast<int64_t>(ReadLongAfterSkip(reader, kMagDecOffsetField)) + kMagDecGridBias;
        // The stored offset comes from the file: check it before trusting it.
        if (start < 0 || !file.Has(start + 1, kMagVarGridBytes)) return false;
        const uint8_t* p = file.data() + start;
        // The file runs through the latitudes of one longitude before the next, the same order as
        // Values, so a straight copy is enough. The bytes FF FF join to 65535, which the signed
        // cast turns into -1.
        for (size_t i = 0; i < grid.Values.size(); ++i)
            grid.Values[i] =
                static_cast<int16_t>(static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8)));
        return true;
    } catch (const RecordReadError&) {
        // The file ended before the offset field was complete; grid has not been touched yet.
        return false;
    }
}

bool LoadMagVarGrid(MagVarGrid& grid, const std::string& simulatorFolder) {
    grid.Clear();
    const std::string folder = JoinProgramPath(simulatorFolder, "Scenery");
    // With an error code the file checks return false instead of throwing when a path cannot be
    // queried.
    std::error_code ec;
    // Messages name the paths as this system writes them.
    if (!std::filesystem::is_directory(NativePath(folder), ec)) {
        ShowNoSceneryFolder(NativePath(folder));
        return false;
    }
    const std::string fileName = JoinProgramPath(folder, "MAGDEC.BGL");
    std::vector<uint8_t> bytes;
    const std::filesystem::path native = NativePath(fileName);
    // A damaged file is treated like a missing one: partial grids would give wrong courses.
    if (!std::filesystem::is_regular_file(native, ec) || !ReadWholeFile(native, bytes) ||
        !ParseMagVarGrid(bytes, grid)) {
        grid.Clear();
        ShowNoMagDec(native);
        return false;
    }
    return true;
}

int MagVarLonIndex(float lon) {
    // Adding a half before the floor rounds to the nearest degree, and wrapping comes after it so
    // that 359.6 becomes 360.1 and lands in cell 0. The clamp below guards the table should the
    // wrapped value round up to 360.
    const int i = static_cast<int>(std::floor(WrapModulo(lon + 0.5f, 360)));
    return std::clamp(i, 0, kMagVarLonCount - 1);
}

int MagVarLatIndex(float lat) {
    const double v = std::floor(static_cast<double>(lat) + 90.5);
    if (!(v >= 0)) return 0;  // also NaN
    // Limited while still a double, because converting a value too large for int is undefined.
    // Latitude 47.6 gives 138, the cell of 48 degrees north.
    return v > kMagVarLatCount - 1 ? kMagVarLatCount - 1 : static_cast<int>(v);
}

float MagVarAt(const MagVarGrid& grid, float lon, float lat, const float& given) {
    if (given <= kMaxGivenMagVar) return given;
    const int16_t v = grid.At(MagVarLonIndex(lon), MagVarLatIndex(lat));
    // The minus turns East positive into West positive: a stored 1820 yields about -10, which is
    // 10 degrees East.
    return static_cast<float>(-v / kMagVarUnitsPerDegree);
}

float GetStationMagVar(float navaidMagVar, int32_t navaidKind, int32_t useVorMagVar) {
    if (useVorMagVar == 1 && (navaidKind == 5 || navaidKind == 7)) return navaidMagVar;
    return kNoMagVar;
}

std::string FormatMagVar(float variation) {
    double v = variation;
    // fmod of an infinity is NaN, so anything not finite is shown as zero.
    if (!std::isfinite(v)) v = 0;
    v = std::fmod(v, 360.0);
    // After fmod the value lies within one turn, so one correction is enough: 350 becomes -10 and
    // is marked E. Zero is marked W.
    if (v > 180) v -= 360;
    if (v < -180) v += 360;
    return FormatDecimal(v, 2, 1, 1) + kDegreeSign + (v >= 0 ? "W" : "E");
}

}  // namespace vp
