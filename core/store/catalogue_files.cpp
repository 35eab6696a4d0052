// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/catalogue_files.h"

#include <system_error>

#include "core/store/empty_store_question.h"
#include "core/store/file_envelope.h"
#include "core/store/number_counter.h"
#include "core/store/record_arrays.h"
#include "core/store/store_paths.h"
#include "core/store/stored_numbers.h"
#include "platform/message_service.h"
#include "platform/message_text.h"

namespace vp {

namespace {

// Loads, saves and edits the two catalogues held in the DataStore. ReadCatalogue decodes a file
// or, failing that, asks the user; WriteCatalogue encodes the table with its counter.
// DeleteCatalogueEntry keeps the slots without gaps by moving the last entry and its numbered file
// into the freed slot, then writes the catalogue and tells the listeners. The file work comes
// before the change to the table, so a failed move or removal leaves the table as it was.
constexpr int32_t kSaveCountModulus = 2147483647;

std::string ContinuationText(const std::filesystem::path& file, CatalogueKind kind) {
    if (kind == CatalogueKind::Charts)
        return EmptyFileCreatedText(file) + " The catalogue starts empty: the Charts it" +
               kNewLine +
               "listed are no longer listed, and all Flightplans will have to be rechecked." +
               kNewLine + "Do you want to continue?";
    return EmptyFileCreatedText(file) + kNewLine +
           "The catalogue starts empty: the Flightplans it listed are no longer listed." +
           kNewLine + "Do you want to continue?";
}

bool ReportFileError(const std::string& action, const std::filesystem::path& path,
                     const std::error_code& ec) {
    ShowMessage("Error: File '" + MessagePath(path) + "' could not be " + action + " !" + kNewLine +
                    "Reason: " + MessageText(ec.message()),
                MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

}  // namespace

int32_t NextSaveCount(int32_t count) {
    // Adding in 64 bits keeps the largest int32_t from overflowing before the modulus is taken.
    return static_cast<int32_t>((static_cast<int64_t>(count) + 1) % kSaveCountModulus);
}

// Maps a file number held elsewhere to its value after a deletion. Deleting 3 of 7 turns 3 into 0
// and 7 into 3, and leaves the others alone. The deleted number is tested first; movedFrom is 0
// when the last slot was the one deleted.
int32_t RenumberAfterDelete(int32_t fileNumber, const CatalogueSlotChange& change) {
    if (fileNumber == change.deleted) return 0;
    if (change.movedFrom != 0 && fileNumber == change.movedFrom) return change.movedTo;
    return fileNumber;
}

// The order of bound, counter and elements must match the reads in DecodeCatalogue.
std::vector<uint8_t> EncodeCatalogue(const Table1<ChartHeader>& catalogue, int32_t nextNumber) {
    RecordWriter w;
    w.WriteLong(catalogue.UpperBound());
    w.WriteLong(nextNumber);
    WriteTopLevelArray(w, catalogue);
    return std::move(w.Bytes());
}

void DecodeCatalogue(std::span<const uint8_t> bytes, Table1<ChartHeader>& catalogue,
                     int32_t& nextNumber) {
    RecordReader r(bytes);
    const int32_t upper = r.ReadLong();
    const int32_t next = r.ReadLong();
    // Element 0 is always stored.
    if (upper < 0) throw RecordReadError("Catalogue without its element 0");
    // The bound is widened before 1 is added, since 2147483647 would overflow int32_t.
    r.RequireElements(static_cast<int64_t>(upper) + 1, kChartHeaderMinStoredSize);
    // Filled apart from the caller's table, which is replaced only after the last check that can
    // throw.
    Table1<ChartHeader> read;
    ReadTopLevelArray(r, read, upper);
    // Written whole: bytes behind the last entry are not a catalogue (a file of zeros reads
    // as an empty one otherwise).
    if (!r.AtEnd()) throw RecordReadError("Bytes behind the last catalogue entry");
    catalogue = std::move(read);
    nextNumber = next;
}

StoreReadResult ReadCatalogue(DataStore& store, CatalogueKind kind) {
    const auto path = CataloguePath(store.HomeFolder, kind);
    std::vector<uint8_t> bytes;
    FileError error;
    // A good read returns from inside the try. A failed read and a RecordReadError both fall
    // through to the question below, with the store's catalogue still unchanged because
    // DecodeCatalogue assigns its results last.
    if (ReadWholeFile(path, bytes, &error)) {
        try {
            DecodeCatalogue(bytes, store.Catalogue(kind), store.NextNumber(kind));
            MendCounterRead(store.NextNumber(kind),
                            HighestOf(store.Catalogue(kind), &ChartHeader::Number), path);
            return StoreReadResult::Read;
        } catch (const RecordReadError&) {
        }
    }
    // Missing or damaged: one question either way.
    if (!AskToStartEmpty(path, error, ContinuationText(path, kind),
                         StorePath(store.HomeFolder, NumberedFileBase(kind))))
        return StoreReadResult::EndProgram;
    store.Catalogue(kind).Reset();
    // Old plans and packages may still name the Numbers of the files set aside.
    store.NextNumber(kind) = HighestStoredNumber(store.HomeFolder, kind);
    return StoreReadResult::StartedEmpty;
}

StoreReadResult ReadChartCatalogue(DataStore& store) {
    return ReadCatalogue(store, CatalogueKind::Charts);
}

StoreReadResult ReadFlightPlanCatalogue(DataStore& store) {
    return ReadCatalogue(store, CatalogueKind::FlightPlans);
}

int32_t TakeNewNumber(DataStore& store, CatalogueKind kind) {
    return TakeNextNumber(store.NextNumber(kind), CataloguePath(store.HomeFolder, kind));
}

bool WriteCatalogue(const DataStore& store, CatalogueKind kind) {
    return WriteStoreFile(store.HomeFolder, CataloguePath(store.HomeFolder, kind),
                          EncodeCatalogue(store.Catalogue(kind), store.NextNumber(kind)));
}

std::optional<CatalogueSlotChange> DeleteCatalogueEntry(DataStore& store, int32_t n,
                                                        CatalogueKind kind) {
    Table1<ChartHeader>& catalogue = store.Catalogue(kind);
    const int32_t last = catalogue.UpperBound();
    // Element 0 is not an item and cannot be deleted; in a catalogue holding only element 0 this
    // refuses every n.
    if (n < 1 || n > last) return std::nullopt;

    const auto pathN = NumberedFilePath(store.HomeFolder, kind, n, false);
    std::error_code ec;
    // Zero in movedFrom and movedTo means that no entry changed its slot.
    CatalogueSlotChange change{kind, n, 0, 0};
    if (n != last) {
        // If the last slot's file exists, it is renamed over slot n's. If it is missing, slot n's
        // file is removed all the same, or the moved entry would be paired with the deleted item's
        // file. If neither exists, only the table changes.
        const auto pathLast = NumberedFilePath(store.HomeFolder, kind, last, false);
        // Moving the last file over slot n's file replaces it in one step: a failure leaves
        // both files as they were.
        if (std::filesystem::exists(pathLast, ec)) {
            std::filesystem::rename(pathLast, pathN, ec);
            if (ec) {
                ReportFileError("moved", pathLast, ec);
                return std::nullopt;
            }
        } else if (std::filesystem::exists(pathN, ec) && !std::filesystem::remove(pathN, ec)) {
            ReportFileError("deleted", pathN, ec);
            return std::nullopt;
        }
        catalogue[static_cast<size_t>(n)] = catalogue[static_cast<size_t>(last)];
        // The copied entry still carries its old slot number. With 2 deleted out of 5, the entry
        // from slot 5 gets FileNumber 2.
        catalogue[static_cast<size_t>(n)].FileNumber = static_cast<int16_t>(n);
        change.movedFrom = last;
        change.movedTo = n;
    } else if (std::filesystem::exists(pathN, ec) && !std::filesystem::remove(pathN, ec)) {
        ReportFileError("deleted", pathN, ec);
        return std::nullopt;
    }
    catalogue.pop_back();
    WriteCatalogue(store, kind);
    // Called once the table has shrunk, so listeners see the new slots and can pass the change to
    // RenumberAfterDelete for the file numbers they hold.
    for (const auto& listener : store.SlotChangeListeners) listener(change);
    return change;
}

}  // namespace vp
