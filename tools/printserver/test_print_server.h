// SPDX-License-Identifier: GPL-3.0-or-later
// A print server (CUPS's cupsd) of a test's own: its configuration, queues, spool, logs and
// socket live in a folder the test gives, so no printer appears on the machine and nothing of
// the machine's own server is touched. While it runs, CUPS_SERVER names its socket for this
// process only (libcups is told to read it again), and its queues are what the program lists.
// Its queues write each job into a file (a file-backed device), which the test reads back.
#pragma once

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

    // Starts the server in folder (made if missing); Error() says why it did not.
    explicit TestPrintServer(const std::filesystem::path& folder);
    // Stops it and gives the process back its own print server.
    ~TestPrintServer();
    TestPrintServer(const TestPrintServer&) = delete;
    TestPrintServer& operator=(const TestPrintServer&) = delete;

    bool Running() const { return started_ && daemon_.state() == QProcess::Running; }
    const std::string& Error() const { return error_; }

    // A queue of that name and description that takes PDF and writes every job, unchanged,
    // into its own file; the path of that file. Empty with Error() when it could not be made.
    std::filesystem::path AddFileQueue(const std::string& name, const std::string& description);

    // Runs one of CUPS's commands (cupsdisable, cupsreject, lp, cancel, ...) against this
    // server, what it wrote in *output; false with Error() when it fails. The server keeps one
    // unfinished job per queue and refuses the next: a job held with lp makes it refuse others.
    bool Command(const std::string& program, const std::vector<std::string>& arguments,
                 std::string* output = nullptr);

  private:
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
