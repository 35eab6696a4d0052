// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print on a real print server: a server of the test's own (cupsd on a socket in the
// test's folder) with one queue that writes its jobs into a file, started before the program so
// that the program prints on it. The chart and the plan arrive in the queue's file, one job per
// print on every road; a queue stopped or not accepting jobs, and a job the server refuses, are
// reported on every road with the server's reason, and nothing arrives. The server stopped while
// the program runs leaves it the PDF printer until it answers again. A queue removed, or the server
// stopped, while the print dialog is open: Print says so in words the pilot can act on, and the
// dialog, still open, offers what is there (the system's default printer, the PDF printer), where
// the next Print prints. The PDF printer that stood in gives way to a printer that takes jobs
// again (resumed, the server started again) at the next Print or Preview, in the dialog and in
// the previews. No print leaves a file in the program's temporary folder (the test's own).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf_pages.h"
#include "platform/print_queue.h"
#include "platform/ui/qt_printer.h"
#include "printing_program.h"
#include "tools/printserver/test_print_server.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/scoped_environment.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// The queue's name and description in the system's letters (UTF-8), and the name as a message
// shows it, in the messages' 8-bit letters.
const char* const kQueue =
    "Dr\xC3\xBC"
    "cker\xE2\x82\xAC";
const char* const kDescription = "B\xC3\xBCro-Drucker \xC3\x86\xC5\x92";
const char* const kQueueInMessages =
    "Dr\xFC"
    "cker\x80";

class PrintServerRoad : public testing::PrintingProgram {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        if (!testing::TestPrintServer::Installed())
            GTEST_SKIP() << "cupsd is not installed (Debian package cups)";
        server =
            std::make_unique<testing::TestPrintServer>(serverFolder.path(), unfinishedJobsPerQueue);
        ASSERT_TRUE(server->Running()) << server->Error();
        queueFile = server->AddFileQueue(kQueue, kDescription);
        ASSERT_FALSE(queueFile.empty()) << server->Error();
        ASSERT_NO_FATAL_FAILURE(AddQueues());
        environment.Set("TMPDIR", programTemp.str());
        PrintingProgram::SetUp();
    }
    void TearDown() override {
        PrintingProgram::TearDown();
        server.reset();
    }
    // More queues of the server, before the program starts and takes the default one.
    virtual void AddQueues() {}
    // The texts of the pages the queue wrote, once they hold text: the server prints apart
    // from the program.
    std::vector<std::string> Arrived(const std::string& text) {
        std::vector<std::string> pages;
        testing::RunEventsUntil([&] {
            pages = testing::PdfPageTexts(queueFile);
            return std::any_of(pages.begin(), pages.end(), [&text](const std::string& page) {
                return page.find(text) != std::string::npos;
            });
        });
        return pages;
    }
    // File > Print as FilePrint walks it; afterwards the program's temporary folder is empty.
    void Print(const std::function<void(QWidget&)>& act) {
        FilePrint(act);
        ExpectNothingLeft();
    }
    // The plan window's "Preview Flightplan" with act run on the preview; then as Print.
    void PrintFromThePlanWindow(const std::function<void(QWidget&)>& act) {
        script.onWindow = act;
        script.Start();
        window->C_PreviewDirect->click();
        script.Stop();
        ExpectNothingLeft();
    }
    void ExpectNothingLeft() {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(programTemp.path()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{}) << "left in the temporary folder";
    }
    // Once the server has finished every job it holds: how many it was given in all (it keeps
    // the finished ones).
    std::optional<int> JobsWhenDone() {
        const bool done =
            testing::RunEventsUntil([this] { return server->JobsUnfinished(kQueue) == 0; });
        if (!done) return std::nullopt;
        return server->JobsGiven(kQueue);
    }
    void Admin(const std::vector<std::string>& command) {
        ASSERT_TRUE(server->Command(command.front(), {command.begin() + 1, command.end()}))
            << server->Error();
    }

    // Any number, as a pilot's server takes them.
    int unfinishedJobsPerQueue = 0;
    testing::TempFolder serverFolder, programTemp;
    testing::ScopedEnvironment environment;
    std::unique_ptr<testing::TestPrintServer> server;
    fs::path queueFile;
};

const testing::PrintRoad& kChartInTheDialog = testing::kPrintRoads[0];
const testing::PrintRoad& kPlanInTheDialog = testing::kPrintRoads[1];

// The chart printed in the print dialog, which shows the printer it prints on in *printer.
std::function<void(QWidget&)> ChartNaming(QString* printer) {
    return [printer](QWidget& w) {
        if (auto* d = dynamic_cast<FPrint*>(&w)) *printer = d->T_Printer()->text();
        kChartInTheDialog.Act(w);
    };
}

// The print dialog as a failed Print leaves it: the printer it showed, the boxes the Print
// gave, and then whether it is still open, the printer it offers and whether Print is offered.
struct DialogAfterAFailedPrint {
    QString Before, After;
    std::vector<std::string> Said;
    bool StillOpen = false;
    bool PrintEnabled = false;
    bool SetupEnabled = false;
};

// In the print dialog: the chart (or the plan) printed with a click on Print, what the dialog then
// shows noted in *shown (the boxes taken from the pilot's messages), Print clicked again, then
// Exit.
void PrintTwiceInTheDialog(QWidget& w, DialogAfterAFailedPrint* shown,
                           ScopedScriptedMessages* messages, bool plan = false) {
    auto* d = dynamic_cast<FPrint*>(&w);
    if (!d) return;
    const QPointer<FPrint> dialog(d);
    shown->Before = d->T_Printer()->text();
    QTest::mouseClick(plan ? d->OPT_PrintFP() : d->OPT_PrintChart(), Qt::LeftButton);
    QTest::mouseClick(d->C_Print(), Qt::LeftButton);
    for (const auto& box : messages->shown()) shown->Said.push_back(box.text);
    messages->Clear();
    if (!dialog) return;
    shown->StillOpen = d->isVisible();
    shown->After = d->T_Printer()->text();
    shown->PrintEnabled = d->C_Print()->isEnabled();
    shown->SetupEnabled = d->C_Setup()->isEnabled();
    QTest::mouseClick(d->C_Print(), Qt::LeftButton);
    d->C_Cancel_Click();
}

TEST_F(PrintServerRoad, TheChartAndThePlanArriveInTheQueue) {
    QString printer;
    Print(ChartNaming(&printer));
    EXPECT_EQ(printer, QString::fromUtf8(kQueue));
    const auto chart = Arrived(" Chart generated by ");
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_NE(chart[0].find("Scenery Chart: "), std::string::npos) << chart[0];

    GenerateDemoPlan();
    fs::remove(queueFile);
    Print(kPlanInTheDialog.Act);
    const auto plan = Arrived("End of Flightplan");
    ASSERT_GE(plan.size(), 2u);
    EXPECT_NE(plan.front().find("1) Flight Information"), std::string::npos);
    EXPECT_NE(plan.front().find("LSZH"), std::string::npos);
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
    EXPECT_TRUE(files.shown().empty());  // no file is asked for
}

// The queue's state or the server's refusal, set with CUPS's own commands, and the reason the
// server gives for it.
struct Refusal {
    const char* Name;
    std::vector<std::vector<std::string>> Make, Undo;
    // Our words for the queue's state, with the reason an administrator gave; empty: the
    // server's answer to a job lp hands it then.
    std::string Reason;
};

// A server that keeps one unfinished job per queue and refuses the next. Its one queue is the
// only printer: a print refused is refused again until the queue takes jobs; while the queue
// takes none, the words say that printing again writes a PDF file.
class PrintServerRefusal : public PrintServerRoad {
  protected:
    PrintServerRefusal() { unfinishedJobsPerQueue = 1; }
};

TEST_F(PrintServerRefusal, AQueueThatTakesNoJobAndARefusedJobAreReportedOnEveryRoad) {
    GenerateDemoPlan();
    messages.Clear();
    const fs::path held = out.Write("held.pdf", "%PDF-1.4\n%%EOF\n");
    const std::string says = kServerSays;
    const Refusal refusals[] = {
        {"the queue paused",
         {{"cupsdisable", kQueue}},
         {{"cupsenable", kQueue}},
         kQueuePausedNoneTakesJobs},
        {"the queue paused with a reason",
         {{"cupsdisable", "-r", "Paper jam in tray 2", kQueue}},
         {{"cupsenable", kQueue}},
         kQueuePausedNoneTakesJobs + says + "Paper jam in tray 2."},
        {"the queue rejecting jobs",
         {{"cupsreject", kQueue}},
         {{"cupsaccept", kQueue}},
         kQueueRejectingNoneTakesJobs},
        {"the queue rejecting jobs with a reason",
         {{"cupsreject", "-r", "Closed for the night!", kQueue}},
         {{"cupsaccept", kQueue}},
         kQueueRejectingNoneTakesJobs + says + "Closed for the night!"},
        {"the queue paused and rejecting jobs",
         {{"cupsdisable", kQueue}, {"cupsreject", "-r", "Out of toner", kQueue}},
         {{"cupsaccept", kQueue}, {"cupsenable", kQueue}},
         kQueuePausedAndRejectingNoneTakesJobs + says + "Out of toner."},
        {"a job the server refuses: the queue's one unfinished job is held",
         {{"lp", "-d", kQueue, "-H", "indefinite", held.string()}},
         {{"cancel", "-a", kQueue}},
         ""},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Name);
        for (const auto& command : refusal.Make) ASSERT_NO_FATAL_FAILURE(Admin(command));
        std::string reason = refusal.Reason;
        if (reason.empty()) {
            // What the server answers lp, which hands it a job as the program does.
            std::string said;
            ASSERT_FALSE(server->Command("lp", {"-d", kQueue, held.string()}, &said));
            // "<lp's path>: <the server's reason>"
            const size_t colon = said.find(": ");
            ASSERT_NE(colon, std::string::npos) << said;
            reason = said.substr(colon + 2, said.find_last_not_of('\n') - colon - 1);
        }
        for (const testing::PrintRoad& road : testing::kPrintRoads) {
            SCOPED_TRACE(road.Name);
            fs::remove(queueFile);
            Print(road.Act);
            std::vector<std::string> shown;
            for (const auto& box : messages.shown()) {
                shown.push_back(box.text);
                EXPECT_EQ(box.icon, MsgIcon::Error);
            }
            EXPECT_EQ(shown,
                      std::vector<std::string>{std::string("Could not print on ") +
                                               kQueueInMessages + " !\r\n\r\nReason: " + reason});
            messages.Clear();
        }
        for (const auto& command : refusal.Undo) ASSERT_NO_FATAL_FAILURE(Admin(command));
        EXPECT_FALSE(fs::exists(queueFile));
    }
    // The queue takes jobs again: the chart prints.
    Print(kChartInTheDialog.Act);
    EXPECT_EQ(Arrived(" Chart generated by ").size(), 1u);
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
}

TEST_F(PrintServerRoad, EveryRoadHandsTheQueueOneJob) {
    GenerateDemoPlan();
    messages.Clear();
    int prints = 0;
    for (const testing::PrintRoad& road : testing::kPrintRoads) {
        SCOPED_TRACE(road.Name);
        fs::remove(queueFile);
        Print(road.Act);
        ++prints;
        EXPECT_FALSE(Arrived(road.Plan ? "1) Flight Information" : " Chart generated by ").empty());
        EXPECT_EQ(JobsWhenDone(), prints);
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
    }
}

TEST_F(PrintServerRoad, AServerStoppedWhileTheProgramRunsLeavesThePdfPrinterUntilItAnswers) {
    GenerateDemoPlan();
    messages.Clear();
    const testing::PrintRoad& planPage = testing::kPrintRoads[4];
    QString printer;
    Print(ChartNaming(&printer));
    EXPECT_EQ(printer, QString::fromUtf8(kQueue));
    EXPECT_EQ(Arrived(" Chart generated by ").size(), 1u);

    // Gone while the print dialog is open: Print says so in words the pilot can act on, and the
    // dialog, still open, offers the PDF printer: Print again asks for a file and writes it.
    const fs::path dialogPdf = out.path() / "Stopped server dialog.pdf";
    files.QueuePath(dialogPdf);
    DialogAfterAFailedPrint shown;
    Print([&](QWidget& w) {
        if (dynamic_cast<FPrint*>(&w)) server->Stop();
        PrintTwiceInTheDialog(w, &shown, &messages);
    });
    ASSERT_FALSE(server->Running());
    EXPECT_EQ(shown.Before, QString::fromUtf8(kQueue));
    EXPECT_EQ(shown.Said,
              std::vector<std::string>{
                  std::string("Could not print on ") + kQueueInMessages +
                  " !\r\n\r\nReason: The print server does not answer: printing has stopped on "
                  "this computer. Print again to print into a PDF file, or start the print server "
                  "again to print on its printers."});
    EXPECT_TRUE(shown.StillOpen) << "the dialog closed";
    EXPECT_EQ(shown.After, QString(kPdfPrinterName));
    EXPECT_TRUE(shown.PrintEnabled) << "Print is not offered";
    EXPECT_EQ(files.shown().size(), 1u);
    const auto dialogPages = testing::PdfPageTexts(dialogPdf);
    ASSERT_EQ(dialogPages.size(), 1u);
    EXPECT_NE(dialogPages[0].find(" Chart generated by "), std::string::npos) << dialogPages[0];
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;

    // The next prints ask again: no printer answers, so the PDF printer asks for its file, first
    // from the plan window's preview, then from File > Print.
    const fs::path planPdf = out.path() / "Stopped server plan.pdf";
    files.QueuePath(planPdf);
    PrintFromThePlanWindow(planPage.Act);
    const auto planPages = testing::PdfPageTexts(planPdf);
    ASSERT_EQ(planPages.size(), 1u);
    EXPECT_NE(planPages[0].find("1) Flight Information"), std::string::npos) << planPages[0];
    const fs::path pdf = out.path() / "Stopped server.pdf";
    files.QueuePath(pdf);
    Print(ChartNaming(&printer));
    EXPECT_EQ(printer, kPdfPrinterName);
    EXPECT_EQ(files.shown().size(), 3u);
    const auto pages = testing::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(" Chart generated by "), std::string::npos) << pages[0];
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;

    // The server answers again: its queue is offered and takes the next jobs.
    ASSERT_TRUE(server->Start()) << server->Error();
    const std::optional<int> before = server->JobsGiven(kQueue);
    ASSERT_TRUE(before) << server->Error();
    fs::remove(queueFile);
    PrintFromThePlanWindow(planPage.Act);
    EXPECT_EQ(Arrived("1) Flight Information").size(), 1u);
    EXPECT_EQ(JobsWhenDone(), *before + 1);
    fs::remove(queueFile);
    Print(ChartNaming(&printer));
    EXPECT_EQ(printer, QString::fromUtf8(kQueue));
    EXPECT_EQ(Arrived(" Chart generated by ").size(), 1u);
    EXPECT_EQ(files.shown().size(), 3u);
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
}

// The server stopped while the print dialog is open, and started again while it is still open:
// the dialog, which offered the PDF printer (with nothing to set up), offers the server's queue
// again at the next print, which arrives there without a file asked for; so does a print from
// the plan's preview opened from that dialog, the server started again while the preview shows.
TEST_F(PrintServerRoad, AServerStartedAgainWhileTheDialogIsOpenTakesTheNextPrint) {
    GenerateDemoPlan();
    messages.Clear();
    const std::string gone =
        std::string("Could not print on ") + kQueueInMessages + " !\r\n\r\nReason: " + kServerGone;
    struct Seen {
        std::vector<std::string> Said;
        QString Offered, OfferedAgain;
        bool SetupWithPdf = true, SetupAgain = false;
    };
    // In the dialog: the server stopped, Print (refused), what the dialog offers then.
    const auto stopAndPrint = [this](FPrint& d, Seen& seen) {
        server->Stop();
        QTest::mouseClick(d.C_Print(), Qt::LeftButton);
        for (const auto& box : messages.shown()) seen.Said.push_back(box.text);
        messages.Clear();
        seen.Offered = d.T_Printer()->text();
        seen.SetupWithPdf = d.C_Setup()->isEnabled();
    };
    const auto expectSeen = [&](const Seen& seen) {
        EXPECT_EQ(seen.Said, std::vector<std::string>{gone});
        EXPECT_EQ(seen.Offered, QString(kPdfPrinterName));
        EXPECT_FALSE(seen.SetupWithPdf) << "Printer ... offered for the PDF printer";
        EXPECT_EQ(seen.OfferedAgain, QString::fromUtf8(kQueue));
        EXPECT_TRUE(seen.SetupAgain) << "Printer ... not offered for the queue";
    };

    {
        SCOPED_TRACE("Print in the dialog");
        Seen inDialog;
        Print([&](QWidget& w) {
            auto* d = dynamic_cast<FPrint*>(&w);
            if (!d) return;
            QTest::mouseClick(d->OPT_PrintChart(), Qt::LeftButton);
            stopAndPrint(*d, inDialog);
            ASSERT_TRUE(server->Start()) << server->Error();
            QTest::mouseClick(d->C_Print(), Qt::LeftButton);
            inDialog.OfferedAgain = d->T_Printer()->text();
            inDialog.SetupAgain = d->C_Setup()->isEnabled();
            d->C_Cancel_Click();
        });
        expectSeen(inDialog);
        EXPECT_EQ(Arrived(" Chart generated by ").size(), 1u);
        EXPECT_TRUE(files.shown().empty()) << "a PDF file was asked for";
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
    }
    // The server started again while a preview opened from the dialog shows: its print goes to
    // the queue, on paper turned as the dialog turned it for what it prints.
    struct InAPreview {
        const char* Name;
        bool Plan;
        const char* Printed;
    };
    for (const InAPreview& preview :
         {InAPreview{"Print all Pages in the plan's preview", true, "1) Flight Information"},
          InAPreview{"Print in the chart's preview", false, " Chart generated by "}}) {
        SCOPED_TRACE(preview.Name);
        fs::remove(queueFile);
        Seen inPreview;
        Print([&](QWidget& w) {
            if (auto* d = dynamic_cast<FPrint*>(&w)) {
                QTest::mouseClick(preview.Plan ? d->OPT_PrintFP() : d->OPT_PrintChart(),
                                  Qt::LeftButton);
                stopAndPrint(*d, inPreview);
                QTest::mouseClick(d->C_Preview(), Qt::LeftButton);
                inPreview.OfferedAgain = d->T_Printer()->text();
                inPreview.SetupAgain = d->C_Setup()->isEnabled();
                d->C_Cancel_Click();
                return;
            }
            QPushButton* print = nullptr;
            if (auto* p = dynamic_cast<FPrintFP*>(&w)) print = p->C_PrintAll();
            if (auto* p = dynamic_cast<FPrintPreview*>(&w)) print = p->C_Print();
            if (!print) return;
            ASSERT_TRUE(server->Start()) << server->Error();
            QTest::mouseClick(print, Qt::LeftButton);
            dynamic_cast<QDialog&>(w).reject();
        });
        expectSeen(inPreview);
        EXPECT_FALSE(Arrived(preview.Printed).empty());
        const QSizeF paper = testing::PdfPageSizeCm(queueFile, 0);
        EXPECT_EQ(paper.width() < paper.height(), preview.Plan)
            << "paper turned wrong: " << paper.width() << " x " << paper.height() << " cm";
        EXPECT_TRUE(files.shown().empty()) << "a PDF file was asked for";
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
    }
}

// Two queues of a pilot's, "Buero" and "Hangar" (the server's default when the program starts,
// so that the print dialog opens on it), besides the first queue, listed between them.
class PrintServerPausedQueue : public PrintServerRoad {
  protected:
    void AddQueues() override {
        for (const char* name : {kBuero, kHangar}) {
            queueFiles[name] = server->AddFileQueue(name, std::string(name) + " printer");
            ASSERT_FALSE(queueFiles[name].empty()) << server->Error();
        }
        Admin({"lpadmin", "-d", kHangar});
    }
    // The program prints on Hangar again, as when it started: File > Print opened and left
    // while no other printer takes jobs (the dialog offers the first one that does).
    void PrintOnHangarAgain() {
        for (const char* name : {kBuero, kQueue}) Admin({"cupsdisable", name});
        FilePrint([](QWidget& w) {
            if (auto* d = dynamic_cast<FPrint*>(&w)) d->C_Cancel_Click();
        });
        for (const char* name : {kBuero, kQueue}) Admin({"cupsenable", name});
    }
    static constexpr const char* kBuero = "Buero";
    static constexpr const char* kHangar = "Hangar";
    std::map<std::string, fs::path> queueFiles;
};

// The printer the dialog shows paused, or rejecting jobs, while it is open: Print says so in our
// words (with the reason the administrator gave), and the dialog, still open, offers a printer
// that takes jobs, where Print then prints: the server's default, else the first listed. Each
// round starts on the printer the last one offered, the other queue left as it was.
TEST_F(PrintServerPausedQueue, APausedOrRejectingPrinterGivesWayToOneThatTakesJobs) {
    const std::string says = kServerSays;
    const Refusal refusals[] = {
        {"paused", {{"cupsdisable"}}, {{"cupsenable"}}, kQueuePaused},
        {"rejecting jobs", {{"cupsreject"}}, {{"cupsaccept"}}, kQueueRejecting},
        {"paused with a reason",
         {{"cupsdisable", "-r", "Paper jam in tray 2"}},
         {{"cupsenable"}},
         kQueuePaused + says + "Paper jam in tray 2."},
        {"paused and rejecting jobs",
         {{"cupsdisable"}, {"cupsreject"}},
         {{"cupsaccept"}, {"cupsenable"}},
         kQueuePausedAndRejecting},
    };
    std::string shows = kHangar;
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Name);
        const std::string other = shows == kHangar ? kBuero : kHangar;
        const auto onTheQueue = [&](std::vector<std::string> command) {
            command.push_back(shows);
            return command;
        };
        for (const auto& [name, file] : queueFiles) fs::remove(file);
        DialogAfterAFailedPrint shown;
        Print([&](QWidget& w) {
            if (dynamic_cast<FPrint*>(&w))
                for (const auto& command : refusal.Make) Admin(onTheQueue(command));
            PrintTwiceInTheDialog(w, &shown, &messages);
        });
        EXPECT_EQ(shown.Before, QString::fromStdString(shows));
        EXPECT_EQ(shown.Said, std::vector<std::string>{"Could not print on " + shows +
                                                       " !\r\n\r\nReason: " + refusal.Reason});
        EXPECT_TRUE(shown.StillOpen) << "the dialog closed";
        EXPECT_EQ(shown.After, QString::fromStdString(other));
        EXPECT_TRUE(shown.PrintEnabled) << "Print is not offered";
        queueFile = queueFiles[other];
        EXPECT_EQ(Arrived(" Chart generated by ").size(), 1u);
        EXPECT_FALSE(fs::exists(queueFiles[shows]));
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
        for (const auto& command : refusal.Undo)
            ASSERT_NO_FATAL_FAILURE(Admin(onTheQueue(command)));
        shows = other;
    }
}

// The words after a printer's state where no other printer takes jobs either: the next Print
// writes a PDF file, or the pilot mends the printer.
const std::string kNoOtherPrinter =
    " No other printer on this computer takes jobs either. Print again to print into a PDF "
    "file, or ";
const std::string kPausedNoOtherPrinter =
    "This printer is paused on the print server: it prints no job until it is resumed "
    "there." +
    kNoOtherPrinter + "resume this printer.";

// The printer the dialog shows, and every other queue of the server, paused or rejecting jobs
// while the dialog is open (as CUPS's commands leave them): Print says that no printer takes
// jobs, with the reason the administrator gave, and the dialog, still open, offers the PDF
// printer (nothing to set up), where the next Print writes the file the pilot chooses; nothing
// arrives in a queue. Where one other queue takes jobs, it is offered and takes the next Print.
TEST_F(PrintServerPausedQueue, WhenNoPrinterTakesJobsTheDialogOffersThePdfPrinter) {
    struct Row {
        const char* Name;
        const char* Shows;  // the server's default as the dialog opens
        std::vector<std::vector<std::string>> Make;
        std::string Reason;
        std::string Offered;  // kPdfPrinterName: the next Print writes a PDF file
    };
    const std::string says = kServerSays;
    const Row rows[] = {
        {"every printer paused, the one shown with a reason",
         kHangar,
         {{"cupsdisable", "-r", "Paper jam in tray 2", kHangar},
          {"cupsdisable", kBuero},
          {"cupsdisable", kQueue}},
         kPausedNoOtherPrinter + says + "Paper jam in tray 2.",
         kPdfPrinterName},
        {"the printer shown paused, one other paused and rejecting, one rejecting",
         kBuero,
         {{"cupsdisable", kBuero},
          {"cupsdisable", kHangar},
          {"cupsreject", "-r", "Out of toner", kHangar},
          {"cupsreject", kQueue}},
         kPausedNoOtherPrinter,
         kPdfPrinterName},
        {"the printer shown rejecting with a reason, the others paused",
         kHangar,
         {{"cupsreject", "-r", "Closed for the night!", kHangar},
          {"cupsdisable", kBuero},
          {"cupsdisable", kQueue}},
         "This printer takes no jobs: the print server rejects every job for it." +
             kNoOtherPrinter + "let this printer accept jobs again." + says +
             "Closed for the night!",
         kPdfPrinterName},
        {"the printer shown paused and rejecting, the others rejecting",
         kBuero,
         {{"cupsdisable", kBuero},
          {"cupsreject", "-r", "Out of toner", kBuero},
          {"cupsreject", kHangar},
          {"cupsreject", kQueue}},
         "This printer is paused on the print server and takes no jobs." + kNoOtherPrinter +
             "resume this printer and let it accept jobs again." + says + "Out of toner.",
         kPdfPrinterName},
        {"the printer shown paused, one other paused and rejecting, one taking jobs",
         kHangar,
         {{"cupsdisable", kHangar}, {"cupsdisable", kBuero}, {"cupsreject", kBuero}},
         "This printer is paused on the print server: it prints no job until it is resumed "
         "there. Print again to print on the printer offered now, or resume this printer.",
         kQueue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Admin({"lpadmin", "-d", row.Shows});
        for (const auto& [name, file] : queueFiles) fs::remove(file);
        fs::remove(queueFile);
        const bool toPdf = row.Offered == kPdfPrinterName;
        const fs::path pdf = out.path() / (std::string(row.Name) + ".pdf");
        if (toPdf) files.QueuePath(pdf);
        const size_t asked = files.shown().size();
        DialogAfterAFailedPrint shown;
        Print([&](QWidget& w) {
            if (dynamic_cast<FPrint*>(&w))
                for (const auto& command : row.Make) Admin(command);
            PrintTwiceInTheDialog(w, &shown, &messages);
        });
        EXPECT_EQ(shown.Before, QString(row.Shows));
        EXPECT_EQ(shown.Said,
                  std::vector<std::string>{std::string("Could not print on ") + row.Shows +
                                           " !\r\n\r\nReason: " + row.Reason});
        EXPECT_TRUE(shown.StillOpen) << "the dialog closed";
        EXPECT_EQ(shown.After, QString::fromStdString(row.Offered));
        EXPECT_TRUE(shown.PrintEnabled) << "Print is not offered";
        EXPECT_EQ(shown.SetupEnabled, !toPdf) << "Printer ... offered for the wrong printer";
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
        messages.Clear();
        if (toPdf) {
            EXPECT_EQ(files.shown().size(), asked + 1) << "no PDF file asked for";
            const auto pages = testing::PdfPageTexts(pdf);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_NE(pages[0].find(" Chart generated by "), std::string::npos) << pages[0];
            EXPECT_FALSE(fs::exists(queueFile)) << "a queue printed";
        } else {
            EXPECT_EQ(files.shown().size(), asked) << "a PDF file was asked for";
            EXPECT_EQ(Arrived(" Chart generated by ").size(), 1u);
        }
        for (const auto& [name, file] : queueFiles) EXPECT_FALSE(fs::exists(file)) << name;
        for (const char* name : {kQueue, kBuero, kHangar}) {
            ASSERT_NO_FATAL_FAILURE(Admin({"cupsenable", name}));
            ASSERT_NO_FATAL_FAILURE(Admin({"cupsaccept", name}));
        }
    }
}

// A print button pressed twice, in the print dialog or in a preview opened from it.
struct PrintTwiceRoad {
    const char* Name;
    bool Plan;
    const char* Printed;  // a text of what it prints
    // The button in w, or null where w is not the window it is in.
    QPushButton* (*Button)(QWidget& w);
};

template <class Window, QPushButton* (Window::*button)() const>
QPushButton* ButtonOf(QWidget& w) {
    auto* window = dynamic_cast<Window*>(&w);
    return window ? (window->*button)() : nullptr;
}

const PrintTwiceRoad kPrintTwiceRoads[] = {
    {"Print of the flight plan in the print dialog", true, "1) Flight Information",
     ButtonOf<FPrint, &FPrint::C_Print>},
    {"Print in the chart's preview", false, " Chart generated by ",
     ButtonOf<FPrintPreview, &FPrintPreview::C_Print>},
    {"Print all Pages in the plan's preview", true, "1) Flight Information",
     ButtonOf<FPrintFP, &FPrintFP::C_PrintAll>},
    {"Print current Page in the plan's preview", true, "1) Flight Information",
     ButtonOf<FPrintFP, &FPrintFP::C_PrintPage>},
};

// Where a road's second press is: the same button again, or, where the first press was in a
// preview, the preview closed and Print pressed in the dialog.
enum class SecondPress { InTheSameWindow, InTheDialog };

// What the print dialog showed on a road of kPrintTwiceRoads: the printer as it opened, the boxes
// the first press gave, the printer it offered for a second press of its own (empty where that
// press was in a preview), and the printer as the pilot left it, with whether it offered its
// set-up then.
struct PrintedTwice {
    QString Before, Offered, Left;
    std::vector<std::string> Said;
    bool SetupEnabled = false;
};

// On a road of kPrintTwiceRoads: in the print dialog what the road prints chosen, and Preview
// clicked where the road's button is in a preview; the button pressed, the boxes it gave noted in
// *shown, between run, the second press where `again` says, then the windows left.
void PrintTwiceOnTheRoad(QWidget& w, const PrintTwiceRoad& road, PrintedTwice* shown,
                         ScopedScriptedMessages* messages,
                         const std::function<void()>& between = {},
                         SecondPress again = SecondPress::InTheSameWindow) {
    const auto pressInTheDialog = [shown](FPrint& d) {
        shown->Offered = d.T_Printer()->text();
        QTest::mouseClick(d.C_Print(), Qt::LeftButton);
    };
    const auto leave = [shown](FPrint& d) {
        shown->Left = d.T_Printer()->text();
        shown->SetupEnabled = d.C_Setup()->isEnabled();
        d.C_Cancel_Click();
    };
    auto* d = dynamic_cast<FPrint*>(&w);
    QPushButton* print = road.Button(w);
    if (d) {
        shown->Before = d->T_Printer()->text();
        QTest::mouseClick(road.Plan ? d->OPT_PrintFP() : d->OPT_PrintChart(), Qt::LeftButton);
        if (!print) {
            // The first press is in the preview.
            QTest::mouseClick(d->C_Preview(), Qt::LeftButton);
            if (again == SecondPress::InTheDialog) pressInTheDialog(*d);
            leave(*d);
            return;
        }
    }
    if (!print) return;
    QTest::mouseClick(print, Qt::LeftButton);
    for (const auto& box : messages->shown()) shown->Said.push_back(box.text);
    messages->Clear();
    if (between) between();
    if (d) {
        pressInTheDialog(*d);
        leave(*d);
        return;
    }
    if (again == SecondPress::InTheSameWindow) QTest::mouseClick(print, Qt::LeftButton);
    dynamic_cast<QDialog&>(w).reject();
}

// The printers paused and rejecting before File > Print: each print shows the printer as the
// dialog opens, says at its first press that no printer takes jobs, and its second press writes
// the PDF file the pilot chooses, on every road that prints.
TEST_F(PrintServerPausedQueue, WhenNoPrinterTakesJobsEveryRoadWritesThePdfFileNext) {
    GenerateDemoPlan();
    messages.Clear();
    Admin({"cupsdisable", kHangar});
    Admin({"cupsreject", "-r", "Out of toner", kHangar});
    Admin({"cupsdisable", kBuero});
    Admin({"cupsreject", kQueue});
    const std::string said =
        std::string("Could not print on ") + kHangar +
        " !\r\n\r\nReason: This printer is paused on the print server and takes no jobs." +
        kNoOtherPrinter + "resume this printer and let it accept jobs again." + kServerSays +
        "Out of toner.";
    for (const PrintTwiceRoad& road : kPrintTwiceRoads) {
        SCOPED_TRACE(road.Name);
        const fs::path pdf = out.path() / (std::string(road.Name) + ".pdf");
        files.QueuePath(pdf);
        PrintedTwice shown;
        Print([&](QWidget& w) { PrintTwiceOnTheRoad(w, road, &shown, &messages); });
        EXPECT_EQ(shown.Before, QString(kHangar));
        EXPECT_EQ(shown.Said, std::vector<std::string>{said});
        EXPECT_EQ(shown.Left, QString(kPdfPrinterName))
            << "the dialog offers a printer that refuses";
        const auto pages = testing::PdfPageTexts(pdf);
        ASSERT_FALSE(pages.empty()) << "no PDF file written";
        EXPECT_NE(pages[0].find(road.Printed), std::string::npos) << pages[0];
        for (const auto& [name, file] : queueFiles) EXPECT_FALSE(fs::exists(file)) << name;
        EXPECT_FALSE(fs::exists(queueFile));
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
        messages.Clear();
    }
}

// The printer shown refusing jobs from the moment the dialog opens, so that every road's first
// press is refused, and a printer that takes jobs when the pilot prints again: the printer shown,
// resumed after the refusal had the PDF printer stand in, or another queue that took jobs all
// along, which the dialog offers after the refusal also where it came from a preview. The second
// press prints there, and no PDF file is asked for; the dialog then offers that printer, with
// its set-up.
TEST_F(PrintServerPausedQueue, WhereAPrinterTakesJobsEveryRoadPrintsOnItNext) {
    GenerateDemoPlan();
    messages.Clear();
    struct Row {
        const char* Name;
        std::vector<std::vector<std::string>> Make, Between;
        SecondPress Again;
        std::string Reason;
        const char* Offered;  // for a second press in the dialog
        const char* PrintsOn;
    };
    const std::vector<std::vector<std::string>> anotherTakesJobs = {
        {"cupsdisable", kHangar}, {"cupsdisable", kBuero}, {"cupsreject", kBuero}};
    const std::string offeredNow =
        "This printer is paused on the print server: it prints no job until it is resumed "
        "there. Print again to print on the printer offered now, or resume this printer.";
    const Row rows[] = {
        {"every printer paused, the printer shown resumed after the refusal",
         {{"cupsdisable", kHangar}, {"cupsdisable", kBuero}, {"cupsdisable", kQueue}},
         {{"cupsenable", kHangar}},
         SecondPress::InTheSameWindow,
         kPausedNoOtherPrinter,
         kPdfPrinterName,
         kHangar},
        {"the printer shown paused, one other paused and rejecting, one taking jobs",
         anotherTakesJobs,
         {},
         SecondPress::InTheSameWindow,
         offeredNow,
         kQueue,
         kQueue},
        {"the same, a preview closed after the refusal and Print pressed in the dialog",
         anotherTakesJobs,
         {},
         SecondPress::InTheDialog,
         offeredNow,
         kQueue,
         kQueue},
    };
    std::map<std::string, fs::path> queues = queueFiles;
    queues[kQueue] = queueFile;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const PrintTwiceRoad& road : kPrintTwiceRoads) {
            SCOPED_TRACE(road.Name);
            ASSERT_NO_FATAL_FAILURE(PrintOnHangarAgain());
            for (const auto& [name, file] : queues) fs::remove(file);
            const size_t asked = files.shown().size();
            PrintedTwice shown;
            Print([&](QWidget& w) {
                if (dynamic_cast<FPrint*>(&w))
                    for (const auto& command : row.Make) Admin(command);
                const auto between = [&] {
                    for (const auto& command : row.Between) Admin(command);
                };
                PrintTwiceOnTheRoad(w, road, &shown, &messages, between, row.Again);
            });
            EXPECT_EQ(shown.Before, QString(kHangar));
            EXPECT_EQ(shown.Said,
                      std::vector<std::string>{std::string("Could not print on ") + kHangar +
                                               " !\r\n\r\nReason: " + row.Reason});
            if (!shown.Offered.isEmpty())
                EXPECT_EQ(shown.Offered, QString::fromUtf8(row.Offered))
                    << "offered after the refused print";
            EXPECT_EQ(files.shown().size(), asked) << "a PDF file was asked for";
            queueFile = queues[row.PrintsOn];
            EXPECT_FALSE(Arrived(road.Printed).empty()) << "nothing arrived in " << row.PrintsOn;
            for (const auto& [name, file] : queues)
                if (name != row.PrintsOn) EXPECT_FALSE(fs::exists(file)) << name;
            EXPECT_EQ(shown.Left, QString::fromUtf8(row.PrintsOn));
            EXPECT_TRUE(shown.SetupEnabled) << "Printer ... not offered";
            EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
            messages.Clear();
            for (const auto& [name, file] : queues) {
                ASSERT_NO_FATAL_FAILURE(Admin({"cupsenable", name}));
                ASSERT_NO_FATAL_FAILURE(Admin({"cupsaccept", name}));
            }
        }
    }
}

// The PDF printer standing in while the dialog is open (every printer refused the print, or the
// server stopped), then the printer back before Preview: Preview looks for the printers again, as
// Print does, so the preview is of that printer, and the dialog, once the preview is closed,
// offers it with its set-up rather than the PDF printer; for the chart and for the plan.
TEST_F(PrintServerPausedQueue, APrinterBackBeforePreviewIsTheOnePreviewed) {
    GenerateDemoPlan();
    messages.Clear();
    struct Row {
        const char* Name;
        std::function<void()> Away, Back;
    };
    const Row rows[] = {
        {"every printer paused, the printer shown resumed",
         [this] {
             for (const char* name : {kHangar, kBuero, kQueue}) Admin({"cupsdisable", name});
         },
         [this] {
             Admin({"cupsenable", kHangar});
         }},
        {"the server stopped, and started again", [this] { server->Stop(); },
         [this] { ASSERT_TRUE(server->Start()) << server->Error(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const bool plan : {false, true}) {
            SCOPED_TRACE(plan ? "the plan's preview" : "the chart's preview");
            QString standIn, offered;
            bool previewed = false, setup = false;
            Print([&](QWidget& w) {
                auto* d = dynamic_cast<FPrint*>(&w);
                if (!d) {
                    previewed = true;
                    dynamic_cast<QDialog&>(w).reject();
                    return;
                }
                QTest::mouseClick(plan ? d->OPT_PrintFP() : d->OPT_PrintChart(), Qt::LeftButton);
                row.Away();
                QTest::mouseClick(d->C_Print(), Qt::LeftButton);
                messages.Clear();
                standIn = d->T_Printer()->text();
                row.Back();
                QTest::mouseClick(d->C_Preview(), Qt::LeftButton);
                offered = d->T_Printer()->text();
                setup = d->C_Setup()->isEnabled();
                d->C_Cancel_Click();
            });
            ASSERT_EQ(standIn, QString(kPdfPrinterName)) << "the PDF printer did not stand in";
            EXPECT_TRUE(previewed) << "no preview opened";
            EXPECT_EQ(offered, QString(kHangar));
            EXPECT_TRUE(setup) << "Printer ... not offered";
            EXPECT_TRUE(files.shown().empty()) << "a PDF file was asked for";
            EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
            messages.Clear();
            for (const char* name : {kHangar, kBuero, kQueue})
                ASSERT_NO_FATAL_FAILURE(Admin({"cupsenable", name}));
        }
    }
}

// Two more queues: "Zweit", the server's default when the program starts, so that the print
// dialog opens on it, and "Werkstatt", listed after the first queue.
class PrintServerQueueRemoved : public PrintServerRoad {
  protected:
    static constexpr const char* kRemoved = "Zweit";
    static constexpr const char* kNewDefault = "Werkstatt";
    void AddQueues() override {
        removedFile = server->AddFileQueue(kRemoved, "Zweiter Drucker");
        ASSERT_FALSE(removedFile.empty()) << server->Error();
        newDefaultFile = server->AddFileQueue(kNewDefault, "Drucker in der Werkstatt");
        ASSERT_FALSE(newDefaultFile.empty()) << server->Error();
        Admin({"lpadmin", "-d", kRemoved});
    }
    // The road of the tests below; printed is a text of what the dialog prints.
    void ExpectTheDialogSaysThePrinterIsGone(bool plan, const std::string& printed) {
        DialogAfterAFailedPrint shown;
        Print([&](QWidget& w) {
            if (dynamic_cast<FPrint*>(&w)) {
                Admin({"lpadmin", "-d", kNewDefault});
                Admin({"lpadmin", "-x", kRemoved});
            }
            PrintTwiceInTheDialog(w, &shown, &messages, plan);
        });
        EXPECT_EQ(shown.Before, QString(kRemoved));
        EXPECT_EQ(shown.Said,
                  std::vector<std::string>{
                      "Could not print on Zweit !\r\n\r\nReason: This printer is no longer "
                      "installed on this computer. Print again to print on the printer offered "
                      "now, or install this printer again."});
        EXPECT_TRUE(shown.StillOpen) << "the dialog closed";
        EXPECT_EQ(shown.After, QString(kNewDefault));
        EXPECT_TRUE(shown.PrintEnabled) << "Print is not offered";
        // The second Print went to the default printer.
        const fs::path first = queueFile;
        queueFile = newDefaultFile;
        EXPECT_FALSE(Arrived(printed).empty());
        EXPECT_FALSE(fs::exists(removedFile));
        EXPECT_FALSE(fs::exists(first));
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;

        fs::remove(queueFile);
        QString printer;
        Print(ChartNaming(&printer));
        EXPECT_EQ(printer, QString(kNewDefault));
        EXPECT_EQ(Arrived(" Chart generated by ").size(), 1u);
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
    }
    fs::path removedFile, newDefaultFile;
};

// The queue the dialog shows removed while it is open (and another made the default): Print says
// that the printer is no longer installed, and the dialog, still open, offers the system's
// default printer, where Print then prints; so does the next File > Print. The chart and the
// plan, as the pilot chooses in the dialog.
TEST_F(PrintServerQueueRemoved, TheDialogSaysThePrinterIsGoneAndOffersTheDefaultPrinter) {
    ExpectTheDialogSaysThePrinterIsGone(false, " Chart generated by ");
}
TEST_F(PrintServerQueueRemoved, TheDialogSaysThePrinterIsGoneAndPrintsThePlanOnTheDefaultPrinter) {
    GenerateDemoPlan();
    messages.Clear();
    ExpectTheDialogSaysThePrinterIsGone(true, "1) Flight Information");
}

// The same in the chart's preview, opened from the dialog: its Print says that the printer is
// gone, and its next Print prints on the default printer, which the dialog offers once the
// preview is closed.
TEST_F(PrintServerQueueRemoved, ThePreviewSaysThePrinterIsGoneAndPrintsOnTheDefaultPrinter) {
    std::vector<std::string> said;
    QString before, after;
    Print([&](QWidget& w) {
        if (auto* d = dynamic_cast<FPrint*>(&w)) {
            before = d->T_Printer()->text();
            Admin({"lpadmin", "-d", kNewDefault});
            Admin({"lpadmin", "-x", kRemoved});
            QTest::mouseClick(d->OPT_PrintChart(), Qt::LeftButton);
            QTest::mouseClick(d->C_Preview(), Qt::LeftButton);
            after = d->T_Printer()->text();
            d->C_Cancel_Click();
        } else if (auto* p = dynamic_cast<FPrintPreview*>(&w)) {
            QTest::mouseClick(p->C_Print(), Qt::LeftButton);
            for (const auto& box : messages.shown()) said.push_back(box.text);
            messages.Clear();
            QTest::mouseClick(p->C_Print(), Qt::LeftButton);
            p->reject();
        }
    });
    EXPECT_EQ(before, QString(kRemoved));
    EXPECT_EQ(said, std::vector<std::string>{
                        "Could not print on Zweit !\r\n\r\nReason: This printer is no longer "
                        "installed on this computer. Print again to print on the printer offered "
                        "now, or install this printer again."});
    queueFile = newDefaultFile;
    EXPECT_EQ(Arrived(" Chart generated by ").size(), 1u);
    EXPECT_EQ(after, QString(kNewDefault));
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
}

// What the server's start waits for before the first command: an answer on its socket, which a
// stopped server does not give (though CUPS's lpstat -r exits 0 then too).
TEST(TestPrintServer, AnswersOnlyWhileItServes) {
    testing::EnsureQtApplication();
    if (!testing::TestPrintServer::Installed())
        GTEST_SKIP() << "cupsd is not installed (Debian package cups)";
    testing::TempFolder folder;
    testing::TestPrintServer server(folder.path());
    ASSERT_TRUE(server.Running()) << server.Error();
    EXPECT_TRUE(server.Answers());
    server.Stop();
    EXPECT_FALSE(server.Answers());
    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_TRUE(server.Answers());
    EXPECT_FALSE(server.AddFileQueue("Again", "Started again").empty()) << server.Error();
}

}  // namespace
}  // namespace vp
