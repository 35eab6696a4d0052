// SPDX-License-Identifier: GPL-3.0-or-later
// The built program itself, started as a pilot's desktop starts it (its own main, on the offscreen
// screen) on a home folder made here, and ended by the system's request to end (SIGTERM, as a
// logout sends it): the program writes what the run changed into its settings file and leaves
// through its end handler with the code of a requested end. One run per home: a second start on
// a home in use shows its box (on an X server of the test's own, answered as a pilot answers it)
// and ends without writing, also when the first run has saved its settings meanwhile and when the
// two runs are two accounts with different rights on the home; a run that was killed does not
// block the next. A chart one account saves on a home two accounts share, whatever its umask,
// the other account opens and renames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "core/start/settings_file.h"
#include "platform/folder_lock.h"
#include "platform/ini_file.h"
#include "platform/program_name.h"
#include "platform/registry_store.h"
#include "tools/demoarea/demo_area.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoplanstore/demo_plan_store.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/testsupport/file_mode.h"
#include "tools/testsupport/pilot_account.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr int kRequestedEndCode = 1;  // what main returns for an end the pilot did not choose
constexpr int kFatalStartCode = 1;    // and for a start that ends on its message
// Generous bounds on waiting for a child process, never on how fast it is.
constexpr int kPollMs = 50;
constexpr int kPolls = 4000;
constexpr int kEndWaitMs = 120000;
constexpr int kUntilMs = 120000;

// True when the process catches SIGTERM (its signal handler is installed), from /proc.
bool CatchesTerm(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const uint64_t caught = std::stoull(line.substr(7), nullptr, 16);
        return ((caught >> (SIGTERM - 1)) & 1U) != 0;
    }
    return false;
}

std::string TextOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits until done() holds, looking every kPollMs, for kPolls looks or kUntilMs at the most (a
// look that runs X tools takes its own time on a busy machine); false when it never did.
bool Until(const std::function<bool()>& done) {
    QDeadlineTimer deadline(kUntilMs);
    for (int i = 0; i < kPolls && !deadline.hasExpired(); ++i) {
        if (done()) return true;
        QThread::msleep(kPollMs);
    }
    return done();
}

// Whether the process has ended: QProcess learns it only from its event loop or a wait, and the
// test runs none while it looks.
bool Ended(QProcess& process) {
    return process.state() == QProcess::NotRunning || process.waitForFinished(0);
}

// True when the process holds a lock of any kind on the folder itself or on a file in it: the
// locks of each open file, which /proc lists beside it (a lock owned by an open file names no
// holder, so it is found by the file), and the path the file was opened at. The folder need not
// be listed to look.
bool HoldsLockIn(qint64 pid, const fs::path& folder) {
    std::error_code ec;
    const fs::path whole = fs::weakly_canonical(folder, ec);
    const fs::path process = "/proc/" + std::to_string(pid);
    for (fs::directory_iterator e(process / "fdinfo", ec), end; !ec && e != end; e.increment(ec)) {
        std::ifstream info(e->path());
        std::string line;
        bool locked = false;
        while (std::getline(info, line) && !locked) locked = line.rfind("lock:", 0) == 0;
        if (!locked) continue;
        std::error_code linkError;
        const fs::path file = fs::read_symlink(process / "fd" / e->path().filename(), linkError);
        if (!linkError && (file == whole || file.parent_path() == whole)) return true;
    }
    return false;
}

// True when the process has the file open (its open files in /proc).
bool Opens(qint64 pid, const fs::path& file) {
    std::error_code ec;
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (fs::directory_iterator e(fds, ec), end; !ec && e != end; e.increment(ec)) {
        std::error_code linkError;
        if (fs::read_symlink(e->path(), linkError) == file && !linkError) return true;
    }
    return false;
}

// The process stopped by SIGSTOP (its state in /proc: T).
bool Stopped(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const size_t end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'T';
}

// Every file and folder under root with its bytes (a link as its target).
std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(e.path(), root).string();
        if (e.is_symlink())
            contents[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            contents[name + "/"] = "";
        else if (e.is_regular_file())
            contents[name] = TextOf(e.path());
        else
            contents[name] = "(not a file)";  // a pipe is never opened: it would block
    }
    return contents;
}

// An X server of the test's own (Xvfb on a display it picks), for a run the test answers as a
// pilot does; its windows are looked at and typed into with xdotool and xprop.
class XServer {
  public:
    XServer() {
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        // Without -noreset the server starts afresh each time its last client leaves, and drops a
        // client that comes meanwhile: the window manager started after the first look.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                               "-noreset"});
        // The server writes its display number once it takes connections.
        for (int i = 0; i < kPolls && display_.isEmpty(); ++i) {
            if (!server_.waitForReadyRead(kPollMs) && server_.state() == QProcess::NotRunning)
                break;
            output_ += server_.readAllStandardOutput();
            if (output_.endsWith('\n')) display_ = ":" + QString::fromLatin1(output_).trimmed();
        }
        // A client of the server's own answered before the program is shown on it.
        if (!display_.isEmpty() && !Until([&] { return !Run("xprop", {"-root"}).isEmpty(); }))
            display_.clear();
    }
    ~XServer() {
        if (manager_.state() != QProcess::NotRunning) {
            manager_.terminate();
            if (!manager_.waitForFinished(kEndWaitMs)) manager_.kill();
        }
        server_.terminate();
        if (!server_.waitForFinished(kEndWaitMs)) server_.kill();
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const QString& Display() const { return display_; }
    // What the window manager said, and how it ended if it has.
    std::string ManagerSaid() {
        QString said = QString::fromLocal8Bit(manager_.readAll());
        if (manager_.state() == QProcess::NotRunning)
            said += QString(" (ended with %1)").arg(manager_.exitCode());
        return said.toStdString();
    }

    // A window manager (openbox) on the server, its own files kept in folder; true once it
    // manages the screen (it names itself on the root window).
    bool StartWindowManager(const fs::path& folder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        env.insert("HOME", QString::fromStdString(folder.string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((folder / "config").string()));
        env.insert("XDG_CACHE_HOME", QString::fromStdString((folder / "cache").string()));
        manager_.setProcessEnvironment(env);
        manager_.setProcessChannelMode(QProcess::MergedChannels);
        manager_.start("openbox", {});
        return Until([&] {
                   return Ended(manager_) ||
                          Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
               }) &&
               manager_.state() != QProcess::NotRunning;
    }
    // The windows the window manager manages, lowest first, as X ids in decimal.
    QStringList Stacking() const {
        const QString list = Run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        QStringList ids;
        for (const QString& id : list.mid(list.indexOf('#') + 1).split(',', Qt::SkipEmptyParts))
            ids << QString::number(id.trimmed().toULongLong(nullptr, 16));
        return ids;
    }

    // The output of an X tool run on the server; empty when it failed.
    QString Run(const QString& tool, const QStringList& arguments) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        p.setProcessEnvironment(env);
        p.start(tool, arguments);
        if (!p.waitForFinished(kEndWaitMs) || p.exitCode() != 0) return {};
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    // The shown windows of the process, whatever their type.
    QStringList WindowsOf(qint64 pid) const {
        return Run("xdotool",
                   {"search", "--onlyvisible", "--all", "--pid", QString::number(pid), ""})
            .split('\n', Qt::SkipEmptyParts);
    }
    // The shown windows of the process whose first window type (the one a window manager reads
    // first) is the one given (_NET_WM_WINDOW_TYPE_DIALOG).
    QStringList Windows(qint64 pid, const QString& type) const {
        QStringList found;
        const QString ids =
            Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), ""});
        for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
            if (Run("xprop", {"-id", id, "_NET_WM_WINDOW_TYPE"}).contains("= " + type)) found << id;
        return found;
    }

  private:
    QProcess server_;
    QProcess manager_;
    QByteArray output_;
    QString display_;
};

class ProgramProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        FileRegistryStore registry(registryFile);
        const fs::path repo = fs::path(VP_TEST_DATA_DIR) / ".." / "..";
        ASSERT_TRUE(demo::WriteDemoInstallation(repo, home, sim, registry, &error)) << error;
        // The plan files of a fresh home and the simulator's weather, so the start asks nothing.
        ASSERT_TRUE(demo::WriteEmptyPlanFiles(home, &error)) << error;
        std::ostringstream report;
        ASSERT_TRUE(fixtures::WriteDemoWeather(repo, home, sim, report, &error)) << error;
        CoreState core;
        core.HomeFolder = home.string();
        settingsFile = SettingsFilePath(core);
        // A choice of the last session that every end writes in its own form (-1 for on).
        std::ofstream(settingsFile) << "[Options]\r\nDesignWindowsStayOnTop5=7\r\n";
    }
    void TearDown() override {
        for (QProcess* p : {&program, &second}) {
            if (p->state() == QProcess::NotRunning) continue;
            ::kill(static_cast<pid_t>(p->processId()), SIGCONT);
            p->kill();
            p->waitForFinished();
        }
    }

    // The program started on the home folder, its registry and simulator link in the test's
    // folder; true once it catches the system's request to end.
    bool Start() { return Start(program, {}); }
    // The same for a run of the process given, shown on the X server given.
    bool Start(QProcess& program, const QString& display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", display.isEmpty() ? "offscreen" : "xcb");
        if (!display.isEmpty()) env.insert("DISPLAY", display);
        env.insert("VANTORPLANNER_REGISTRY", QString::fromStdString(registryFile.string()));
        env.insert("VANTORPLANNER_SIMLINK",
                   QString::fromStdString((root.path() / "sim.sock").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((root.path() / "config").string()));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        const QString folder = QString::fromStdString(home.string());
        const QStringList& as =
            &program == &second && !asSecondPilot.isEmpty() ? asSecondPilot : asPilot;
        if (as.isEmpty())
            program.start(programFile, {folder});
        else
            program.start("setpriv", QStringList(as) << programFile << folder);
        if (!program.waitForStarted()) return false;
        for (int i = 0; i < kPolls; ++i) {
            if (CatchesTerm(program.processId())) return true;
            if (program.waitForFinished(kPollMs)) return false;
        }
        return false;
    }

    // From here on the program runs as a pilot's account, for whom a folder's modes hold (they
    // do not for root): when the test runs as root, as another user, with the test's folder
    // made that user's and the program copied into the home in place of its link (the build's
    // folder may be closed to others). False when that could not be done.
    bool RunAsPilot() {
        if (::geteuid() != 0) return true;
        if (!GiveTheTestsFolder(testing::kPilotAccountId, testing::kPilotAccountId, false))
            return false;
        asPilot = Account(testing::kPilotAccountId, testing::kPilotAccountId);
        return true;
    }
    // Two accounts other than root share the home, the pilot's owning the test's folder and the
    // second pilot's its group, which may read and write all of it: the first run as the
    // account given first, the second run as the other. False when the test does not run as
    // root (only root takes other accounts) or the folder could not be given.
    bool RunAsTwoPilots(bool ownerFirst) {
        if (::geteuid() != 0) return false;
        if (!GiveTheTestsFolder(testing::kPilotAccountId, testing::kSecondPilotGroupId, true))
            return false;
        const QStringList owner = Account(testing::kPilotAccountId, testing::kPilotAccountId);
        const QStringList other =
            Account(testing::kSecondPilotAccountId, testing::kSecondPilotGroupId);
        asPilot = ownerFirst ? owner : other;
        asSecondPilot = ownerFirst ? other : owner;
        return true;
    }
    // The demo charts in a home shared through its folders: the test's folder made the second
    // pilot's account's (daemon), of the pilot's group (nobody's), which may read and write all
    // of it; the first run as the owner, the second as the other account.
    void ShareTheHomeThroughItsFolders() {
        std::string error;
        ASSERT_TRUE(demo::WriteDemoCharts(home, &error)) << error;
        ASSERT_TRUE(
            GiveTheTestsFolder(testing::kSecondPilotAccountId, testing::kPilotAccountId, true))
            << "the test's folder could not be given";
        asPilot = Account(testing::kSecondPilotAccountId, testing::kSecondPilotGroupId);
        asSecondPilot = Account(testing::kPilotAccountId, testing::kPilotAccountId);
    }
    // The test's folder made the account's and group's (the group may also read and write it
    // where groupWrites), with the program copied into the home in place of its link.
    bool GiveTheTestsFolder(uid_t account, gid_t group, bool groupWrites) {
        const fs::path copy = home / kExecutableFileName;
        std::error_code ec;
        fs::remove(copy, ec);
        if (!fs::copy_file(VP_PROGRAM, copy, ec)) return false;
        const auto give = [&](const fs::path& p) {
            if (::lchown(p.c_str(), account, group) != 0) return false;
            if (!groupWrites || fs::is_symlink(p, ec)) return true;
            const fs::perms mode = fs::status(p, ec).permissions();
            fs::perms added = fs::perms::group_read | fs::perms::group_write;
            if (fs::is_directory(p, ec) || (mode & fs::perms::owner_exec) != fs::perms::none)
                added |= fs::perms::group_exec;
            fs::permissions(p, added, fs::perm_options::add, ec);
            return !ec;
        };
        if (!give(root.path())) return false;
        for (fs::recursive_directory_iterator e(root.path(), ec), end; !ec && e != end;
             e.increment(ec))
            if (!give(e->path())) return false;
        if (ec) return false;
        programFile = QString::fromStdString(copy.string());
        return true;
    }
    // setpriv's arguments for a run as the account with its group alone.
    static QStringList Account(uid_t account, gid_t group) {
        return {"--reuid=" + QString::number(account), "--regid=" + QString::number(group),
                "--clear-groups"};
    }
    // Whether the account of a run (setpriv's arguments; none: the test's own) may list the
    // folder (ls run as the program runs).
    bool Lists(const fs::path& folder, const QStringList& as) {
        QProcess ls;
        const QString listed = QString::fromStdString(folder.string());
        if (as.isEmpty())
            ls.start("ls", {listed});
        else
            ls.start("setpriv", QStringList(as) << "ls" << listed);
        return ls.waitForFinished(kEndWaitMs) && ls.exitStatus() == QProcess::NormalExit &&
               ls.exitCode() == 0;
    }
    bool PilotLists(const fs::path& folder) { return Lists(folder, asPilot); }

    // Every file of the home; a test that does not run as root lets itself list it meanwhile.
    std::map<std::string, std::string> HomeContents() {
        if (::geteuid() == 0) return Contents(home);
        const fs::perms mode = fs::status(home).permissions();
        fs::permissions(home, fs::perms::owner_read, fs::perm_options::add);
        auto contents = Contents(home);
        fs::permissions(home, mode);
        return contents;
    }

    // A start shown on an X server of the test's own that is refused: its box shows, it ends
    // when the pilot answers, with the code of a fatal start, and no file of the home has
    // changed.
    void ExpectARefusedStart(QProcess& run) {
        const auto before = HomeContents();
        XServer x;
        ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
        ASSERT_TRUE(Start(run, x.Display()));
        QStringList boxes;
        bool mainShown = false;
        Until([&] {
            boxes = x.Windows(run.processId(), "_NET_WM_WINDOW_TYPE_DIALOG");
            mainShown = !x.Windows(run.processId(), "_NET_WM_WINDOW_TYPE_NORMAL").isEmpty();
            return !boxes.isEmpty() || mainShown || Ended(run);
        });
        EXPECT_FALSE(mainShown) << "the refused run opened its main window";
        ASSERT_EQ(boxes.size(), 1) << "the refused run showed no box";
        // Its title, and Return answers it as the pilot does.
        EXPECT_EQ(x.Run("xdotool", {"getwindowname", boxes.front()}).trimmed(), "Vantorplanner");
        x.Run("xdotool", {"windowfocus", "--sync", boxes.front(), "key", "Return"});
        ASSERT_TRUE(run.waitForFinished(kEndWaitMs)) << "the refused run did not end";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), kFatalStartCode);

        const auto after = HomeContents();
        for (const auto& [name, bytes] : after) {
            const auto was = before.find(name);
            EXPECT_TRUE(was != before.end() && was->second == bytes) << name << " written";
        }
        for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name << " gone";
    }

    // The windows of a run on the X server: its boxes, and whether its main window shows; true
    // once either shows or the run ended.
    struct RunsWindows {
        QStringList Boxes;
        bool MainShown = false;
    };
    bool LookAt(const XServer& x, QProcess& run, RunsWindows* seen) {
        seen->Boxes = x.Windows(run.processId(), "_NET_WM_WINDOW_TYPE_DIALOG");
        seen->MainShown = !x.Windows(run.processId(), "_NET_WM_WINDOW_TYPE_NORMAL").isEmpty();
        return !seen->Boxes.isEmpty() || seen->MainShown || Ended(run);
    }

    // Waits until the run shows its main window on x; false when it ended instead.
    bool MainWindowShows(const XServer& x, QProcess& run) {
        return Until([&] {
                   return !x.Windows(run.processId(), "_NET_WM_WINDOW_TYPE_NORMAL").isEmpty() ||
                          Ended(run);
               }) &&
               !Ended(run);
    }

    // A start shown on the X server that cannot lock the home: it says so in one box before its
    // main window and, answered, goes on to its main window without another word. The run is
    // left running.
    void ExpectAWarnedStartGoesOn(QProcess& run, const XServer& x) {
        ASSERT_TRUE(Start(run, x.Display()))
            << "the run did not start (exit code " << run.exitCode() << ")";
        RunsWindows seen;
        Until([&] { return LookAt(x, run, &seen); });
        EXPECT_FALSE(seen.MainShown) << "the main window opened before the word";
        ASSERT_EQ(seen.Boxes.size(), 1) << "the run said nothing";
        EXPECT_EQ(x.Run("xdotool", {"getwindowname", seen.Boxes.front()}).trimmed(),
                  "Vantorplanner");
        const QString said = seen.Boxes.front();
        x.Run("xdotool", {"windowfocus", "--sync", said, "key", "Return"});
        Until([&] { return (LookAt(x, run, &seen) && !seen.Boxes.contains(said)) || Ended(run); });
        EXPECT_FALSE(Ended(run)) << "the run ended (exit code " << run.exitCode() << ")";
        EXPECT_TRUE(seen.MainShown) << "the run did not go on to its main window";
        EXPECT_TRUE(seen.Boxes.isEmpty()) << "the run said more";
    }

    // In the run shown on x under its window manager, as a pilot does it from the keyboard: File
    // > Open Chart, the chart under Zurich, Departures to, Geneva (the demo's company route, the
    // only one there whatever its name now) chosen in the tree, its name typed over with the new
    // one and Rename; the dialog then left. True once the chart catalogue holds the new name and
    // the dialog is gone.
    bool RenameTheCompanyRoute(const XServer& x, QProcess& run, const std::string& name) {
        const qint64 pid = run.processId();
        const QStringList mains = x.Windows(pid, "_NET_WM_WINDOW_TYPE_NORMAL");
        if (mains.isEmpty()) return false;
        x.Run("xdotool", {"windowactivate", "--sync", mains.front(), "key", "alt+f"});
        if (!Until([&] {
                return !x.Windows(pid, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU").isEmpty() || Ended(run);
            }))
            return false;
        x.Run("xdotool", {"key", "o"});
        QStringList dialogs;
        if (!Until([&] {
                dialogs = x.Windows(pid, "_NET_WM_WINDOW_TYPE_DIALOG");
                return !dialogs.isEmpty() || Ended(run);
            }) ||
            dialogs.isEmpty())
            return false;
        // The dialog opens with the name box focused; the tree comes before it.
        x.Run("xdotool", {"windowactivate", "--sync", dialogs.front(), "key", "shift+Tab", "Home",
                          "Right", "Down", "Right", "Down", "Right", "Down", "Tab", "ctrl+a"});
        x.Run("xdotool", {"type", QString::fromStdString(name)});
        x.Run("xdotool", {"key", "alt+e"});
        const fs::path catalogue = home / "db" / "charts.cfg";
        if (!Until(
                [&] { return TextOf(catalogue).find(name) != std::string::npos || Ended(run); }) ||
            Ended(run))
            return false;
        x.Run("xdotool", {"key", "Escape"});
        return Until([&] {
                   return x.Windows(pid, "_NET_WM_WINDOW_TYPE_DIALOG").isEmpty() || Ended(run);
               }) &&
               !Ended(run);
    }

    // In the run shown on x under its window manager, from the keyboard: File > Open Chart, the
    // company route chosen as RenameTheCompanyRoute chooses it and loaded into its design window,
    // then File > Save Chart As with the name typed over the dialog's and Return. True once the
    // chart catalogue holds the name and the dialog is gone.
    bool SaveACopyOfTheCompanyRoute(const XServer& x, QProcess& run, const std::string& name) {
        const qint64 pid = run.processId();
        const QStringList mains = x.Windows(pid, "_NET_WM_WINDOW_TYPE_NORMAL");
        if (mains.isEmpty()) return false;
        const QString main = mains.front();
        const auto dialogs = [&] { return x.Windows(pid, "_NET_WM_WINDOW_TYPE_DIALOG"); };
        x.Run("xdotool", {"windowactivate", "--sync", main, "key", "alt+f"});
        if (!Until([&] {
                return !x.Windows(pid, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU").isEmpty() || Ended(run);
            }))
            return false;
        x.Run("xdotool", {"key", "o"});
        if (!Until([&] { return !dialogs().isEmpty() || Ended(run); }) || Ended(run)) return false;
        x.Run("xdotool", {"windowactivate", "--sync", dialogs().value(0), "key", "shift+Tab",
                          "Home", "Right", "Down", "Right", "Down", "Right", "Down", "alt+l"});
        // Loaded: the dialog gone and the design window beside the main window.
        if (!Until([&] {
                return (dialogs().isEmpty() &&
                        x.Windows(pid, "_NET_WM_WINDOW_TYPE_NORMAL").size() > 1) ||
                       Ended(run);
            }) ||
            Ended(run))
            return false;
        // The File menu, as a window of the run that was not shown before.
        const QStringList shown = x.WindowsOf(pid);
        x.Run("xdotool", {"windowactivate", "--sync", main, "key", "alt+f"});
        if (!Until([&] {
                for (const QString& id : x.WindowsOf(pid))
                    if (!shown.contains(id)) return true;
                return Ended(run);
            }))
            return false;
        x.Run("xdotool", {"key", "a"});
        if (!Until([&] { return !dialogs().isEmpty() || Ended(run); }) || Ended(run)) return false;
        // The dialog opens with the chart's name selected in its name box.
        x.Run("xdotool", {"windowactivate", "--sync", dialogs().value(0)});
        x.Run("xdotool", {"type", QString::fromStdString(name)});
        x.Run("xdotool", {"key", "Return"});
        const fs::path catalogue = home / "db" / "charts.cfg";
        return Until([&] {
                   return (TextOf(catalogue).find(name) != std::string::npos &&
                           dialogs().isEmpty()) ||
                          Ended(run);
               }) &&
               !Ended(run);
    }

    // Ends the run shown on x as a logout ends it (SIGTERM), answering what it asks on the way
    // with Return, as the pilot answers it.
    void EndAnsweringEachBox(const XServer& x, QProcess& run) {
        const qint64 pid = run.processId();
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        for (int said = 0; said < 3 && !Ended(run); ++said) {
            QStringList boxes;
            Until([&] {
                boxes = x.Windows(pid, "_NET_WM_WINDOW_TYPE_DIALOG");
                return !boxes.isEmpty() || Ended(run);
            });
            for (const QString& box : boxes)
                x.Run("xdotool", {"windowfocus", "--sync", box, "key", "Return"});
        }
        if (!run.waitForFinished(kEndWaitMs)) run.kill();
        run.waitForFinished(kEndWaitMs);
    }

    // With the first run holding the home (and stopped, so that only the second one could write),
    // a second start is refused as ExpectARefusedStart says, and the first still holds the home.
    void ExpectASecondStartSaysTheHomeIsInUse(qint64 first) {
        ASSERT_TRUE(Until([&] { return HoldsLockIn(first, home); }))
            << "the first run holds no lock";
        ASSERT_EQ(::kill(static_cast<pid_t>(first), SIGSTOP), 0);
        ASSERT_TRUE(Until([&] { return Stopped(first); }));
        ExpectARefusedStart(second);
        EXPECT_TRUE(HoldsLockIn(first, home)) << "the first run lost the home";
        ::kill(static_cast<pid_t>(first), SIGCONT);
    }

    // On a home two accounts share (mode 0731, owned by the pilot's account): the first run as
    // the owner (or as the other account), the second as the other (or the owner).
    void ExpectTheSecondAccountsStartSaysTheSharedHomeIsInUse(bool ownerFirst) {
        if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the test run as root";
        ASSERT_TRUE(RunAsTwoPilots(ownerFirst)) << "no runs as two accounts";
        const testing::ScopedFolderMode mode(home, fs::perms::owner_all | fs::perms::group_write |
                                                       fs::perms::group_exec |
                                                       fs::perms::others_exec);
        ASSERT_TRUE(Lists(home, ownerFirst ? asPilot : asSecondPilot))
            << "the home's owner cannot list it";
        ASSERT_FALSE(Lists(home, ownerFirst ? asSecondPilot : asPilot))
            << "the second account lists the home";
        ASSERT_TRUE(Start()) << "the first run did not start (exit code " << program.exitCode()
                             << ")";
        ExpectASecondStartSaysTheHomeIsInUse(program.processId());
    }

    testing::TempFolder root;
    fs::path home = root.path() / "home";
    fs::path sim = root.path() / "sim";
    fs::path registryFile = root.path() / "registry.ini";
    fs::path settingsFile;
    QProcess program;
    QProcess second;  // a second run on the same home
    QString programFile = VP_PROGRAM;
    QStringList asPilot;        // setpriv's arguments for a run as the pilot's account
    QStringList asSecondPilot;  // and for the second run, where it is another account
};

TEST_F(ProgramProcess, TheSystemsRequestToEndWritesTheSettingsAndEndsThroughTheEndHandler) {
    ASSERT_TRUE(Start()) << "the program did not start (exit code " << program.exitCode() << ")";
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = program.waitForFinished(kEndWaitMs);
    ASSERT_TRUE(ended) << "the program did not end on the request";
    // Left through its end handler, not killed by the signal.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), kRequestedEndCode);
    // The settings of the run written at the end.
    EXPECT_EQ(IniReadInt(settingsFile, "Options", "DesignWindowsStayOnTop5", 0), -1)
        << TextOf(settingsFile);
}

// A second start while the first run holds the home says so and ends writing nothing.
TEST_F(ProgramProcess, ASecondStartOnAHomeInUseSaysSoAndEndsWritingNothing) {
    ASSERT_TRUE(Start()) << "the first run did not start (exit code " << program.exitCode() << ")";
    ExpectASecondStartSaysTheHomeIsInUse(program.processId());
}

// A home its pilot may enter and write but not list (mode 0311, as on a shared machine): the
// folder itself gives its pilot no lock, and the home is held all the same.
TEST_F(ProgramProcess, ASecondStartOnAHomeThatCannotBeListedSaysItIsInUse) {
    ASSERT_TRUE(RunAsPilot()) << "no run as a pilot's account";
    const testing::ScopedFolderMode mode(home, fs::perms::owner_write | fs::perms::owner_exec |
                                                   fs::perms::group_exec | fs::perms::others_exec);
    ASSERT_FALSE(PilotLists(home)) << "the pilot's account lists the home";
    ASSERT_TRUE(Start()) << "the first run did not start (exit code " << program.exitCode() << ")";
    ExpectASecondStartSaysTheHomeIsInUse(program.processId());
}

// A home two accounts share, owned by the pilot's with mode 0731: its owner may list it, the
// second account (of its group) may enter and write it but not list it. Whichever account starts
// first, the other's start finds the home in use.
TEST_F(ProgramProcess, OnAHomeTwoAccountsShareTheOthersStartAfterTheOwnersSaysItIsInUse) {
    ExpectTheSecondAccountsStartSaysTheSharedHomeIsInUse(true);
}
TEST_F(ProgramProcess, OnAHomeTwoAccountsShareTheOwnersStartAfterTheOthersSaysItIsInUse) {
    ExpectTheSecondAccountsStartSaysTheSharedHomeIsInUse(false);
}

// A run that has saved its settings (Extras > Vantorplanner Options ..., Exit: the settings file
// written anew) still holds the home: a second start is refused as before.
TEST_F(ProgramProcess, ASecondStartAfterTheFirstSavedItsSettingsSaysTheHomeIsInUse) {
    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
    ASSERT_TRUE(x.StartWindowManager(root.path() / "wm")) << "no window manager";
    ASSERT_TRUE(Start(program, x.Display()))
        << "the run did not start (exit code " << program.exitCode() << ")";
    const qint64 run = program.processId();
    QStringList mains;
    ASSERT_TRUE(Until([&] {
                    mains = x.Windows(run, "_NET_WM_WINDOW_TYPE_NORMAL");
                    return !mains.isEmpty() || Ended(program);
                }) &&
                !mains.isEmpty())
        << "no main window";
    const std::string before = TextOf(settingsFile);
    x.Run("xdotool", {"windowactivate", "--sync", mains.front(), "key", "alt+e"});
    ASSERT_TRUE(Until([&] {
                    return !x.Windows(run, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU").isEmpty() ||
                           Ended(program);
                }) &&
                !Ended(program))
        << "Extras did not open";
    x.Run("xdotool", {"key", "v"});
    QStringList boxes;
    ASSERT_TRUE(Until([&] {
                    boxes = x.Windows(run, "_NET_WM_WINDOW_TYPE_DIALOG");
                    return !boxes.isEmpty() || Ended(program);
                }) &&
                !boxes.isEmpty())
        << "Extras > Vantorplanner Options ... showed no dialog";
    EXPECT_EQ(x.Run("xdotool", {"getwindowname", boxes.front()}).trimmed(), "Other Options");
    x.Run("xdotool", {"windowactivate", "--sync", boxes.front(), "key", "alt+e"});
    ASSERT_TRUE(Until([&] { return TextOf(settingsFile) != before || Ended(program); }) &&
                !Ended(program))
        << "the settings were not saved";
    ExpectASecondStartSaysTheHomeIsInUse(run);
    // Ended before the X server goes.
    program.kill();
    program.waitForFinished(kEndWaitMs);
}

// A link planted at the lock file's name, to a file of the pilot's or to nothing: the start is
// refused with its box, and nothing the link points at is opened, made or written.
TEST_F(ProgramProcess, ALinkPlantedAtTheLockFilesNameIsNotFollowed) {
    const fs::path elsewhere = root.path() / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path link = home / FolderLock::kLockFileName;
    const std::string kept = "the pilot's own file\n";
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "a link to a file" : "a link to nothing");
        const fs::path target = elsewhere / (targetExists ? "kept.txt" : "made.txt");
        if (targetExists) std::ofstream(target, std::ios::binary) << kept;
        fs::remove(link);
        fs::create_symlink(target, link);
        ExpectARefusedStart(program);
        EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced";
        if (targetExists)
            EXPECT_EQ(TextOf(target), kept);
        else
            EXPECT_FALSE(fs::exists(target)) << "a file was made where the link points";
    }
}

// A pipe anyone may write planted at the lock file's name: the start never opens it, shows its
// box at once, and ends on the system's request while the box shows.
TEST_F(ProgramProcess, APipePlantedAtTheLockFilesNameIsNotOpenedAndTheStartEndsOnRequest) {
    const fs::path pipe = home / FolderLock::kLockFileName;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(pipe.c_str(), 0666), 0);
    const auto before = HomeContents();
    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
    ASSERT_TRUE(Start(program, x.Display()));
    const qint64 run = program.processId();
    QStringList boxes;
    Until([&] {
        boxes = x.Windows(run, "_NET_WM_WINDOW_TYPE_DIALOG");
        return !boxes.isEmpty() || Ended(program);
    });
    EXPECT_FALSE(Opens(run, fs::weakly_canonical(pipe))) << "the run opened the pipe";
    ASSERT_EQ(boxes.size(), 1) << "the start showed no box";
    EXPECT_TRUE(x.Windows(run, "_NET_WM_WINDOW_TYPE_NORMAL").isEmpty()) << "the main window opened";
    ASSERT_EQ(::kill(static_cast<pid_t>(run), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(kEndWaitMs)) << "the start did not end on the request";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), kFatalStartCode);
    EXPECT_EQ(HomeContents(), before) << "the home changed";
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo) << "the pipe was replaced";
}

// Rounds of two real runs on a home two accounts share (mode 0731, owned by the pilot's account,
// the second account of its group): what stands at the lock file's name, the first run's account
// and umask, and the second's. Where the first runs, the second is refused while the first holds
// the home; where the first cannot take the lock, it is refused itself, and so is the second.
// Never two runs side by side.
TEST_F(ProgramProcess, EachRoundOfTwoAccountsOnASharedHomeGivesOneRunAtMost) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the test run as root";
    ASSERT_TRUE(RunAsTwoPilots(true)) << "no runs as two accounts";
    const QStringList owner = asPilot;
    const QStringList other = asSecondPilot;
    const fs::path name = home / FolderLock::kLockFileName;
    const auto ownersFile = [&] {
        std::ofstream(name).close();
        ASSERT_EQ(::chown(name.c_str(), testing::kPilotAccountId, testing::kPilotAccountId), 0);
        ASSERT_EQ(::chmod(name.c_str(), 0644), 0);
    };
    const auto link = [&] { fs::create_symlink(root.path() / "elsewhere", name); };
    struct Round {
        const char* Name;
        std::function<void()> Plant;
        const QStringList* First;
        mode_t FirstMask;
        bool FirstRuns;
        const QStringList* Second;
    };
    const Round rounds[] = {
        {"the owner's lock file of mode 0644, the other account twice", ownersFile, &other, 022,
         false, &other},
        {"the owner's lock file of mode 0644, the owner first", ownersFile, &owner, 022, true,
         &other},
        {"no lock file, the owner first with umask 077", [] {}, &owner, 077, true, &other},
        {"no lock file, the other account first with umask 077", [] {}, &other, 077, true, &owner},
        {"a link at the lock file's name, the owner first", link, &owner, 022, false, &other},
    };
    const testing::ScopedFolderMode mode(home, fs::perms::owner_all | fs::perms::group_write |
                                                   fs::perms::group_exec | fs::perms::others_exec);
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.Name);
        fs::remove(name);
        ASSERT_NO_FATAL_FAILURE(r.Plant());
        asPilot = *r.First;
        asSecondPilot = *r.Second;
        if (r.FirstRuns) {
            const mode_t was = ::umask(r.FirstMask);
            const bool started = Start();
            ::umask(was);
            ASSERT_TRUE(started) << "the first run did not start (exit code " << program.exitCode()
                                 << ")";
            ExpectASecondStartSaysTheHomeIsInUse(program.processId());
            program.kill();
            program.waitForFinished(kEndWaitMs);
        } else {
            SCOPED_TRACE("the first start");
            ExpectARefusedStart(program);
        }
        SCOPED_TRACE("the second start, alone");
        if (!r.FirstRuns) ExpectARefusedStart(second);
    }
}

// A home its pilot may enter but neither list nor write (mode 0111, an installation shared
// read-only): no lock at all can be taken. Under a desktop's window manager the start says so
// in one box and, answered, goes on to its main window without another word.
TEST_F(ProgramProcess, AStartOnAHomeThatCannotBeLockedSaysSoOnceAndGoesOn) {
    ASSERT_TRUE(RunAsPilot()) << "no run as a pilot's account";
    const testing::ScopedFolderMode mode(
        home, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    ASSERT_FALSE(PilotLists(home)) << "the pilot's account lists the home";
    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
    ASSERT_TRUE(x.StartWindowManager(root.path() / "wm")) << "no window manager";
    ExpectAWarnedStartGoesOn(program, x);
    // Ended before the X server goes.
    program.kill();
    program.waitForFinished(kEndWaitMs);
}

// The warning of a start that cannot lock the home ends on the system's request to end (a
// logout, a service manager) as a refused start's box does: the start ends at once with the code
// of a fatal start, opens no main window, asks nothing more, and the home is unchanged.
TEST_F(ProgramProcess, TheNotLockedWarningEndsTheStartOnTheSystemsRequest) {
    ASSERT_TRUE(RunAsPilot()) << "no run as a pilot's account";
    const testing::ScopedFolderMode mode(
        home, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    const auto before = HomeContents();
    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
    ASSERT_TRUE(Start(program, x.Display()))
        << "the run did not start (exit code " << program.exitCode() << ")";
    RunsWindows seen;
    Until([&] { return LookAt(x, program, &seen); });
    ASSERT_FALSE(seen.MainShown) << "the main window opened before the warning";
    ASSERT_EQ(seen.Boxes.size(), 1) << "the start showed no warning";
    const QString warning = seen.Boxes.front();
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = Until([&] { return Ended(program); });
    if (!ended) {
        // Where the request waits for the pilot, what comes after the warning's answer.
        x.Run("xdotool", {"windowfocus", "--sync", warning, "key", "Return"});
        Until([&] { return (LookAt(x, program, &seen) && !seen.Boxes.contains(warning)); });
        EXPECT_FALSE(seen.MainShown) << "the main window opened";
        EXPECT_TRUE(seen.Boxes.isEmpty()) << "the start asked more";
        program.kill();
        program.waitForFinished(kEndWaitMs);
    }
    ASSERT_TRUE(ended) << "the start did not end on the request";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), kFatalStartCode);
    EXPECT_EQ(HomeContents(), before) << "the home changed";
}

// A home shared through its folders: owned by one account (daemon), of the other's group
// (nobody's), which may enter the home but not write it (mode 0711, 0751 or 0311) and may write
// every folder in it. While the owner's run holds the home the other account's start is refused,
// so a chart the owner renames afterwards keeps its new name in the catalogue: no run of the
// other account writes its own catalogue over it at its end. Once the owner's run ended, the
// other account's start warns that the home is not locked and goes on.
TEST_F(ProgramProcess, OnAHomeSharedThroughItsFoldersTheOthersStartIsRefusedWhileTheOwnerRuns) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the test run as root";
    ASSERT_NO_FATAL_FAILURE(ShareTheHomeThroughItsFolders());
    const fs::path catalogue = home / "db" / "charts.cfg";
    for (const char* mode : {"0711", "0751", "0311"}) {
        SCOPED_TRACE(std::string("a home of mode ") + mode);
        fs::remove(home / FolderLock::kLockFileName);
        const testing::ScopedFolderMode shared(home, fs::perms(std::stoi(mode, nullptr, 8)));
        const std::string renamed = std::string("Company Route ") + mode;
        XServer x;
        ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
        ASSERT_TRUE(x.StartWindowManager(root.path() / "wm")) << "no window manager";
        ASSERT_TRUE(Start(program, x.Display()))
            << "the owner's run did not start (exit code " << program.exitCode() << ")";
        ASSERT_TRUE(MainWindowShows(x, program)) << "the owner's run showed no main window";
        ASSERT_TRUE(Until([&] { return HoldsLockIn(program.processId(), home); }))
            << "the owner's run holds no lock";
        {
            XServer other;
            ASSERT_FALSE(other.Display().isEmpty()) << "no X server";
            ASSERT_TRUE(Start(second, other.Display()));
            RunsWindows seen;
            Until([&] { return LookAt(other, second, &seen); });
            EXPECT_FALSE(seen.MainShown) << "the other account's run opened its main window";
            ASSERT_EQ(seen.Boxes.size(), 1) << "the other account's start showed no box";
            other.Run("xdotool", {"windowfocus", "--sync", seen.Boxes.front(), "key", "Return"});
            Until([&] {
                return Ended(second) ||
                       !other.Windows(second.processId(), "_NET_WM_WINDOW_TYPE_NORMAL").isEmpty();
            });
            ASSERT_TRUE(RenameTheCompanyRoute(x, program, renamed))
                << "the owner's run did not rename the chart";
            if (!Ended(second)) {
                ADD_FAILURE() << "the other account's run went on beside the owner's";
                // Its end, as a logout ends it, is where it writes its own catalogue.
                EndAnsweringEachBox(other, second);
            } else {
                EXPECT_EQ(second.exitCode(), kFatalStartCode);
            }
            EXPECT_TRUE(TextOf(catalogue).find(renamed) != std::string::npos)
                << "the rename was undone at the other account's end";
        }
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
        ASSERT_TRUE(program.waitForFinished(kEndWaitMs)) << "the owner's run did not end";
        EXPECT_TRUE(TextOf(catalogue).find(renamed) != std::string::npos)
            << "the rename was undone at the owner's end";
        // Alone, the other account's start is warned and goes on: it was refused for the run.
        XServer alone;
        ASSERT_FALSE(alone.Display().isEmpty()) << "no X server";
        ExpectAWarnedStartGoesOn(second, alone);
        second.kill();
        second.waitForFinished(kEndWaitMs);
    }
}

// A home shared through its folders, as above (owned by daemon, of nobody's group, mode 0711,
// every folder in it writable for the group). The owner's run, with umask 077, saves a copy of the
// company route with Save Chart As and ends; the new chart file can be read and written by the
// group as the store's other files can. The other account's run, alone (warned that the home is
// not locked), opens the copy and renames it as the pilot does: nothing more is said, and the
// catalogue holds the new name beside the route's own.
TEST_F(ProgramProcess, AChartTheOwnerSavedUnderUmask077IsRenamedByTheOtherAccount) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the test run as root";
    ASSERT_NO_FATAL_FAILURE(ShareTheHomeThroughItsFolders());
    const testing::ScopedFolderMode shared(home, fs::perms(0711));
    const fs::path charts = home / "db" / "Charts" / "00" / "00" / "00";
    const auto before = Contents(charts);
    const fs::path catalogue = home / "db" / "charts.cfg";
    {
        XServer x;
        ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
        ASSERT_TRUE(x.StartWindowManager(root.path() / "wm")) << "no window manager";
        const mode_t was = ::umask(077);
        const bool started = Start(program, x.Display());
        ::umask(was);
        ASSERT_TRUE(started) << "the owner's run did not start (exit code " << program.exitCode()
                             << ")";
        ASSERT_TRUE(MainWindowShows(x, program)) << "the owner's run showed no main window";
        ASSERT_TRUE(SaveACopyOfTheCompanyRoute(x, program, "A Company Route"))
            << "the owner's run did not save the copy";
        EndAnsweringEachBox(x, program);
    }
    fs::path copy;
    for (const auto& [name, bytes] : Contents(charts))
        if (!before.count(name)) copy = charts / name;
    ASSERT_FALSE(copy.empty()) << "no new chart file";
    EXPECT_EQ(testing::ModeOf(copy), testing::ModeOf(charts / before.begin()->first));

    XServer alone;
    ASSERT_FALSE(alone.Display().isEmpty()) << "no X server";
    ASSERT_TRUE(alone.StartWindowManager(root.path() / "wm-alone")) << "no window manager";
    ExpectAWarnedStartGoesOn(second, alone);
    // The copy comes first under Geneva: the tree lists the charts there by name.
    EXPECT_TRUE(RenameTheCompanyRoute(alone, second, "Company Route Copy"))
        << "the other account's run did not rename the copy";
    EXPECT_TRUE(alone.Windows(second.processId(), "_NET_WM_WINDOW_TYPE_DIALOG").isEmpty())
        << "the other account's run said something";
    EXPECT_NE(TextOf(catalogue).find("Company Route Copy"), std::string::npos);
    EXPECT_NE(TextOf(catalogue).find(std::string("\x0d\x00", 2) + "Company Route"),
              std::string::npos)
        << "the route's own name went";
    second.kill();
    second.waitForFinished(kEndWaitMs);
}

// A run killed outright (SIGKILL: nothing of it runs at its end) leaves the home free: the next
// start asks nothing, runs through and holds the home, and ends on a request writing its
// settings.
TEST_F(ProgramProcess, AStartAfterARunWasKilledRunsAsEver) {
    ASSERT_TRUE(Start()) << "the first run did not start (exit code " << program.exitCode() << ")";
    const qint64 first = program.processId();
    ASSERT_TRUE(Until([&] { return HoldsLockIn(first, home); })) << "the first run holds no lock";
    program.kill();
    ASSERT_TRUE(program.waitForFinished(kEndWaitMs));

    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
    ASSERT_TRUE(Start(second, x.Display()));
    const qint64 next = second.processId();
    QStringList boxes;
    Until([&] {
        boxes = x.Windows(next, "_NET_WM_WINDOW_TYPE_DIALOG");
        return HoldsLockIn(next, home) || !boxes.isEmpty() || Ended(second);
    });
    EXPECT_TRUE(boxes.isEmpty()) << "the next run asked something";
    ASSERT_TRUE(HoldsLockIn(next, home)) << "the next run does not hold the home";
    ASSERT_EQ(::kill(static_cast<pid_t>(next), SIGTERM), 0);
    ASSERT_TRUE(second.waitForFinished(kEndWaitMs)) << "the next run did not end";
    EXPECT_EQ(second.exitCode(), kRequestedEndCode);
    EXPECT_EQ(IniReadInt(settingsFile, "Options", "DesignWindowsStayOnTop5", 0), -1)
        << TextOf(settingsFile);
}

// Under a desktop's window manager (openbox), the damaged catalogue's question of the start is
// the topmost window, over the splash, and answered from the keyboard: Escape gives No, and the
// program ends as the question says.
TEST_F(ProgramProcess, TheStartsQuestionIsTheTopWindowUnderAWindowManager) {
    std::ofstream(home / "db" / "charts.cfg", std::ios::binary) << "garbage";
    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "no X server";
    ASSERT_TRUE(x.StartWindowManager(root.path() / "wm"))
        << "no window manager: " << x.ManagerSaid();
    ASSERT_TRUE(Start(program, x.Display()));
    QStringList boxes;
    Until([&] {
        boxes = x.Windows(program.processId(), "_NET_WM_WINDOW_TYPE_DIALOG");
        return !boxes.isEmpty() || Ended(program);
    });
    ASSERT_EQ(boxes.size(), 1) << "the start showed no question";
    // Mapped and managed: the window manager lists it last, on top of every window.
    QStringList stacking;
    Until([&] {
        stacking = x.Stacking();
        return stacking.contains(boxes.front());
    });
    EXPECT_EQ(stacking.value(stacking.size() - 1), boxes.front())
        << "windows over the question: " << stacking.join(' ').toStdString();
    x.Run("xdotool", {"windowfocus", "--sync", boxes.front(), "key", "Escape"});
    ASSERT_TRUE(program.waitForFinished(kEndWaitMs)) << "No did not end the program";
    EXPECT_EQ(program.exitCode(), kFatalStartCode);
}

}  // namespace
}  // namespace vp
