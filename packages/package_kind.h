// Flight packages and scenery area packages begin alike (signature and version), so a file of
// the other kind would read as a damaged package. It is named for what it is instead.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vp {

enum class PackageKind { Flight, Scenery };

// "The file '<path>'" (the package's path, as DamagedFileText names it) CR LF "is a Scenery Area
// package, not a Flight Package." CR LF "Use Scenery > Import ... to import it." (and the reverse).
std::string OtherPackageKindText(const std::string& path, PackageKind found, PackageKind wanted);

}  // namespace vp
