// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/package_list.h"

#include <algorithm>
#include <charconv>

#include "core/charts/chart_codes.h"
#include "packages/flight_package_export.h"

namespace vp {

namespace {

// Keeps the rows of the export list and fills them from the chart or plan tree.
// AddTreeNodeToExportList starts from the clicked node, expands a top node where needed, and walks
// down to the items, whose tags hold catalogue slots. Each item becomes a row through
// AddPackageListItem, where the row tag identifies it and prevents duplicates; RowTags hands these
// tags on in row order. The column functions only compute widths and touch no list.
bool SlotOfTag(const std::string& tag, int32_t& slot) {
    if (tag.empty()) return false;
    auto [ptr, ec] = std::from_chars(tag.data(), tag.data() + tag.size(), slot);
    return ec == std::errc() && ptr == tag.data() + tag.size();
}

// A node whose tag is no valid slot of the catalogue is passed over and leaves added unchanged. An
// item that already has a row still counts as added.
void AddItemNode(PackageList& list, const PackageTree& tree, TreeNodeId node,
                 const Table1<ChartHeader>& catalogue, bool isChart, bool select,
                 const AirportLabelFn& label, bool& added) {
    int32_t slot = 0;
    const TreeNode& n = tree.Tree.Node(node);
    if (!SlotOfTag(n.Tag, slot) || slot < 1 || slot > catalogue.UpperBound()) return;
    AddPackageListItem(list, catalogue[static_cast<size_t>(slot)], slot, n.Image, isChart, select,
                       label);
    added = true;
}

void AddBelow(PackageList& list, PackageTree& tree, TreeNodeId node,
              const Table1<ChartHeader>& catalogue, bool isChart, const ChartTreeServices& services,
              bool& added) {
    const std::vector<TreeNodeId> children = tree.Tree.Children(node);
    for (TreeNodeId child : children) {
        // Depths 2 and 5 are groups and are searched further; depth 3 is an item. What lies below
        // an item is not visited.
        switch (TreeNodeDepth(tree.Tree, child)) {
            case 2:
            case 5:
                AddBelow(list, tree, child, catalogue, isChart, services, added);
                break;
            case 3:
                AddItemNode(list, tree, child, catalogue, isChart, true, services.Label, added);
                break;
            default:
                break;
        }
    }
}

}  // namespace

void AddPackageListItem(PackageList& list, const ChartHeader& h, int32_t slot, int32_t icon,
                        bool isChart, bool select, const AirportLabelFn& label) {
    // The sign keeps the two catalogues apart: chart slot 7 is "7", plan slot 7 is "-7".
    // GatherExportLists reads the tags the same way.
    const std::string tag = std::to_string(isChart ? slot : -slot);
    for (auto& row : list.Rows)
        if (row.Tag == tag) {
            // An item already listed gets no second row; its row is selected instead, whatever
            // select says.
            row.Selected = true;
            return;
        }
    const std::string dep = label ? label(h.DepName, h.DepIcao) : h.DepName;
    const std::string dest = label ? label(h.DestName, h.DestIcao) : h.DestName;
    PackageListRow row;
    row.Tag = tag;
    row.Icon = icon;
    row.Selected = select;
    // The first column holds the airport the item belongs to: the departure for plans, SIDs and
    // en-route charts, the destination for the rest. The last holds the destination for plans and
    // en-route charts, else the chart's name.
    if (!isChart) {
        row = {dep, "FP", dest, tag, icon, select};
    } else if (h.Kind == kChartSid) {
        row = {dep, ChartKindShortName(h.Kind), h.Name, tag, icon, select};
    } else if (h.Kind == kChartEnRoute) {
        row = {dep, ChartKindShortName(h.Kind), dest, tag, icon, select};
    } else {
        row = {dest, ChartKindShortName(h.Kind), h.Name, tag, icon, select};
    }
    list.Rows.push_back(row);
    list.Visible = static_cast<int32_t>(list.Rows.size()) - 1;
}

void RemoveSelectedListItems(PackageList& list) {
    std::erase_if(list.Rows, [](const PackageListRow& r) { return r.Selected; });
    // The row index kept here may no longer exist after the removal, so it is reset to none.
    list.Visible = -1;
}

std::vector<std::string> RowTags(const PackageList& list) {
    std::vector<std::string> tags;
    for (const auto& r : list.Rows) tags.push_back(r.Tag);
    return tags;
}

int32_t FirstSelectedRow(const PackageList& list) {
    for (size_t i = 0; i < list.Rows.size(); ++i)
        if (list.Rows[i].Selected) return static_cast<int32_t>(i);
    return -1;
}

PackageColumnWidths PackageListColumns(int32_t listWidth, int32_t typeWidth) {
    const int32_t rest = std::max(0, listWidth - typeWidth);
    // The name column takes the rounding remainder: a list of 140 with a type column of 40 leaves
    // 100, split into 33 and 67, so the three widths still add up to 140.
    return {rest / 3, typeWidth, rest - rest / 3};
}

PackageColumnWidths PackageListColumns(int32_t listWidth, int32_t typeWidth, int32_t airportWidth,
                                       int32_t destNameWidth) {
    PackageColumnWidths w = PackageListColumns(listWidth, typeWidth);
    const int32_t rest = w.Airport + w.DestName;
    if (w.Airport >= airportWidth) return w;
    // The airport grows only by what the name can spare and never drops below its third. With 300
    // to share and 150 wanted, a name of 120 gives 150 and 150, a name of 180 gives 120 and 180,
    // and a name of 250 leaves 100 and 200.
    w.Airport = std::max(w.Airport, std::min(airportWidth, rest - destNameWidth));
    w.DestName = rest - w.Airport;
    return w;
}

int32_t PackageListWidthFor(int32_t airportWidth, int32_t destNameWidth, int32_t typeWidth) {
    // A third of the rest (rounded down) holds the airport, what remains of it the name: the
    // name fits from 3 (n - 1) / 2 + 1 on.
    const int32_t forName = destNameWidth > 0 ? 3 * (destNameWidth - 1) / 2 + 1 : 0;
    // Airport 60 needs 180 and name 100 needs 149, so 180 is taken, which splits into 60 and 120.
    const int32_t rest = std::max({0, 3 * airportWidth, forName});
    return typeWidth + rest;
}

bool AddTreeNodeToExportList(PackageList& list, PackageTree& tree, TreeNodeId node,
                             const Table1<ChartHeader>& catalogue, bool isChart,
                             const ChartTreeServices& services) {
    // Cleared first, so that afterwards only rows touched by this call can be selected.
    for (auto& row : list.Rows) row.Selected = false;
    if (!tree.Tree.Exists(node)) return false;
    bool added = false;
    switch (TreeNodeDepth(tree.Tree, node)) {
        case 1:
            if (isChart) {
                // The placeholder marks a node whose children have not been built yet. It is
                // removed and the real children are created, since AddBelow sees only nodes that
                // exist.
                if (tree.Tree.HasPlaceholder(node)) {
                    tree.Tree.Remove(tree.Tree.Children(node)[0]);
                    ExpandChartTreeNode(tree.Tree, tree.Airports, node, catalogue, services);
                }
            } else {
                TreeAirportList scratch;
                ExpandPlanTreeNode(tree.Tree, scratch, tree.Airports, node, catalogue,
                                   services.Label);
            }
            AddBelow(list, tree, node, catalogue, isChart, services, added);
            return true;
        case 2:
        case 5:
            AddBelow(list, tree, node, catalogue, isChart, services, added);
            return true;
        case 3:
            AddItemNode(list, tree, node, catalogue, isChart, true, services.Label, added);
            return added;
        case 4:
            // A node below an item stands for the item itself, so its parent is added; a new row
            // made this way is not selected.
            AddItemNode(list, tree, tree.Tree.Parent(node), catalogue, isChart, false,
                        services.Label, added);
            return added;
        default:
            return true;
    }
}

}  // namespace vp
