// SPDX-License-Identifier: GPL-3.0-or-later
// A few threads that read the files of a scan ahead of the scan's own thread, which takes them
// in their order and reads files itself while it waits. Each file is read by one thread into
// what belongs to it alone.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vp {

// The threads a scan reads its files on: one per processor the program may run on (its
// affinity, UsableCoreCount), at most kMaxReadingThreads.
inline constexpr int kMaxReadingThreads = 8;
// How many files the threads read ahead of the one waited for: what they read is kept until it
// is taken.
inline constexpr int32_t kFilesReadAhead = 64;
int ReadingThreadCount();

class FileReaders {
  public:
    // Starts reading files 1..count, each by read(index, thread) on one of threads threads, the
    // one that calls WaitFor among them (thread: 0..threads - 1, for what a thread keeps from
    // file to file).
    FileReaders(int32_t count, int threads, std::function<void(int32_t, int)> read);
    // Stops and waits for the files being read.
    ~FileReaders();
    FileReaders(const FileReaders&) = delete;
    FileReaders& operator=(const FileReaders&) = delete;

    // Waits until file index has been read (true) or will not be, after a stop (false), reading
    // files not yet started meanwhile; what the reading of file index threw is thrown here.
    bool WaitFor(int32_t index);
    // No further file is started (a cancelled scan).
    void Stop();
    // The threads the files are read on, the waiting one among them.
    int Threads() const { return waiter_ + 1; }

  private:
    // Reads the next file not yet started, once it is no further ahead than allowed (waiting
    // for that, or else giving up); false when none was read (none left, a stop, or no room).
    bool ReadNext(int thread, bool waitForRoom);

    const int32_t count_;
    const std::function<void(int32_t, int)> read_;
    const int waiter_;  // the thread number of the one that waits
    std::mutex mutex_;
    std::condition_variable changed_;  // a file was read, the awaited one moved on, or a stop
    int32_t next_ = 1;                 // the next file to start
    int32_t awaited_ = 1;              // the file waited for
    bool stopped_ = false;
    std::vector<char> done_;  // by file index
    std::vector<std::exception_ptr> failures_;
    std::vector<std::jthread> threads_;
};

}  // namespace vp
