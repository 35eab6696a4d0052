// SPDX-License-Identifier: GPL-3.0-or-later
// The threads that read a scan's files ahead of it: every file once, taken in order, a stop
// that leaves the rest unread, no more than so far ahead, and a failure handed to the one
// waiting for that file.
#include "scenery/scan/file_readers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vp {
namespace {

TEST(FileReaders, EveryFileIsReadOnceOnItsThreadsAndTakenInOrder) {
    for (int threads : {1, 2, 5}) {
        SCOPED_TRACE(threads);
        constexpr int32_t kFiles = 200;
        std::vector<std::atomic<int>> reads(kFiles + 1);
        std::vector<int> threadOf(kFiles + 1, -1);
        FileReaders readers(kFiles, threads, [&](int32_t i, int thread) {
            ++reads[static_cast<size_t>(i)];
            threadOf[static_cast<size_t>(i)] = thread;
        });
        for (int32_t i = 1; i <= kFiles; ++i) {
            ASSERT_TRUE(readers.WaitFor(i));
            EXPECT_EQ(reads[static_cast<size_t>(i)].load(), 1);
            EXPECT_GE(threadOf[static_cast<size_t>(i)], 0);
            EXPECT_LT(threadOf[static_cast<size_t>(i)], threads);
        }
    }
}

TEST(FileReaders, AStopLeavesTheFilesNotStartedUnread) {
    constexpr int32_t kFiles = 100;
    constexpr int kThreads = 3;  // two reading threads and the waiting one (number 2)
    std::atomic<bool> stopped{false};
    std::atomic<int> read{0};
    FileReaders readers(kFiles, kThreads, [&](int32_t i, int thread) {
        ++read;
        // The reading threads hold every file after the first until the stop.
        while (thread != kThreads - 1 && i > 1 && !stopped) std::this_thread::yield();
    });
    ASSERT_TRUE(readers.WaitFor(1));
    readers.Stop();
    stopped = true;
    int32_t i = 2;
    while (i <= kFiles && readers.WaitFor(i)) ++i;
    EXPECT_EQ(i - 1, read.load());  // the files read are the first ones, each taken in order
    EXPECT_LT(read.load(), kFiles);
    EXPECT_FALSE(readers.WaitFor(kFiles));
}

TEST(FileReaders, TheThreadsReadOnlySoFarAheadOfTheFileWaitedFor) {
    constexpr int32_t kFiles = 1000;
    std::atomic<int32_t> highest{0};
    FileReaders readers(kFiles, 4, [&](int32_t i, int) {
        int32_t seen = highest.load();
        while (i > seen && !highest.compare_exchange_weak(seen, i)) {
        }
    });
    ASSERT_TRUE(readers.WaitFor(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // room to run ahead
    EXPECT_LE(highest.load(), 1 + kFilesReadAhead);
    for (int32_t i = 2; i <= kFiles; ++i) ASSERT_TRUE(readers.WaitFor(i));
    EXPECT_EQ(highest.load(), kFiles);
}

TEST(FileReaders, AFailureIsThrownToTheOneWaitingForThatFile) {
    FileReaders readers(6, 2, [](int32_t i, int) {
        if (i == 4) throw std::runtime_error("file 4");
    });
    EXPECT_TRUE(readers.WaitFor(3));
    EXPECT_THROW(readers.WaitFor(4), std::runtime_error);
    EXPECT_TRUE(readers.WaitFor(5));
}

}  // namespace
}  // namespace vp
