// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/shell/map_picture.h"

#include <algorithm>

#include "core/store/record_stream.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"

namespace vp {

namespace {

// Encodes RGB pixels as a PCX image in memory, and separately prepares the target folder and
// writes the finished bytes. The encoder reports bad input only by an empty result, which
// SaveMapPictureFile turns into a message, so a caller can pass the result straight on. The two
// file functions show their own messages; callers need only test the return value.
constexpr size_t kPcxHeaderSize = 128;
// A count byte has its top two bits set as a mark, which leaves six bits for the length.
constexpr int kMaxRun = 63;

// Low byte first, as PCX stores its words; the caller makes sure that at + 1 lies inside out.
void PutWord(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// One plane line, run-length encoded: runs and bytes from 0xC0 up carry a count byte.
void EncodeLine(std::vector<uint8_t>& out, const std::vector<uint8_t>& line) {
    size_t i = 0;
    while (i < line.size()) {
        const uint8_t b = line[i];
        size_t run = 1;
        while (i + run < line.size() && line[i + run] == b && run < kMaxRun) ++run;
        // A lone byte from 0xC0 up would read as a count, so it gets a count of one: 0xC5 becomes
        // C1 C5. Three bytes 05 become C3 05, and seventy equal bytes split into FF b and C7 b.
        if (run > 1 || b >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
        out.push_back(b);
        i += run;
    }
}

}  // namespace

std::vector<uint8_t> EncodePcx24(int width, int height, std::span<const uint8_t> rgb) {
    std::vector<uint8_t> out(kPcxHeaderSize, 0);
    // Bytes beyond width * height * 3 are ignored; too few give an empty result.
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return {};
    const int bytesPerLine = width + (width & 1);  // even, as the format asks
    out[0] = 10;                                   // manufacturer
    out[1] = 5;                                    // version
    out[2] = 1;                                    // run-length encoding
    out[3] = 8;                                    // bits per pixel and plane
    // The header holds the last pixel's coordinates, not the size: a width of 640 is stored as
    // 639.
    PutWord(out, 8, width - 1);
    PutWord(out, 10, height - 1);
    PutWord(out, 12, 96);
    PutWord(out, 14, 96);
    out[65] = 3;  // planes
    PutWord(out, 66, bytesPerLine);
    PutWord(out, 68, 1);  // colour palette
    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int plane = 0; plane < 3; ++plane) {
            // Clears the padding byte too: at width 5 the line has 6 bytes, and the loop below
            // fills only 5.
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < width; ++x) line[static_cast<size_t>(x)] = row[x * 3 + plane];
            // Encoding each plane line on its own keeps runs from crossing into the next plane or
            // row.
            EncodeLine(out, line);
        }
    }
    return out;
}

std::optional<std::filesystem::path> PrepareMapPictureFile(const CoreState& core) {
    const std::string folderText = JoinProgramPath(core.SimulatorFolder, core.DeveloperChartFolder);
    const std::filesystem::path folder = NativePath(folderText);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder is no error for create_directories, so its return value is not used.
    if (ec || !std::filesystem::is_directory(folder)) {
        ShowMessage("Error: Folder '" + MessagePath(folder) + "' could not be created !" +
                        core.NewLine +
                        "Reason: " + (ec ? MessageText(ec.message()) : std::string("not a folder")),
                    MsgButtons::Ok, MsgIcon::Warning);
        return std::nullopt;
    }
    return folder / "ATCch001.pcx";
}

bool SaveMapPictureFile(const std::filesystem::path& file, std::span<const uint8_t> pcx) {
    std::string error;
    // An empty picture skips the write, leaving an existing file untouched and error empty, hence
    // the "no picture" text.
    if (pcx.empty() || !WriteFileAtomically(file, pcx, &error)) {
        ShowMessage("Error: File '" + MessagePath(file) + "' could not be written !\r\nReason: " +
                        (error.empty() ? std::string("no picture") : error),
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    ShowMessage("Chart saved as " + MessagePath(file), MsgButtons::Ok, MsgIcon::Information);
    return true;
}

}  // namespace vp
