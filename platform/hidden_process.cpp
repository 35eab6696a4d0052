// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hidden_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace vp {

namespace {

// A program is run in a forked child, which reports a failed chdir or execv through a pipe. The
// parent reads that pipe first, then polls until the child ends or the deadline passes. A child
// past its time gets SIGTERM, two seconds to end, then SIGKILL.
constexpr auto kPollInterval = std::chrono::milliseconds(50);

// Waits for pid up to the deadline; true with the status when it ended.
bool WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) return true;
        // Tested after waitpid, so even a zero timeout looks at the child once.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace

HiddenRunResult RunHiddenAndWait(const std::filesystem::path& program,
                                 const std::vector<std::string>& args,
                                 const std::filesystem::path& folder,
                                 std::chrono::milliseconds timeout) {
    HiddenRunResult result;
    // Everything the child needs is prepared before fork: only async-signal-safe calls after it.
    const std::string programText = program.string();
    const std::string folderText = folder.string();
    std::vector<std::string> argvText;
    argvText.push_back(programText);
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argvText, which must not grow or change from here on.
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    // A pipe closed on exec tells the parent whether the start worked.
    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        result.error = std::strerror(errno);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        result.error = std::strerror(errno);
        close(errPipe[0]);
        close(errPipe[1]);
        return result;
    }
    if (pid == 0) {
        close(errPipe[0]);
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        int err = 0;
        if (chdir(folderText.c_str()) != 0) {
            err = errno;
        } else {
            execv(programText.c_str(), argv.data());
            err = errno;
        }
        (void)!write(errPipe[1], &err, sizeof err);
        // Unlike exit, this runs no atexit handlers and flushes no stdio buffers copied from the
        // parent.
        _exit(127);
    }
    // The parent's own write end must go first, or the read below would never meet the end of the
    // pipe.
    close(errPipe[1]);
    int childErr = 0;
    ssize_t n;
    do {
        n = read(errPipe[0], &childErr, sizeof childErr);
    } while (n < 0 && errno == EINTR);
    close(errPipe[0]);
    int status = 0;
    // A whole int is the child's errno. A successful execv closes the pipe unwritten, so read
    // gives 0. The failed child is about to exit, so this wait needs no deadline.
    if (n == static_cast<ssize_t>(sizeof childErr)) {
        waitpid(pid, &status, 0);
        result.error = std::strerror(childErr);
        return result;
    }
    result.started = true;
    if (WaitUntil(pid, std::chrono::steady_clock::now() + timeout, status)) {
        result.finished = true;
        // A program ended by a signal has no exit code and gives -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    kill(pid, SIGTERM);
    if (!WaitUntil(pid, std::chrono::steady_clock::now() + std::chrono::seconds(2), status)) {
        // SIGKILL cannot be caught or ignored, so the wait after it may block; it also keeps the
        // child from staying a zombie.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    result.error = "The program did not end in time and was stopped.";
    return result;
}

}  // namespace vp
