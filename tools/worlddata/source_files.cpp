// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/worlddata/source_files.h"

#include <zlib.h>

#include <stdexcept>

namespace vp {

std::string ReadSourceFile(const std::filesystem::path& path) {
    // gzread passes files without a gzip header through unchanged.
    gzFile f = gzopen(path.string().c_str(), "rb");
    if (!f) throw std::runtime_error("Cannot open " + path.string());
    std::string out;
    char buf[1 << 16];
    int got;
    while ((got = gzread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(got));
    const bool failed = got < 0;
    gzclose(f);
    if (failed) throw std::runtime_error("Cannot read " + path.string());
    return out;
}

}  // namespace vp
