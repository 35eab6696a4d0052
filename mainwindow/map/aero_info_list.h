// SPDX-License-Identifier: GPL-3.0-or-later
// The aeronautical information list: one row per shown navaid, airport, on-airway
// intersection and airway in the view, and the filling with its time check (after 15 seconds
// the user is asked whether to go on).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "core/world/world_data.h"
#include "mainwindow/map/map_context.h"
#include "platform/hook_list.h"

namespace vp {

struct AeroInfoRow {
    std::string Key;  // ObjectId followed by "X"
    std::string Id;
    std::string Type;
    std::string Info;

    bool operator==(const AeroInfoRow&) const = default;
};

// The list's key of an object and the ObjectId of a key (0 for an empty or foreign key).
std::string AeroInfoKey(int32_t objectId);
int32_t ObjectIdOfKey(const std::string& key);

// Every row in list order: NDB, VOR, ILS, airports, intersections, airways, each kind only
// while its View item is checked, each in table order. view: normalised, edges included.
std::vector<AeroInfoRow> AeroInfoRows(const SceneryTables& scenery, const WorldData& world,
                                      const MapMenuChecks& checks, const ViewRect& view);

// Where the rows go (the window's list).
class AeroInfoSink {
  public:
    virtual ~AeroInfoSink() = default;
    virtual size_t Count() const = 0;
    virtual void Clear() = 0;
    // False when the list cannot take the row.
    virtual bool Add(const AeroInfoRow& row) = 0;
};

struct AeroInfoFillHooks {
    std::function<double()> Now;  // seconds, any origin
    // "Do you want to see more items, still ?" with the count listed so far; true = Yes.
    std::function<bool(size_t listed)> AskForMore;
    std::function<void(bool busy)> SetBusy;
    std::function<void()> WarnTruncated;
};

template <HooksOf<AeroInfoFillHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Now", h.Now);
    visit("AskForMore", h.AskForMore);
    visit("SetBusy", h.SetBusy);
    visit("WarnTruncated", h.WarnTruncated);
}
VP_HOOKS_LISTED(AeroInfoFillHooks, 4);

inline constexpr double kAeroInfoAskAfterSeconds = 15;

std::string MoreItemsQuestion(size_t listed);
inline constexpr const char* kTooManyLines =
    "Too many lines to display! List has been truncated.\r\nPlease select a smaller section on "
    "the map.";

enum class AddOutcome { Added, Stopped, Failed };

// Adds one row after the time check: past 15 s since start the user is asked (start then
// restarts); No stops without adding.
AddOutcome ListDataAddEntryAndCheckTime(AeroInfoSink& sink, const AeroInfoRow& row, double& start,
                                        const AeroInfoFillHooks& hooks);

enum class FillOutcome { Complete, Stopped, Truncated };

// Clears the sink and adds the rows; rows added before a stop or a failure stay.
FillOutcome FillAeroInfoList(AeroInfoSink& sink, const std::vector<AeroInfoRow>& rows,
                             const AeroInfoFillHooks& hooks);

}  // namespace vp
