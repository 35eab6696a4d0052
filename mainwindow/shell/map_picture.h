// SPDX-License-Identifier: GPL-3.0-or-later
// The developer menu's map picture: the map pane saved as a 24-bit PCX file in the simulator's
// adventure folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/start/program_settings.h"

namespace vp {

// Run-length encoded PCX (version 5, three colour planes of 8 bits). rgb holds height rows of
// width pixels, three bytes each, top row first.
std::vector<uint8_t> EncodePcx24(int width, int height, std::span<const uint8_t> rgb);

// SimulatorFolder\adv\ATCch001.pcx, its folder created when missing. A folder that cannot be
// created is reported ("Error: ...") and gives none.
std::optional<std::filesystem::path> PrepareMapPictureFile(const CoreState& core);

// Writes the picture and tells where it went ("Chart saved as ..."); a failed write is
// reported. True when written.
bool SaveMapPictureFile(const std::filesystem::path& file, std::span<const uint8_t> pcx);

}  // namespace vp
