// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/file_chart_model.h"

#include <filesystem>
#include <set>

#include "charts/chart_files.h"
#include "charts/chart_store_commands.h"
#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "platform/message_service.h"
#include "platform/message_text.h"

namespace vp {

namespace {

// Runs the dialog that lists stored charts in a tree to be loaded, renamed or deleted, or that
// saves the current design under a new name. The mode is read when the dialog loads; in save-as
// mode the tree just shows where the new chart will stand, and clicks on it are ignored. A
// selected node leads to a catalogue slot, which is also the number of the chart's file, and slot
// 0 means no chart. Saving and renaming change the catalogue in memory first and take the change
// back if the file cannot be written. Loading replaces a design only after the whole chart has
// been read.
bool HasDesignWindow(int kind) {
    return kind >= kChartSid && kind <= kChartApproach;
}

}  // namespace

std::string MissingChartFileText(const std::string& path) {
    return "Chart file '" + path + "' not found !";
}

std::string DesignerBusyText(const std::string& name) {
    return "The Chart Designer for this type of Chart is already active !\r\nChart '" + name +
           "' cannot be loaded.";
}

std::string DeleteChartQuestion(const std::string& name) {
    return "Do you really want to delete the chart\r\n'" + name + "' ?";
}

// Returns the new slot, or 0 when refused. Both refusals come before the first write to the
// header, so the caller then has nothing to undo. A catalogue ending at index 41 gives slot 42,
// and the chart gets file number 42.
int32_t EnterNewChart(Chart& chart, DataStore& store, const std::string& name) {
    auto& catalogue = store.ChartCatalog;
    const int32_t slot = catalogue.UpperBound() + 1;
    // Checked before a number is taken, so a full catalogue uses none up.
    if (slot > kMaxChartSlot) {
        ShowMessage(kCatalogueFullText, MsgButtons::Ok, MsgIcon::Warning);
        return 0;
    }
    const int32_t number = TakeNewNumber(store, CatalogueKind::Charts);
    if (number == 0) return 0;
    ChartHeader& h = chart.Header;
    h.Number = number;
    h.FileNumber = static_cast<int16_t>(slot);
    h.SaveCount = 0;
    // The header's names decide which airports pass on their coordinates, so they must be filled
    // in before this call.
    if (!h.DepName.empty()) {
        h.DepLon = static_cast<float>(chart.DepAirport.Lon);
        h.DepLat = static_cast<float>(chart.DepAirport.Lat);
    }
    if (!h.DestName.empty()) {
        h.DestLon = static_cast<float>(chart.DestAirport.Lon);
        h.DestLat = static_cast<float>(chart.DestAirport.Lat);
    }
    h.Name = name;
    // Entered last, when the header is complete; the entry lands at the index computed as the slot
    // above.
    catalogue.push_back(h);
    return slot;
}

FileChartModel::FileChartModel(DataStore& store, ChartDesignState& design,
                               FileChartServices services)
    : CatalogueFileModel(kFileChartCaption, design.ChartFileDialogMode, kChartDialogSaveAs,
                         kBlankNameText),
      store_(store),
      design_(design),
      services_(std::move(services)) {}

bool FileChartModel::Load(const ViewRect& view) {
    // Taken once per load; the click and save handlers go by this value, not by the design's mode.
    saveAs_ = design_.ChartFileDialogMode == kChartDialogSaveAs;
    airportCount_ =
        ListCataloguesInArea(tree_, store_.ChartCatalog, airports_, view, AirportRecord{},
                             AirportRecord{}, !saveAs_, kCatalogueItemWord, services_.Label);
    if (saveAs_) {
        LoadSaveAs();
        return true;
    }
    // An empty list leaves nothing to open, whereas saving above goes ahead without any listed
    // airport.
    if (airportCount_ <= 0) return false;
    ShowOpenButtons(kOpenChartCaption);
    return true;
}

void FileChartModel::LoadSaveAs() {
    caption_ = kSaveChartAsCaption;
    const int kind = design_.ChartFileDialogKind;
    const Chart& c = design_.ChartDesigns[kind];
    // SID and en-route charts hang under their departure airport, the other kinds under their
    // destination.
    const bool departureChart = kind == kChartSid || kind == kChartEnRoute;
    const AirportRecord key = AirportKey(departureChart ? c.DepAirport : c.DestAirport);
    const TreeNodeId root = FindOrAddAirportRootNode(tree_, airports_, key, services_.Label);
    // Expanded before the group is looked for, so that a group already holding stored charts is
    // found and not added twice.
    Expand(root);
    const ChartGroup group = ChartGroupInfo(kind, 2);
    TreeNodeId parent = FindOrAddTreeNode(tree_, root, group.Name, group.Image);
    // En-route charts have one more level, the destination airport. The group is removed and built
    // again from the catalogue, and the new chart then goes under its destination, which is added
    // if it is not there yet.
    if (kind == kChartEnRoute) {
        tree_.Remove(parent);
        // A list of its own keeps the airports below this node apart from the root airports.
        TreeAirportList scratch;
        AddDeparturesToNode(tree_, scratch, root, store_.ChartCatalog, key, services_.Label);
        parent = FindOrAddTreeNode(tree_, root, group.Name, group.Image);
        tree_.SetSorted(parent, true);
        parent = FindOrAddAirportChildNode(tree_, scratch, parent, AirportKey(c.DestAirport),
                                           kImageArrivalsFrom, services_.Label);
    }
    newNode_ = tree_.Add(parent, c.Header.Name, ChartGroupInfo(kind, 3).Image);
    AddChartContentNodes(tree_, newNode_, c);
    // Opens the new node and each ancestor up to the top, so that it can be seen when selected.
    for (TreeNodeId id = newNode_; id != kTreeTop; id = tree_.Parent(id))
        tree_.Node(id).Expanded = true;
    tree_.Select(newNode_);
    ShowSaveAsButtons(c.Header.Name);
}

void FileChartModel::Expand(TreeNodeId node) {
    if (!tree_.Exists(node)) return;
    tree_.Node(node).Expanded = true;
    // A placeholder marks a node whose children have not been built yet. It is removed before they
    // are added, so expanding the node again only sets the flag.
    if (!tree_.HasPlaceholder(node)) return;
    tree_.Remove(tree_.Children(node)[0]);
    ChartTreeServices services{services_.Label, services_.LoadChart};
    ExpandChartTreeNode(tree_, airports_, node, store_.ChartCatalog, services);
}

int32_t FileChartModel::SelectedSlot() const {
    return SelectedSlotUpTo(store_.ChartCatalog.UpperBound());
}

void FileChartModel::NodeClick(TreeNodeId node) {
    // The new chart's node has to stay selected while saving.
    if (saveAs_) return;
    tree_.Select(tree_.Exists(node) ? node : 0);
    const int32_t slot = SelectedSlot();
    const bool chart = slot > 0;
    // Without this service the plan window counts as not visible.
    const bool planVisible = services_.PlanWindowVisible && services_.PlanWindowVisible();
    // Kinds without a design window cannot be loaded.
    buttons_.Load.Enabled = chart && HasDesignWindow(store_.ChartCatalog[slot].Kind);
    buttons_.Rename.Enabled = chart;
    // A visible plan window blocks deleting; the delete handler relies on this flag and does not
    // ask again.
    buttons_.Delete.Enabled = chart && !planVisible;
    if (chart) name_ = tree_.Node(node).Text;
}

bool FileChartModel::ReadStoredChart(int32_t slot, Chart& chart) {
    const auto path = NumberedFilePath(store_.HomeFolder, CatalogueKind::Charts, slot, false);
    // A folder this account may not open hides the file: the read says why.
    std::error_code ec;
    // The file counts as missing only if the check itself succeeded. On an error the read goes
    // ahead and reports the cause.
    if (!std::filesystem::exists(path, ec) && !ec) {
        ShowMessage(MissingChartFileText(MessagePath(path)), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // A reader supplied by the window takes precedence over the store's own, but the file must
    // exist for either.
    if (services_.LoadChart) return services_.LoadChart(slot, chart);
    return vp::LoadChart(store_, slot, chart);
}

ChartLoadOutcome FileChartModel::LoadSelected() {
    const int32_t slot = SelectedSlot();
    // An empty outcome means that no load was tried: nothing selected, a kind without a window, or
    // a designer already open. A failed read gives true with kind 0, a success true with the
    // chart's kind.
    if (slot == 0) return {};
    const ChartHeader& entry = store_.ChartCatalog[slot];
    const int kind = entry.Kind;
    if (!HasDesignWindow(kind)) return {};
    if (design_.DesignWindowOpen[kind] != 0) {
        ShowMessage(DesignerBusyText(entry.Name), MsgButtons::Ok, MsgIcon::Warning);
        return {};
    }
    design_.ChartFileDialogResult = kDialogCancelled;
    // Read aside, so a chart that cannot be read changes nothing.
    Chart loaded;
    if (!ReadStoredChart(slot, loaded)) return {true, 0};
    // Ties the design to its slot: a file number of 0 would make a later save enter it as a new
    // chart.
    loaded.Header.FileNumber = static_cast<int16_t>(slot);
    design_.ChartDesigns[kind] = std::move(loaded);
    return {true, kind};
}

bool FileChartModel::SaveClicked() {
    if (!saveAs_ || IsBlank(name_)) return false;
    Chart& c = design_.ChartDesigns[design_.ChartFileDialogKind];
    // The header and the next number are kept because entering a new chart changes both before it
    // is known whether the file can be written.
    const ChartHeader keptHeader = c.Header;
    const int32_t keptNext = store_.NextChartNumber;
    int32_t newSlot = 0;
    // File number 0 marks a chart that was never stored. Others already have a slot and are
    // written without a new entry.
    if (c.Header.FileNumber == 0) {
        newSlot = EnterNewChart(c, store_, name_);
        if (newSlot == 0) return false;
    }
    if (!SaveChart(c, store_)) {
        // Nothing written: the catalogue and the chart stay as they were.
        if (newSlot != 0) store_.ChartCatalog.pop_back();
        store_.NextChartNumber = keptNext;
        c.Header = keptHeader;
        return false;
    }
    design_.ChartFileDialogResult = static_cast<int16_t>(newSlot);
    return true;
}

void FileChartModel::SetChartNodesText(int32_t slot, const std::string& text) {
    // One chart can stand at several places in the tree, for instance under both of its airports.
    for (TreeNodeId id : ItemNodesOfSlot(slot)) tree_.SetText(id, text);
}

void FileChartModel::RenameClicked() {
    const int32_t slot = SelectedSlot();
    if (slot == 0 || !NameGiven()) return;
    Chart chart;
    // The name is part of the chart's own header, so the whole chart is read and written again
    // with it.
    if (!ReadStoredChart(slot, chart)) return;
    chart.Header.FileNumber = static_cast<int16_t>(slot);
    chart.Header.Name = name_;
    // Catalogue and chart both carry the new name when the save is called; the old one is kept to
    // put back if it fails.
    const std::string oldName = store_.ChartCatalog[slot].Name;
    store_.ChartCatalog[slot].Name = name_;
    if (!SaveChart(chart, store_)) {
        store_.ChartCatalog[slot].Name = oldName;
        return;
    }
    SetChartNodesText(slot, name_);
    buttons_.CancelCaption = kExitCaption;
}

void FileChartModel::DeleteClicked() {
    const int32_t slot = SelectedSlot();
    if (slot == 0 || !buttons_.Delete.Enabled) return;
    // A copy, taken while the entry still exists.
    const std::string name = store_.ChartCatalog[slot].Name;
    if (ShowMessage(DeleteChartQuestion(name), MsgButtons::YesNo, MsgIcon::Warning) !=
        MsgAnswer::Yes)
        return;
    const auto change = DeleteCatalogueEntry(store_, slot, CatalogueKind::Charts);
    // Without a result the tree stays as it was; otherwise it is brought in line with the changed
    // catalogue.
    if (!change) return;
    ShowDeleted(*change);
}

void FileChartModel::Cancel() {
    design_.ChartFileDialogResult = kDialogCancelled;
}

}  // namespace vp
