// Fuzz target: the records file reader with any bytes. A file is refused as
// a whole or record by record, never trusted blindly: whatever it keeps is
// proven, and written out and read again it gives the same records.
#include "session/records_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Records records;
    const RecordsReport report = readRecords(text, records);
    const bool whole = report.outcome == RecordsReadOutcome::Whole ||
                       report.outcome == RecordsReadOutcome::SomeRefused;
    if (!whole && (report.problem.empty() || !records.rooms.empty() || !records.scores.empty()))
        __builtin_trap();
    for (const RoomRecord& r : records.rooms)
        if (!proveRecord(r).empty()) __builtin_trap();
    Records again;
    const RecordsReport reread = readRecords(writeRecords(records), again, false);
    if (reread.outcome != RecordsReadOutcome::Whole || writeRecords(again) != writeRecords(records))
        __builtin_trap();
    return 0;
}
