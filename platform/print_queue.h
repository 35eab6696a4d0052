// SPDX-License-Identifier: GPL-3.0-or-later
// A queue of the system's print server (CUPS): whether it takes jobs now, and a job handed to
// it. Each refusal comes with the server's own reason (UTF-8, a text of the system).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vp {

// The reasons given where the server's own words would not tell the pilot what happened nor
// what to do ("No such file or directory"): no print server answers, and the server no longer
// has the queue. The next print looks for printers again, so both say what printing again does.
inline constexpr const char* kServerGone =
    "The print server does not answer: printing has stopped on this computer. Print again to "
    "print into a PDF file, or start the print server again to print on its printers.";
inline constexpr const char* kQueueGone =
    "This printer is no longer installed on this computer. Print again to print on the printer "
    "offered now, or install this printer again.";
// A queue that keeps its jobs (paused), that takes none (rejecting), or both: the server's stock
// words ("Paused", "Rejecting Jobs") name the state, not what the pilot can do about it.
inline constexpr const char* kQueuePaused =
    "This printer is paused on the print server: it prints no job until it is resumed there. "
    "Print again to print on the printer offered now, or resume this printer.";
inline constexpr const char* kQueueRejecting =
    "This printer takes no jobs: the print server rejects every job for it. Print again to print "
    "on the printer offered now, or let this printer accept jobs again.";
inline constexpr const char* kQueuePausedAndRejecting =
    "This printer is paused on the print server and takes no jobs. Print again to print on the "
    "printer offered now, or resume this printer and let it accept jobs again.";
// The same where no other printer takes jobs either: printing again writes a PDF file, as it
// does while no print server answers, rather than meeting the same refusal.
inline constexpr const char* kQueuePausedNoneTakesJobs =
    "This printer is paused on the print server: it prints no job until it is resumed there. No "
    "other printer on this computer takes jobs either. Print again to print into a PDF file, or "
    "resume this printer.";
inline constexpr const char* kQueueRejectingNoneTakesJobs =
    "This printer takes no jobs: the print server rejects every job for it. No other printer on "
    "this computer takes jobs either. Print again to print into a PDF file, or let this printer "
    "accept jobs again.";
inline constexpr const char* kQueuePausedAndRejectingNoneTakesJobs =
    "This printer is paused on the print server and takes no jobs. No other printer on this "
    "computer takes jobs either. Print again to print into a PDF file, or resume this printer "
    "and let it accept jobs again.";
// Before the reason an administrator gave when pausing or rejecting ("Paper jam in tray 2").
inline constexpr const char* kServerSays = " The print server says: ";

struct PrintJobOption {
    std::string Name, Value;
};

// Where the next print goes after a queue's refusal: to another printer, which takes jobs, or
// into a PDF file, where no printer takes jobs.
enum class PrintAgain { OnAnotherPrinter, IntoAPdfFile };

// Empty when the queue takes jobs; else why it does not: kQueuePaused, kQueueRejecting or
// kQueuePausedAndRejecting (their ...NoneTakesJobs words when printing again writes a PDF file),
// followed by the reason an administrator gave, if any; kQueueGone when the server no longer has
// it, kServerGone when no server answers. Any other failure to answer refuses nothing here:
// handing the job over tells.
std::string QueueRefusal(const std::string& queue, PrintAgain again = PrintAgain::OnAnotherPrinter);

// Hands file (a finished document) to the queue as a job titled title; false with the
// server's reason when it refuses the job, kQueueGone when the server no longer has the queue, or
// kServerGone when no server answers.
bool HandJobToQueue(const std::string& queue, const std::filesystem::path& file,
                    const std::string& title, const std::vector<PrintJobOption>& options,
                    std::string& reason);

}  // namespace vp
