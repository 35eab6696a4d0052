// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/load_progress.h"

namespace vp {

LoadProgress& SilentProgress() {
    static LoadProgress silent;
    return silent;
}

}  // namespace vp
