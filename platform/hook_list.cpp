// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hook_list.h"

namespace vp {

HookListChecks& ListedHookStructs() {
    static HookListChecks checks;
    return checks;
}

}  // namespace vp
