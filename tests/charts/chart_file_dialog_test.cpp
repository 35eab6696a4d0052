// SPDX-License-Identifier: GPL-3.0-or-later
// The chart file dialog's engine: tree, buttons and bookkeeping without the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "charts/chart_store_commands.h"
#include "charts/file_chart_model.h"
#include "core/store/catalogue_files.h"
#include "charts/chart_files.h"
#include "core/store/store_paths.h"
#include "platform/message_service.h"
#include "tests/charts/chart_store_world.h"

namespace vp {
namespace {

using ChartFileDialog = testing::ChartFileDialogFixture;
using testing::kAlpha;
using testing::kBravo;
using testing::kView;

// Drives the dialog's model directly: Load fills the tree for a map view, clicks and typed names
// set the buttons, and the commands then act on the store and the design charts. The fixture's
// store, design state and message recorder are shared by the model and the checks. The catalogue
// slot ties everything together, since tree nodes, numbered files and a design's FileNumber all
// refer to it, so saving and deleting have to keep them in step. Answers to questions must be
// queued before the command that asks.
TEST_F(ChartFileDialog, OpenListsTheAirportsInTheViewAndClicksEnableTheButtons) {
    auto m = Open();
    ASSERT_TRUE(loadedOk);
    EXPECT_EQ(m->Caption(), "Open Chart");
    std::vector<std::string> airports;
    for (TreeNodeId id : m->Tree().Children(kTreeTop)) airports.push_back(m->Tree().Node(id).Text);
    EXPECT_EQ(airports, (std::vector<std::string>{"Alpha (AAAA)", "Bravo (BBBB)"}));
    EXPECT_FALSE(m->Buttons().Load.Enabled);
    EXPECT_FALSE(m->Buttons().Save.Visible);

    const TreeNodeId sid = ChartNode(*m, "Alpha (AAAA)", 1);
    ASSERT_NE(sid, 0);
    m->NodeClick(sid);
    EXPECT_TRUE(m->Buttons().Load.Enabled);
    EXPECT_TRUE(m->Buttons().Rename.Enabled);
    EXPECT_TRUE(m->Buttons().Delete.Enabled);
    EXPECT_EQ(m->Name(), "ALP 1A");

    // An airport node stands for no chart, so all three chart buttons go off again.
    m->NodeClick(m->Tree().Children(kTreeTop)[0]);
    EXPECT_FALSE(m->Buttons().Load.Enabled);
    EXPECT_FALSE(m->Buttons().Rename.Enabled);
    EXPECT_FALSE(m->Buttons().Delete.Enabled);

    // Set after the dialog was opened, so the model has to ask for it at the click. It blocks only
    // Delete, while loading and renaming stay possible.
    planVisible = true;
    m->NodeClick(sid);
    EXPECT_TRUE(m->Buttons().Load.Enabled);
    EXPECT_TRUE(m->Buttons().Rename.Enabled);
    EXPECT_FALSE(m->Buttons().Delete.Enabled);
}

TEST_F(ChartFileDialog, ASecondExpansionAddsNothing) {
    auto m = Open();
    const TreeNodeId alpha = m->Tree().Children(kTreeTop)[0];
    m->Expand(alpha);
    // Counts the whole tree, so a duplicate anywhere below the airport would show.
    const size_t count = m->Tree().Count();
    m->Expand(alpha);
    EXPECT_EQ(m->Tree().Count(), count);
    const TreeNodeId sid = ChartNode(*m, "Alpha (AAAA)", 1);
    // Expanding a chart node lists the chart's content, which is read from its file.
    m->Expand(sid);
    ASSERT_EQ(m->Tree().Children(sid).size(), 1u);
    EXPECT_EQ(m->Tree().Node(m->Tree().Children(sid)[0]).Text, "ALP 1A");
    m->Expand(sid);
    EXPECT_EQ(m->Tree().Children(sid).size(), 1u);
}

TEST_F(ChartFileDialog, OpenWithoutChartsInTheViewClosesAtOnce) {
    // Built by hand because this test needs the result of Load itself, with a view far from the
    // fixture's airports.
    auto m = std::make_unique<FileChartModel>(store, design, Services());
    design.ChartFileDialogMode = kChartDialogOpen;
    // False tells the caller that there is nothing to show, and the user has already been told
    // why.
    EXPECT_FALSE(m->Load(ViewRect{100, 10, 101, 11}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "No Items found for this Area.\r\nPlease select a larger Map Area.");
}

TEST_F(ChartFileDialog, LoadIntoABusyKindWarnsAndStays) {
    auto m = Open();
    // The check goes by kind: an open SID window blocks loading any SID, whatever chart it holds.
    design.DesignWindowOpen[kChartSid] = 1;
    design.ChartDesigns[kChartSid].Header.Name = "being edited";
    m->NodeClick(ChartNode(*m, "Alpha (AAAA)", 1));
    const ChartLoadOutcome outcome = m->LoadSelected();
    // Close and LoadedKind together say that the dialog stays open and no design was replaced.
    EXPECT_FALSE(outcome.Close);
    EXPECT_EQ(outcome.LoadedKind, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "The Chart Designer for this type of Chart is already active !\r\nChart 'ALP 1A' "
              "cannot be loaded.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.Name, "being edited");
}

TEST_F(ChartFileDialog, LoadPutsTheChartIntoItsDesignWithTheSlotAsFileNumber) {
    auto m = Open();
    m->NodeClick(ChartNode(*m, "Alpha (AAAA)", 3));
    const ChartLoadOutcome outcome = m->LoadSelected();
    EXPECT_TRUE(outcome.Close);
    EXPECT_EQ(outcome.LoadedKind, kChartEnRoute);
    const Chart& loaded = design.ChartDesigns[kChartEnRoute];
    EXPECT_EQ(loaded.Header.Name, "Alpha-Bravo");
    EXPECT_EQ(loaded.Header.FileNumber, 3);
    // Cancelling in the rename test ends with -1 as well, so LoadedKind and not this value tells
    // whether a chart was loaded.
    EXPECT_EQ(design.ChartFileDialogResult, -1);
}

TEST_F(ChartFileDialog, EntriesWithoutDesignWindowCannotBeLoaded) {
    // Only slot 2 changes its kind. Slot 1 remains a SID and serves as the loadable
    // counterexample.
    store.ChartCatalog[2].Kind = kChartAirport;
    auto m = Open();
    m->NodeClick(ChartNode(*m, "Alpha (AAAA)", 1));
    EXPECT_TRUE(m->Buttons().Load.Enabled);
    // Kind 1 charts are listed nowhere in the groups; click such a node made by hand.
    const TreeNodeId ground = m->Tree().Add(m->Tree().Children(kTreeTop)[0], "Ground", 1);
    // The text "2" ties the node to catalogue slot 2, whose kind was changed above.
    const TreeNodeId chart = m->Tree().Add(ground, "G", 1, "2");
    m->NodeClick(chart);
    EXPECT_FALSE(m->Buttons().Load.Enabled);
    // Renaming needs no design window, so it stays available for this kind.
    EXPECT_TRUE(m->Buttons().Rename.Enabled);
    EXPECT_EQ(m->LoadSelected().LoadedKind, 0);
}

TEST_F(ChartFileDialog, SaveAsWithSevenChartsGivesSlotEight) {
    StoreMore();  // 7 charts
    ASSERT_EQ(store.ChartCatalog.UpperBound(), 7);
    const int32_t next = store.NextChartNumber;
    // A reference into the design state: saving fills in this header, and the checks below read
    // the result through it.
    Chart& c = design.ChartDesigns[kChartStar];
    c = fixtures::SimpleProcedure(kChartStar, "NEW 1A", kBravo);
    c.Header.DestLon = c.Header.DestLat = 0;  // positions come from the airport
    design.ChartFileDialogKind = kChartStar;
    auto m = Open(kChartDialogSaveAs);
    EXPECT_EQ(m->Caption(), "Save Chart as");
    EXPECT_TRUE(m->Buttons().Save.Visible);
    EXPECT_TRUE(m->Buttons().Save.Enabled);
    EXPECT_FALSE(m->Buttons().Load.Visible);
    EXPECT_FALSE(m->Buttons().Rename.Visible);
    EXPECT_FALSE(m->Buttons().Delete.Visible);
    EXPECT_EQ(m->Name(), "NEW 1A");
    m->NameChanged("NEW 1B");
    // Slots start at 1, so with seven charts stored the new one takes slot 8, which is also the
    // dialog's result.
    ASSERT_TRUE(m->SaveClicked());
    EXPECT_EQ(design.ChartFileDialogResult, 8);
    EXPECT_EQ(c.Header.FileNumber, 8);
    // The counter is raised first and then used: standing at 7, it would give the chart number 8
    // and stay at 8.
    EXPECT_EQ(c.Header.Number, next + 1);
    EXPECT_EQ(store.NextChartNumber, next + 1);
    EXPECT_EQ(c.Header.Name, "NEW 1B");
    EXPECT_FLOAT_EQ(c.Header.DestLon, kBravo.Lon);
    EXPECT_FLOAT_EQ(c.Header.DestLat, kBravo.Lat);

    Chart read;
    // Reads the chart back from disk, since the checks above saw only the copy in memory.
    ASSERT_TRUE(LoadChart(store, 8, read));
    EXPECT_EQ(read.Header, c.Header);
    EXPECT_EQ(read.Legs, c.Legs);
    // A second store on the same folder knows nothing of the first one's memory, so it proves that
    // the catalogue file was written too.
    DataStore reread;
    reread.HomeFolder = store.HomeFolder;
    ASSERT_EQ(ReadChartCatalogue(reread), StoreReadResult::Read);
    EXPECT_EQ(reread.NextChartNumber, next + 1);
    ASSERT_EQ(reread.ChartCatalog.UpperBound(), 8);
    EXPECT_EQ(reread.ChartCatalog[8], c.Header);
}

TEST_F(ChartFileDialog, SaveStaysOffWhileTheNameIsBlank) {
    Chart& c = design.ChartDesigns[kChartSid];
    c = fixtures::SimpleProcedure(kChartSid, "", kAlpha);
    design.ChartFileDialogKind = kChartSid;
    auto m = Open(kChartDialogSaveAs);
    EXPECT_FALSE(m->Buttons().Save.Enabled);
    m->NameChanged("   ");
    EXPECT_FALSE(m->Buttons().Save.Enabled);
    // The command itself refuses a blank name and does not rely on the button being off.
    EXPECT_FALSE(m->SaveClicked());
    m->NameChanged("ALP 9Z");
    EXPECT_TRUE(m->Buttons().Save.Enabled);
    // The new chart's node follows the name field as it is typed, before anything is saved.
    EXPECT_EQ(m->Tree().Node(m->NewChartNode()).Text, "ALP 9Z");
}

TEST_F(ChartFileDialog, EnRouteChartOfANewPairStandsUnderItsDestination) {
    // No stored route leads to this airport, so its destination node has to be created for the new
    // chart.
    const fixtures::FixtureAirport charlie{"Charlie", "CCCC", 8.5f, 46.5f};
    Chart& c = design.ChartDesigns[kChartEnRoute];
    c = fixtures::RouteChart("To Charlie", kAlpha, charlie, {"X", "Y", "Z"});
    design.ChartFileDialogKind = kChartEnRoute;
    auto m = Open(kChartDialogSaveAs);
    const TreeModel& t = m->Tree();
    const TreeNodeId node = m->NewChartNode();
    ASSERT_NE(node, 0);
    EXPECT_EQ(t.Node(node).Text, "To Charlie");
    EXPECT_EQ(t.Node(node).Image, 4);
    // Walks upwards from the chart: To Charlie, Charlie (CCCC), Departures to, Alpha (AAAA), and
    // then the top of the tree.
    const TreeNodeId destination = t.Parent(node);
    EXPECT_EQ(t.Node(destination).Text, "Charlie (CCCC)");
    EXPECT_EQ(t.Node(destination).Image, 7);
    const TreeNodeId group = t.Parent(destination);
    EXPECT_EQ(t.Node(group).Text, "Departures to");
    EXPECT_EQ(t.Node(t.Parent(group)).Text, "Alpha (AAAA)");
    EXPECT_EQ(t.Parent(t.Parent(group)), kTreeTop);
    // The existing pair is still there beside it.
    std::vector<std::string> others;
    for (TreeNodeId id : t.Children(group)) others.push_back(t.Node(id).Text);
    EXPECT_EQ(others, (std::vector<std::string>{"Bravo (BBBB)", "Charlie (CCCC)"}));
    // The route is listed below the new node, which is selected and in sight.
    ASSERT_EQ(t.Children(node).size(), 1u);
    EXPECT_EQ(t.Node(t.Children(node)[0]).Text, "X - Y");
    EXPECT_EQ(t.Selected(), node);
    EXPECT_TRUE(t.Node(group).Expanded);
    // The group holds the new chart's node, so collapsing it is refused and the node stays in
    // sight.
    m->Collapse(group);
    EXPECT_TRUE(t.Node(group).Expanded);
}

TEST_F(ChartFileDialog, RenameReachesFileCatalogueAndEveryNodeAndCancelStillGivesMinusOne) {
    int result = 0;
    // Takes the place of the window: ShowOpenChartDialog calls it with the design state, and the
    // model lives only for the length of that call.
    const auto opener = [&](ChartDesignState& d) {
        FileChartModel m(store, d, Services());
        m.Load(kView);
        const TreeNodeId a = ChartNode(m, "Alpha (AAAA)", 3);
        // Called for its effect alone: the route is listed under both airports, and its second
        // node has to exist before the rename.
        ChartNode(m, "Bravo (BBBB)", 3);
        EXPECT_EQ(NodesOfSlot(m, 3).size(), 2u);
        m.NodeClick(a);
        m.NameChanged("Renamed route");
        m.RenameClicked();
        for (TreeNodeId id : NodesOfSlot(m, 3)) EXPECT_EQ(m.Tree().Node(id).Text, "Renamed route");
        // The rename is already stored, so leaving cannot undo it and the button no longer offers
        // to cancel. The checks after the call confirm that the new name survives Cancel.
        EXPECT_EQ(m.Buttons().CancelCaption, "E&xit");
        m.Cancel();
        return true;
    };
    result = ShowOpenChartDialog(design, opener);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(store.ChartCatalog[3].Name, "Renamed route");
    // The name is kept in three places: the catalogue in memory, the chart's own file and the
    // catalogue file. Each is checked on its own.
    Chart read;
    ASSERT_TRUE(LoadChart(store, 3, read));
    EXPECT_EQ(read.Header.Name, "Renamed route");
    DataStore reread;
    reread.HomeFolder = store.HomeFolder;
    ReadChartCatalogue(reread);
    EXPECT_EQ(reread.ChartCatalog[3].Name, "Renamed route");
}

TEST_F(ChartFileDialog, BlankNamesAreNotTakenByRename) {
    auto m = Open();
    m->NodeClick(ChartNode(*m, "Alpha (AAAA)", 1));
    m->NameChanged("  ");
    // Unlike Save, which is off while the name is blank, Rename answers with a message and keeps
    // the old name.
    m->RenameClicked();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kBlankNameText);
    EXPECT_EQ(store.ChartCatalog[1].Name, "ALP 1A");
}

TEST_F(ChartFileDialog, DeletingSlotThreeOfFiveMovesTheFifthIntoItAfterAsking) {
    auto m = Open();
    // The nodes of slots 5 and 3 have to be in the tree before the deletion, otherwise there would
    // be nothing to renumber or remove.
    ChartNode(*m, "Bravo (BBBB)", 5);
    const TreeNodeId victim = ChartNode(*m, "Alpha (AAAA)", 3);
    ChartNode(*m, "Bravo (BBBB)", 3);
    const auto fifth = NodesOfSlot(*m, 5);
    ASSERT_EQ(fifth.size(), 1u);
    // A copy and not a reference, because the deletion moves this entry and shortens the
    // catalogue.
    const ChartHeader fifthHeader = store.ChartCatalog[5];
    design.ChartDesigns[kChartEnRoute].Header.FileNumber = 3;  // open in its window
    // Keeps an open design in step with the catalogue. Its FileNumber 3 names the deleted slot
    // here and comes out as 0.
    store.SlotChangeListeners.push_back([this](const CatalogueSlotChange& change) {
        auto& h = design.ChartDesigns[kChartEnRoute].Header;
        h.FileNumber = static_cast<int16_t>(RenumberAfterDelete(h.FileNumber, change));
    });

    m->NodeClick(victim);
    // DeleteClicked asks and acts within one call, so the answer has to be waiting. After No the
    // selection is kept, and the second call needs no new click.
    messages.QueueAnswer(MsgAnswer::No);
    m->DeleteClicked();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Do you really want to delete the chart\r\n'Alpha-Bravo' ?");
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(store.ChartCatalog.UpperBound(), 5);

    messages.QueueAnswer(MsgAnswer::Yes);
    m->DeleteClicked();
    // The last chart fills the gap: of five entries four remain, and slot 3 now holds the former
    // fifth with its FileNumber rewritten from 5 to 3.
    ASSERT_EQ(store.ChartCatalog.UpperBound(), 4);
    EXPECT_EQ(store.ChartCatalog[3].Name, fifthHeader.Name);
    EXPECT_EQ(store.ChartCatalog[3].Number, fifthHeader.Number);
    EXPECT_EQ(store.ChartCatalog[3].FileNumber, 3);
    EXPECT_TRUE(NodesOfSlot(*m, 5).empty());
    const auto moved = NodesOfSlot(*m, 3);
    // Both nodes of the deleted route are gone, so the moved chart is the only one left under slot
    // 3.
    ASSERT_EQ(moved.size(), 1u);
    // The same node id as before: the node is given its new slot in place and not built again.
    EXPECT_EQ(moved[0], fifth[0]);
    EXPECT_EQ(m->Tree().Node(moved[0]).Text, fifthHeader.Name);
    EXPECT_FALSE(m->Buttons().Delete.Enabled);
    EXPECT_EQ(m->Buttons().CancelCaption, "E&xit");
    // The deleted chart's design counts as new again.
    EXPECT_EQ(design.ChartDesigns[kChartEnRoute].Header.FileNumber, 0);
    // Loading the moved chart gives slot 3.
    m->NodeClick(moved[0]);
    // Loading through slot 3 shows that the chart's file was moved along with its catalogue entry.
    EXPECT_EQ(m->LoadSelected().LoadedKind, kChartSid);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.FileNumber, 3);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.Name, fifthHeader.Name);
}

TEST_F(ChartFileDialog, MissingOrDamagedFilesAreReportedAndChangeNothing) {
    const auto file2 = NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 2, false);
    // The catalogue in memory still lists both charts, so their nodes appear although one file is
    // missing and the other is cut to 40 bytes.
    std::filesystem::remove(file2);
    const auto file4 = NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 4, false);
    std::filesystem::resize_file(file4, 40);
    const struct {
        int32_t slot;
        int kind;
        // Compared with the whole message, not just its start. An empty string skips the
        // comparison, leaving only the number of messages checked.
        std::string messageStart;
    } cases[] = {
        {2, kChartStar, "Chart file '" + file2.string() + "' not found !"},
        {4, kChartApproach, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // A marker that would be overwritten if a failed load reached the design chart.
        design.ChartDesigns[c.kind].Header.Name = "kept";
        const std::string before = store.ChartCatalog[c.slot].Name;
        auto m = Open();
        const TreeNodeId node = ChartNode(*m, "Alpha (AAAA)", c.slot);
        m->Expand(node);
        EXPECT_TRUE(m->Tree().Children(node).empty());  // no content lines
        // Drops whatever opening and expanding may have reported, so that the count below belongs
        // to the load alone.
        messages.Clear();
        m->NodeClick(node);
        EXPECT_EQ(m->LoadSelected().LoadedKind, 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        if (!c.messageStart.empty()) EXPECT_EQ(messages.shown()[0].text, c.messageStart);
        EXPECT_EQ(design.ChartDesigns[c.kind].Header.Name, "kept");
        messages.Clear();
        m->NameChanged("new name");
        // The file cannot be read, so the rename stops with one message, and both catalogue and
        // tree keep the old name.
        m->RenameClicked();
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(store.ChartCatalog[c.slot].Name, before);
        EXPECT_EQ(m->Tree().Node(node).Text, before);
    }
    // The failed renames must neither create the missing file nor write to the damaged one, which
    // still has its 40 bytes.
    EXPECT_FALSE(std::filesystem::exists(file2));
    EXPECT_EQ(std::filesystem::file_size(file4), 40u);
}

TEST_F(ChartFileDialog, AFullCatalogueRefusesANewChart) {
    // One more than the highest slot, because entry 0 is not a chart: UpperBound then equals
    // kMaxChartSlot.
    store.ChartCatalog.resize(kMaxChartSlot + 1);
    Chart c = fixtures::SimpleProcedure(kChartSid, "ALP 1Z", kAlpha);
    // 0 means that no slot was given. The header's FileNumber stays 0 too, so the chart still
    // counts as new.
    EXPECT_EQ(EnterNewChart(c, store, "ALP 1Z"), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kCatalogueFullText);
    EXPECT_EQ(store.ChartCatalog.UpperBound(), kMaxChartSlot);
    EXPECT_EQ(c.Header.FileNumber, 0);
}

}  // namespace
}  // namespace vp
