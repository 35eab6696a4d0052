// SPDX-License-Identifier: GPL-3.0-or-later
// bglbuild: writes scenery (BGL) files made by the builder.
//   bglbuild --samples FOLDER          one small file of each kind of content
//   bglbuild --code BYTES FILE         a file with about BYTES of scenery code
//   bglbuild --navaids COUNT FILE      a file with COUNT navaids
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/bglbuilder/bgl_samples.h"

namespace {

int Usage() {
    std::cerr << "usage: bglbuild --samples FOLDER | --code BYTES FILE | --navaids COUNT FILE\n";
    return 2;
}

bool Write(const std::filesystem::path& path, const vp::bglbuild::Bytes& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path().empty() ? "." : path.parent_path(), ec);
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vp::bglbuild;
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    if (mode == "--samples") {
        for (const auto& [name, bytes] : SampleSceneryFiles()) {
            const auto path = std::filesystem::path(argv[2]) / name;
            if (!Write(path, bytes)) {
                std::cerr << "bglbuild: cannot write " << path << "\n";
                return 1;
            }
            std::cout << path.string() << "\n";
        }
        return 0;
    }
    if (argc < 4) return Usage();
    const long long n = std::strtoll(argv[2], nullptr, 10);
    if (n <= 0) return Usage();
    Bytes bytes;
    if (mode == "--code")
        bytes = SceneryCodeFile(static_cast<size_t>(n));
    else if (mode == "--navaids")
        bytes = NavaidFile(static_cast<int>(n));
    else
        return Usage();
    if (!Write(argv[3], bytes)) {
        std::cerr << "bglbuild: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
