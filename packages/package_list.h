// The list of the package windows: one row per plan or chart with its airport, kind and name,
// tagged with its slot (charts) or minus its slot (plans). Plain rows; the windows mirror them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_tree.h"
#include "core/store/catalogue_tree.h"

namespace vp {

struct PackageListRow {
    std::string Airport;
    std::string Type;
    std::string DestName;  // "Destination/Name"
    std::string Tag;
    int32_t Icon = 0;
    bool Selected = false;
};

struct PackageList {
    std::vector<PackageListRow> Rows;
    int32_t Visible = -1;  // the row last scrolled into view
};

// Adds an item, or only selects the row that has its tag already.
void AddPackageListItem(PackageList& list, const ChartHeader& header, int32_t slot, int32_t icon,
                        bool isChart, bool select, const AirportLabelFn& label);
void RemoveSelectedListItems(PackageList& list);
std::vector<std::string> RowTags(const PackageList& list);
// The first selected row, -1 when none.
int32_t FirstSelectedRow(const PackageList& list);

// The list's columns: "Type" as wide as the text "SSSTAR", "Airport" a third of the rest and
// "Destination/Name" what remains.
struct PackageColumnWidths {
    int32_t Airport = 0;
    int32_t Type = 0;
    int32_t DestName = 0;
};
inline constexpr const char* kPackageTypeWidthText = "SSSTAR";
PackageColumnWidths PackageListColumns(int32_t listWidth, int32_t typeWidth);
// The same for a list too narrow for its airports (a small screen at a desktop's larger font):
// where a third of the rest cannot hold the widest airport listed (airportWidth), "Airport"
// takes that width as far as the names (destNameWidth) keep theirs, "Destination/Name" the rest.
PackageColumnWidths PackageListColumns(int32_t listWidth, int32_t typeWidth, int32_t airportWidth,
                                       int32_t destNameWidth);
// The narrowest list whose columns, laid out as above, hold an airport text of airportWidth and
// a name of destNameWidth.
int32_t PackageListWidthFor(int32_t airportWidth, int32_t destNameWidth, int32_t typeWidth);

// A catalogue tree of a package window with the airports behind its top-level nodes.
struct PackageTree {
    TreeModel Tree;
    TreeAirportList Airports;
};

// Adds what a tree node stands for: an airport (filled first) or a group adds every item below
// it, an item is added with selection, a line inside a chart adds its chart. False when the
// node holds no item it could add (the window beeps).
bool AddTreeNodeToExportList(PackageList& list, PackageTree& tree, TreeNodeId node,
                             const Table1<ChartHeader>& catalogue, bool isChart,
                             const ChartTreeServices& services);

}  // namespace vp
