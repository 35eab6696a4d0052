// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/write_refusal.h"

#include <atomic>

namespace vp {

namespace {
// Writes run on worker threads too; the refusal is set and cleared by the test's thread.
std::atomic<const WriteRefusal*> activeRefusal{nullptr};
}  // namespace

ScopedWriteRefusal::ScopedWriteRefusal(WriteRefusal refusal) : refusal_(std::move(refusal)) {
    activeRefusal.store(&refusal_);
}

ScopedWriteRefusal::~ScopedWriteRefusal() {
    activeRefusal.store(nullptr);
}

int RefusedWrite(const std::filesystem::path& path, WriteStep step) {
    const WriteRefusal* r = activeRefusal.load();
    if (!r || r->Step != step) return 0;
    if (!r->FileName.empty() && path.filename() != r->FileName) return 0;
    return r->Error;
}

}  // namespace vp
