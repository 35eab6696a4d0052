// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/printserver/test_print_server.h"

#include <cups/cups.h>

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

namespace fs = std::filesystem;

namespace {

// Limit in milliseconds for one CUPS command, and also for the server to end after Stop asks it
// to.
constexpr int kCommandMs = 30000;
// Limit for the whole wait in Start, during which Answers may be tried many times.
constexpr int kStartMs = 30000;
// Limit for one connection attempt, kept far below kStartMs so that a single silent attempt cannot
// use up the wait in Start.
constexpr int kAnswerMs = 1000;

// A queue that takes PDF as the program sends it and has its pages passed on unchanged.
const char* const kFileQueuePpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VPFILE.PPD"
*Manufacturer: "Test"
*Product: "(File Queue)"
*ModelName: "File Queue"
*ShortNickName: "File Queue"
*NickName: "File Queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*cupsFilter: "application/pdf 0 @FILTER@"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*PageSize Letter/Letter: ""
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: ""
*PageRegion Letter/Letter: ""
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "14 14 581 828"
*ImageableArea Letter/Letter: "14 14 598 778"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
)ppd";

// The server's settings: its socket, no sharing or web pages, everyone allowed everything, and
// the unfinished jobs a queue keeps (0: any number).
const char* const kServerConf = R"(Listen @DIR@/run/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxJobsPerPrinter @JOBS@
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// Its folders, all in the test's, and queues that may write into files.
const char* const kServerFilesConf = R"(ServerRoot @DIR@/root
RequestRoot @DIR@/spool
TempDir @DIR@/spool
CacheDir @DIR@/cache
StateDir @DIR@/run
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
ErrorLog @DIR@/log/error_log
AccessLog @DIR@/log/access_log
PageLog @DIR@/log/page_log
)";

// A filter gets the job's file as its sixth argument, or the job on its input.
const char* const kPassThrough =
    "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n";

// The search goes on behind the inserted text, so a replacement that itself contains the mark is
// not replaced again and the loop ends. The mark must not be empty.
std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), by), at += by.size();
    return text;
}

// The search path comes first. The system folders are tried after it because an ordinary user's
// PATH often leaves them out, and cupsd and lpadmin are usually installed there.
QString FindProgram(const char* name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty()) return onPath;
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

bool TestPrintServer::Installed() {
    return !FindProgram("cupsd").isEmpty();
}

// Everything Start needs is written here once: folders, filter, queue description and both
// configuration files. Start can therefore run again after Stop without rewriting them. Its result
// is dropped here, so a caller learns of a failed start from Running() and Error(). Failures to
// make the folders or set their permissions are thrown as filesystem exceptions.
TestPrintServer::TestPrintServer(const fs::path& folder, int unfinishedJobsPerQueue)
    : folder_(folder) {
    for (const char* sub : {"root", "spool", "cache", "run", "log", "filter", "queues"})
        fs::create_directories(folder_ / sub);
    // A server started by root runs its filters as the printing user, who must reach them.
    const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec;
    // Only these three get the open permissions; the folders above folder_ keep theirs, so they
    // must already let the printing user through.
    for (const fs::path& p : {folder_, folder_ / "filter", folder_ / "queues"})
        fs::permissions(p, open);
    const fs::path filter = folder_ / "filter" / "passthrough";
    WriteFile(filter, kPassThrough);
    fs::permissions(filter, open);
    WriteFile(folder_ / "file-queue.ppd", Replaced(kFileQueuePpd, "@FILTER@", filter.string()));

    const std::string f = folder_.string();
    // The folder is filled in before the job limit, each mark by its own pass over the text.
    WriteFile(folder_ / "cupsd.conf", Replaced(Replaced(kServerConf, "@DIR@", f), "@JOBS@",
                                               std::to_string(unfinishedJobsPerQueue)));
    WriteFile(folder_ / "cups-files.conf", Replaced(kServerFilesConf, "@DIR@", f));

    Start();
}

// Launches the daemon, points this process at its socket, then runs the event loop until the
// server answers or its process ends. When the program is missing or cannot be launched, it
// returns before CUPS_SERVER is touched. A later failure leaves the variable set, and the
// destructor restores it.
bool TestPrintServer::Start() {
    const std::string f = folder_.string();
    const QString program = FindProgram("cupsd");
    if (program.isEmpty()) {
        error_ = "cupsd is not installed";
        return false;
    }
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    // With -f the server stays in the foreground, so daemon_ tracks the server itself and not a
    // parent that exits after forking. Its state, its output and the signals sent by Stop depend
    // on this.
    daemon_.start(program, {"-f", "-c", QString::fromStdString(f + "/cupsd.conf"), "-s",
                            QString::fromStdString(f + "/cups-files.conf")});
    if (!daemon_.waitForStarted()) {
        error_ = "cupsd did not start: " + daemon_.errorString().toStdString();
        return false;
    }
    PointTheProcessAt(f + "/run/cups.sock");
    // The wait also ends when the process dies, so a server that rejects its configuration fails
    // at once and not after 30 seconds. The state must be checked again below, because the wait
    // succeeds in that case too.
    const bool answers = RunEventsUntil(
        [this] { return daemon_.state() != QProcess::Running || Answers(); }, kStartMs);
    if (!answers || daemon_.state() != QProcess::Running) {
        error_ = "cupsd does not answer: " + daemon_.readAll().toStdString();
        return false;
    }
    started_ = true;
    return true;
}

// Calling it twice, or after the server ended by itself, does no harm: only started_ is cleared.
// Otherwise the server is asked to end and gets kCommandMs to do so before it is killed. The final
// wait collects the process, so that daemon_ can be started again.
void TestPrintServer::Stop() {
    started_ = false;
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(kCommandMs)) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

// Each call opens a new connection that the caller must close with httpClose. It names the socket
// directly, so it does not depend on CUPS_SERVER.
http_t* TestPrintServer::Connect() const {
    const std::string socket = (folder_ / "run" / "cups.sock").string();
    return httpConnect2(socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, kAnswerMs,
                        nullptr);
}

bool TestPrintServer::Answers() const {
    http_t* http = Connect();
    if (!http) return false;
    // Any answer will do, an error too: the server read the request and wrote back.
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
    const bool answered = response != nullptr;
    ippDelete(response);
    httpClose(http);
    return answered;
}

TestPrintServer::~TestPrintServer() {
    // The server ends before the variable is restored. If no start got as far as pointing the
    // process at the socket, savedServer_ is empty and the environment is left alone.
    Stop();
    if (savedServer_) PointTheProcessAt(std::nullopt);
}

// A server name sets the variable, and nullopt puts the old value back. The old value is saved
// only on the first call, so a restart does not save the test's own socket in its place. An empty
// saved string stands for a variable that was not set. nullopt may be passed only once a value has
// been saved.
void TestPrintServer::PointTheProcessAt(const std::optional<std::string>& server) {
    if (server) {
        if (!savedServer_) {
            const char* before = std::getenv("CUPS_SERVER");
            savedServer_ = before ? before : "";
        }
        ::setenv("CUPS_SERVER", server->c_str(), 1);
    } else if (savedServer_->empty()) {
        ::unsetenv("CUPS_SERVER");
    } else {
        ::setenv("CUPS_SERVER", savedServer_->c_str(), 1);
    }
    // libcups keeps the server it found first: it reads the variable again.
    cupsSetServer(nullptr);
}

fs::path TestPrintServer::AddFileQueue(const std::string& name, const std::string& description) {
    // The number goes up even when lpadmin fails, so no two calls share an output file. With an
    // absolute folder /t the first queue writes to /t/queues/1.out.
    const fs::path output = folder_ / "queues" / (std::to_string(++queues_) + ".out");
    // The position of -E matters: after -p it enables the queue and lets it accept jobs, while
    // before it lpadmin would read it as a request for encryption.
    const bool made =
        Command("lpadmin", {"-p", name, "-D", description, "-v", "file://" + output.string(), "-P",
                            (folder_ / "file-queue.ppd").string(), "-E"});
    return made ? output : fs::path();
}

std::optional<int> TestPrintServer::Jobs(const std::string& queue, int which) {
    http_t* http = Connect();
    if (!http) {
        error_ = "the server does not answer";
        return std::nullopt;
    }
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, not just those of the user running the test.
    const int count = cupsGetJobs2(http, &jobs, queue.c_str(), 0, which);
    // A failed request gives the count -1, which must not reach cupsFreeJobs as a number of jobs.
    cupsFreeJobs(std::max(count, 0), jobs);
    httpClose(http);
    if (count < 0) {
        error_ = std::string("no job list: ") + cupsLastErrorString();
        return std::nullopt;
    }
    return count;
}

std::optional<int> TestPrintServer::JobsGiven(const std::string& queue) {
    return Jobs(queue, CUPS_WHICHJOBS_ALL);
}

std::optional<int> TestPrintServer::JobsUnfinished(const std::string& queue) {
    return Jobs(queue, CUPS_WHICHJOBS_ACTIVE);
}

bool TestPrintServer::Command(const std::string& program, const std::vector<std::string>& arguments,
                              std::string* output) {
    // The output is always collected here, so the error text has it even when the caller passes no
    // output.
    std::string said;
    const bool done = Run(program, arguments, &said);
    if (!done) error_ = program + " failed: " + said;
    if (output) *output = said;
    return done;
}

bool TestPrintServer::Run(const std::string& program, const std::vector<std::string>& arguments,
                          std::string* output) {
    const QString path = FindProgram(program.c_str());
    if (path.isEmpty()) {
        if (output) *output = program + " is not installed";
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets the socket in its own environment, so the command reaches this server
    // whatever CUPS_SERVER says in the test process.
    env.insert("CUPS_SERVER", QString::fromStdString((folder_ / "run" / "cups.sock").string()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    p.start(path, args);
    const bool done = p.waitForFinished(kCommandMs);
    if (output) *output = p.readAll().toStdString();
    // The exit code means something only after a normal exit, so a crash or a timeout counts as
    // failure whatever the code is. A command still running at the timeout is killed when p is
    // destroyed.
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace vp::testing
