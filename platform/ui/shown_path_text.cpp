// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/shown_path_text.h"

#include "platform/shown_path.h"

namespace vp {

QString ShownPathText(std::string_view programPath) {
    return QString::fromStdString(NativeShownPath(programPath));
}

}  // namespace vp
