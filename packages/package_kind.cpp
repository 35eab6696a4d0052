// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/package_kind.h"

#include "core/store/file_envelope.h"
#include "platform/message_text.h"

namespace vp {

namespace {

// Builds the message for a package of the wrong kind: TextsOf supplies the name and menu item of
// each kind, and the text uses both for the kind found but only the name for the kind wanted.
struct KindTexts {
    const char* Name;
    const char* ImportItem;
};

KindTexts TextsOf(PackageKind kind) {
    switch (kind) {
        case PackageKind::Flight:
            return {"Flight Package", "Extras > Import ..."};
        case PackageKind::Scenery:
            return {"Scenery Area package", "Scenery > Import ..."};
    }
    // Reached only by a value outside the enumerators.
    return {"", ""};
}

}  // namespace

std::string OtherPackageKindText(const std::string& path, PackageKind found, PackageKind wanted) {
    const KindTexts is = TextsOf(found);
    return std::string("The file '") + MessageProgramPath(path) + "'" + kNewLine + "is a " +
           is.Name + ", not a " + TextsOf(wanted).Name + "." + kNewLine + "Use " + is.ImportItem +
           " to import it.";
}

}  // namespace vp
