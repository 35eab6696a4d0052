// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/file_readers.h"

#include <algorithm>

namespace vp {

int ReadingThreadCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(hardware), 1, kMaxReadingThreads);
}

FileReaders::FileReaders(int32_t count, int threads, std::function<void(int32_t, int)> read)
    : count_(count),
      read_(std::move(read)),
      done_(static_cast<size_t>(count) + 1, 0),
      failures_(static_cast<size_t>(count) + 1) {
    const int n = std::clamp<int>(threads, 1, std::max<int32_t>(count, 1));
    threads_.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) threads_.emplace_back([this, k] { Work(k); });
}

FileReaders::~FileReaders() {
    Stop();
    threads_.clear();  // joins
}

void FileReaders::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    fileRead_.notify_all();
}

bool FileReaders::WaitFor(int32_t index) {
    const auto i = static_cast<size_t>(index);
    std::unique_lock lock(mutex_);
    fileRead_.wait(lock, [&] { return done_[i] != 0 || (stopped_ && index >= next_); });
    if (done_[i] == 0) return false;
    if (failures_[i]) std::rethrow_exception(failures_[i]);
    return true;
}

void FileReaders::Work(int thread) {
    for (;;) {
        int32_t index = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopped_ || next_ > count_) return;
            index = next_++;
        }
        std::exception_ptr failure;
        try {
            read_(index, thread);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            done_[static_cast<size_t>(index)] = 1;
            failures_[static_cast<size_t>(index)] = failure;
        }
        fileRead_.notify_all();
    }
}

}  // namespace vp
