// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/numbered_items.h"

#include <system_error>

#include "core/store/catalogue_files.h"
#include "core/store/file_envelope.h"
#include "core/store/store_paths.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/program_end.h"

namespace vp {

// Reads a slot's file for a load and, for a save, works out the next count before the bytes are
// written. A save calls NextSaveCountOfSlot first and hands the count it gets, with the finished
// bytes, to StoreNumberedFile. That last step indexes the catalogue by n and relies on the range
// check made in the first.
bool ReadNumberedFile(const DataStore& store, CatalogueKind kind, int32_t n,
                      std::vector<uint8_t>& bytes, std::string* path) {
    const auto file = NumberedFilePath(store.HomeFolder, kind, n, false);
    // Set before any failure, so the caller can name the file even when it is missing.
    if (path) *path = file.string();
    // Missing is what the system says is missing: a folder this account may not open hides
    // the file, which is then reported as not readable.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return false;
    FileError error;
    if (ReadWholeFile(file, bytes, &error)) return true;
    ShowMessage(ReadFailedText(file.string(), error), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

std::optional<int32_t> NextSaveCountOfSlot(const DataStore& store, CatalogueKind kind, int32_t n,
                                           const std::string& zeroText) {
    // Slot 0 needs its own test, since the range check below would let it through.
    if (n == 0) {
        EndProgramWithMessage(zeroText);
        return std::nullopt;
    }
    const Table1<ChartHeader>& catalogue = store.Catalogue(kind);
    // The upper bound is itself a valid slot: with a bound of 3, slot 3 passes and slot 4 is
    // reported.
    if (n < 0 || n > catalogue.UpperBound()) {
        ShowMessage("Error: File Number " + std::to_string(n) + " is not in the catalogue '" +
                        MessagePath(CataloguePath(store.HomeFolder, kind)) + "' !",
                    MsgButtons::Ok, MsgIcon::Error);
        return std::nullopt;
    }
    return NextSaveCount(catalogue[static_cast<size_t>(n)].SaveCount);
}

bool StoreNumberedFile(DataStore& store, CatalogueKind kind, int32_t n, int32_t saveCount,
                       std::span<const uint8_t> bytes) {
    if (!WriteStoreFile(store.HomeFolder, NumberedFilePath(store.HomeFolder, kind, n, false),
                        bytes))
        return false;
    store.Catalogue(kind)[static_cast<size_t>(n)].SaveCount = saveCount;
    WriteCatalogue(store, kind);
    return true;
}

}  // namespace vp
