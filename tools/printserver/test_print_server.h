// SPDX-License-Identifier: GPL-3.0-or-later
// A print server (CUPS's cupsd) of a test's own: its configuration, queues, spool, logs and
// socket live in a folder the test gives, so no printer appears on the machine and nothing of
// the machine's own server is touched. While it runs, CUPS_SERVER names its socket for this
// process only (libcups is told to read it again), and its queues are what the program lists.
// Its queues write each job into a file (a file-backed device), which the test reads back.
#pragma once

#include <cups/cups.h>

#include <QProcess>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vp::testing {

class TestPrintServer {
  public:
    // True when the server program is installed.
    static bool Installed();

    // Starts the server in folder (made if missing); Error() says why it did not. It takes any
    // number of jobs, or keeps at most unfinishedJobsPerQueue unfinished jobs per queue and
    // refuses the next (then a job held with lp makes it refuse others).
    explicit TestPrintServer(const std::filesystem::path& folder, int unfinishedJobsPerQueue = 0);
    // Stops it and gives the process back its own print server.
    ~TestPrintServer();

    // Ends the server process (its queues stay in its folder); the process stays pointed at its
    // socket, where nothing answers now.
    void Stop();
    // Starts it again with the queues it had; false with Error() when it does not answer.
    bool Start();
    TestPrintServer(const TestPrintServer&) = delete;
    TestPrintServer& operator=(const TestPrintServer&) = delete;

    bool Running() const { return started_ && daemon_.state() == QProcess::Running; }
    // True when the server answers a request on its socket (a process started may not listen
    // yet); Start waits for it.
    bool Answers() const;
    const std::string& Error() const { return error_; }

    // A queue of that name and description that takes PDF and writes every job, unchanged,
    // into its own file; the path of that file. Empty with Error() when it could not be made.
    std::filesystem::path AddFileQueue(const std::string& name, const std::string& description);

    // Runs one of CUPS's commands (cupsdisable, cupsreject, lp, cancel, ...) against this
    // server, what it wrote in *output; false with Error() when it fails.
    bool Command(const std::string& program, const std::vector<std::string>& arguments,
                 std::string* output = nullptr);

    // How many jobs the queue was given (it keeps the finished ones), and how many of them it
    // has not finished; none with Error() when the server does not say.
    std::optional<int> JobsGiven(const std::string& queue);
    std::optional<int> JobsUnfinished(const std::string& queue);

  private:
    // A connection of its own to the server's socket; null when nothing answers there.
    http_t* Connect() const;
    std::optional<int> Jobs(const std::string& queue, int which);
    bool Run(const std::string& program, const std::vector<std::string>& arguments,
             std::string* output);
    void PointTheProcessAt(const std::optional<std::string>& server);

    std::filesystem::path folder_;
    std::string error_;
    QProcess daemon_;
    std::optional<std::string> savedServer_;
    bool started_ = false;
    int queues_ = 0;
};

}  // namespace vp::testing
