// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/fms_export.h"

#include <filesystem>

#include "core/store/record_stream.h"
#include "flightplan/flight_plan_stream.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace vp {

// Packs the airplane, the plan rows and the navaids into one byte block and saves it under the
// home folder. WriteFmsExport builds the path, takes the block from FmsExportBytes and reports a
// failed write to the user.
std::vector<uint8_t> FmsExportBytes(const AirplaneData& airplane, const PlanWaypointList& rows,
                                    const PlanNavaidList& navaids) {
    RecordWriter w;
    w.WriteLong(1);
    w.WriteLong(1);
    w.WriteLong(1);
    w.WriteLong(0);
    WriteRecord(w, airplane);
    // Stores the highest index, not the count: three rows, element 0 included, store 2 and are
    // followed by three records. An empty list stores -1.
    w.WriteLong(static_cast<int32_t>(rows.size()) - 1);
    for (const auto& row : rows) WriteRecord(w, row);
    w.WriteLong(static_cast<int32_t>(navaids.size()) - 1);
    for (const auto& navaid : navaids) WriteRecord(w, navaid);
    return w.Bytes();
}

bool WriteFmsExport(const std::string& home, const std::string& name, const AirplaneData& airplane,
                    const PlanWaypointList& rows, const PlanNavaidList& navaids) {
    namespace fs = std::filesystem;
    // The home folder is a program path: translated once, so an "fms" folder copied from
    // Windows is the one written to.
    const std::string folder = JoinProgramPath(home, "FMS");
    // With an error code the call doesn't throw. Its result isn't looked at here; the outcome
    // reported is that of the file write.
    std::error_code ec;
    fs::create_directories(NativePath(folder), ec);
    const fs::path path = NativePath(JoinProgramPath(folder, name + ".dbf"));
    std::string error;
    if (WriteFileAtomically(path, FmsExportBytes(airplane, rows, navaids), &error)) return true;
    ShowMessage(
        "Could not write the flight-management file '" + MessagePath(path) + "' !\r\n" + error,
        MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

}  // namespace vp
