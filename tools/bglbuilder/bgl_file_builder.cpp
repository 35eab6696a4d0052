// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <stdexcept>

#include "tools/bglbuilder/bgl_builder.h"

namespace vp::bglbuild {

size_t SlotPosition(int slot) {
    // Slot 0 stands apart because the two channel words at 0x16 and 0x18 follow it. Slots 1 to 15
    // run from 0x1A to 0x52, and slot 16 starts again at 0x66. Slot 21 at 0x7A ends exactly at
    // kHeaderSize. The slot number is not checked.
    return slot == 0 ? 0x12 : slot <= 15 ? 0x1A + 4 * (slot - 1) : 0x66 + 4 * (slot - 16);
}

BglFileBuilder& BglFileBuilder::Bounds(double north, double south, double east, double west) {
    north_ = EncodeLat32(north);
    south_ = EncodeLat32(south);
    east_ = EncodeCoord32(east, false);
    west_ = EncodeCoord32(west, false);
    return *this;
}

BglFileBuilder& BglFileBuilder::Channels(int first, int last) {
    firstChannel_ = first;
    lastChannel_ = last;
    return *this;
}

BglFileBuilder& BglFileBuilder::SetSection(int slot, Bytes bytes) {
    // Sections are kept in call order; if a slot is set twice, both blocks are written and the
    // later offset stays in the header.
    sections_.emplace_back(slot, std::move(bytes));
    return *this;
}

BglFileBuilder& BglFileBuilder::SetSlotValue(int slot, uint32_t value) {
    values_[slot] = value;
    return *this;
}

BglFileBuilder& BglFileBuilder::Trailer(Bytes bytes) {
    trailer_ = std::move(bytes);
    return *this;
}

Bytes BglFileBuilder::Build() const {
    ByteWriter w;
    w.Zeros(kHeaderSize);
    Bytes& b = w.Data();
    std::copy(north_.begin(), north_.end(), b.begin() + 0x02);
    std::copy(south_.begin(), south_.end(), b.begin() + 0x06);
    std::copy(east_.begin(), east_.end(), b.begin() + 0x0A);
    std::copy(west_.begin(), west_.end(), b.begin() + 0x0E);
    w.PatchU16(0x16, firstChannel_);
    w.PatchU16(0x18, lastChannel_);
    for (const auto& [slot, bytes] : sections_) {
        // The size before appending is the section's offset from the file start, so the first
        // section gets 0x7E.
        w.PatchU32(SlotPosition(slot), static_cast<uint32_t>(w.Size()));
        w.Raw(bytes);
    }
    // Runs after the sections, so a stated value replaces the offset that a section put in the
    // same slot.
    for (const auto& [slot, value] : values_) w.PatchU32(SlotPosition(slot), value);
    w.Raw(trailer_);
    return w.Take();
}

void BglFileBuilder::WriteTo(const std::filesystem::path& path) const {
    const Bytes bytes = Build();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check covers it, for example
    // when the folder does not exist.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace vp::bglbuild
