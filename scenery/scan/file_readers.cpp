// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/file_readers.h"

#include <algorithm>

#include "platform/usable_cores.h"

namespace vp {

// A core count below 1 still gives 1 thread; 20 cores give 8.
int ReadingThreadCount() {
    return std::clamp(UsableCoreCount(), 1, kMaxReadingThreads);
}

// Three files on 8 threads give a waiter_ of 2: workers 0 and 1, and the caller as 2. With 1
// thread there are no workers and WaitFor does all the reading. Files count from 1, hence the
// extra slot.
FileReaders::FileReaders(int32_t count, int threads, std::function<void(int32_t, int)> read)
    : count_(count),
      read_(std::move(read)),
      waiter_(std::clamp<int>(threads, 1, std::max<int32_t>(count, 1)) - 1),
      done_(static_cast<size_t>(count) + 1, 0),
      failures_(static_cast<size_t>(count) + 1) {
    threads_.reserve(static_cast<size_t>(waiter_));
    for (int k = 0; k < waiter_; ++k) {
        threads_.emplace_back([this, k] {
            while (ReadNext(k, true)) {
            }
        });
    }
}

FileReaders::~FileReaders() {
    // Must come before the join: a worker waiting for room would otherwise sleep on and the join
    // would never return.
    Stop();
    threads_.clear();  // joins
}

void FileReaders::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

bool FileReaders::WaitFor(int32_t index) {
    const auto i = static_cast<size_t>(index);
    std::unique_lock lock(mutex_);
    awaited_ = std::max(awaited_, index);
    changed_.notify_all();
    while (done_[i] == 0) {
        // After a stop, a file already started is still waited for.
        if (stopped_ && index >= next_) return false;
        if (!stopped_ && next_ <= count_ && next_ <= awaited_ + kFilesReadAhead) {
            // ReadNext locks the same mutex. It checks again for itself, since another thread may
            // take the file in between.
            lock.unlock();
            ReadNext(waiter_, false);
            lock.lock();
        } else {
            changed_.wait(lock);
        }
    }
    if (failures_[i]) std::rethrow_exception(failures_[i]);
    return true;
}

bool FileReaders::ReadNext(int thread, bool waitForRoom) {
    int32_t index = 0;
    {
        std::unique_lock lock(mutex_);
        // While file 1 is awaited, files up to 65 may start.
        auto room = [&] { return next_ <= awaited_ + kFilesReadAhead; };
        if (waitForRoom) changed_.wait(lock, [&] { return stopped_ || next_ > count_ || room(); });
        if (stopped_ || next_ > count_ || !room()) return false;
        index = next_++;
    }
    std::exception_ptr failure;
    try {
        read_(index, thread);
    } catch (...) {
        // Kept for WaitFor to rethrow on the scan's thread; an exception leaving a worker thread
        // would end the program.
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        done_[static_cast<size_t>(index)] = 1;
        failures_[static_cast<size_t>(index)] = failure;
    }
    changed_.notify_all();
    return true;
}

}  // namespace vp
