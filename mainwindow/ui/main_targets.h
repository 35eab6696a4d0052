// SPDX-License-Identifier: GPL-3.0-or-later
// The targets the main window runs besides its menu items' own names: those its menu handlers
// run after their own checks, its start's and end's, the weather map's. The window runs them and
// the program registers them only by this type, so each one it runs is in kMainTargets, which
// the check of the program's wiring goes through.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/charts/chart_codes.h"

namespace vp {

enum class MainTarget {
    // A chart kind's design window (kChartSid .. kChartApproach); see DesignWindowTarget.
    DesignWindowSid,
    DesignWindowEnRoute,
    DesignWindowStar,
    DesignWindowApproach,
    // Menu items whose handler runs the target of the same name after its own checks.
    MnuFileOpenChart,
    MnuFilePrint,
    MnuSceneryExport,
    MnuViewVisuals,
    MnuExtrasShow,  // also the toolbar's ListDet button
    MnuExtrasWeatherFillMissing,
    MnuExtrasWeatherWIndsAloft,
    MnuExtrasWeatherWrite,
    // The area editor, opened after the area chooser's Edit.
    SelBglForm,
    // The start and the end.
    FAdventureLoad,
    FAdventureUnload,
    SimLinkBuildPlaneSymbol,
    SimLinkRelease,
    // The weather map: its tip hidden by the map, and by the switch of View > Weather.
    WeatherMapHideTip,
    WeatherMapSwitched,
    Count
};

struct MainTargetEntry {
    MainTarget Target;
    const char* Name;  // the key the main window keeps the target under
};

inline constexpr std::array<MainTargetEntry, static_cast<int>(MainTarget::Count)> kMainTargets = {{
    {MainTarget::DesignWindowSid, "DesignWindow2"},
    {MainTarget::DesignWindowEnRoute, "DesignWindow3"},
    {MainTarget::DesignWindowStar, "DesignWindow4"},
    {MainTarget::DesignWindowApproach, "DesignWindow5"},
    {MainTarget::MnuFileOpenChart, "MnuFileOpenChart"},
    {MainTarget::MnuFilePrint, "MnuFilePrint"},
    {MainTarget::MnuSceneryExport, "MnuSceneryExport"},
    {MainTarget::MnuViewVisuals, "MnuViewVisuals"},
    {MainTarget::MnuExtrasShow, "MnuExtrasShow"},
    {MainTarget::MnuExtrasWeatherFillMissing, "MnuExtrasWeatherFillMissing"},
    {MainTarget::MnuExtrasWeatherWIndsAloft, "MnuExtrasWeatherWIndsAloft"},
    {MainTarget::MnuExtrasWeatherWrite, "MnuExtrasWeatherWrite"},
    {MainTarget::SelBglForm, "SelBglForm"},
    {MainTarget::FAdventureLoad, "FAdventure.Load"},
    {MainTarget::FAdventureUnload, "FAdventure.Unload"},
    {MainTarget::SimLinkBuildPlaneSymbol, "SimLink.BuildPlaneSymbol"},
    {MainTarget::SimLinkRelease, "SimLink.Release"},
    {MainTarget::WeatherMapHideTip, "WeatherMap.HideTip"},
    {MainTarget::WeatherMapSwitched, "WeatherMap.Switched"},
}};

// Every target has its entry, at its own place: the name lookup is an index.
constexpr bool EveryMainTargetInPlace() {
    for (std::size_t i = 0; i < kMainTargets.size(); ++i)
        if (static_cast<std::size_t>(kMainTargets[i].Target) != i || !kMainTargets[i].Name)
            return false;
    return true;
}
static_assert(EveryMainTargetInPlace(), "kMainTargets: one entry per MainTarget, in its order");

constexpr const char* MainTargetName(MainTarget target) {
    return kMainTargets[static_cast<std::size_t>(target)].Name;
}

struct DesignWindowTargetEntry {
    int Kind;
    MainTarget Target;
};

// The design window of each chart kind that has one.
inline constexpr std::array<DesignWindowTargetEntry, 4> kDesignWindowTargets = {{
    {kChartSid, MainTarget::DesignWindowSid},
    {kChartEnRoute, MainTarget::DesignWindowEnRoute},
    {kChartStar, MainTarget::DesignWindowStar},
    {kChartApproach, MainTarget::DesignWindowApproach},
}};

constexpr std::optional<MainTarget> DesignWindowTarget(int kind) {
    for (const DesignWindowTargetEntry& e : kDesignWindowTargets)
        if (e.Kind == kind) return e.Target;
    return std::nullopt;
}

}  // namespace vp
