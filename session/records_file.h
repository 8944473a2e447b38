// The records file: JSON, one object.
//
//   {"format": "zommel-records", "version": 1,
//    "rooms": [{"room": "9f3c...", "set": "original", "number": 1,
//               "ticks": 301, "bombs": 2, "date": "2026-12-13T09:30:00Z",
//               "assisted": false,
//               "start": {"mode": "rooms", "cells": "<384 hex digits>",
//                         "score": 0, "lives": 5, "hiScore": 10000,
//                         "random": 1, "space": false,
//                         "dx": 16, "dy": 16, "facing": 3},
//               "keys": "R*12\nL*10\n..."}],
//    "scores": [{"set": "original", "score": 3500, "rooms": 1,
//                "date": "2026-12-13T09:35:00Z", "name": "ANNA"}]}
//
// Scores are in points. `mode` is "rooms" for the built-in rooms or "set"
// for a set played as PLAY EDIT plays it. A reader refuses a file of a newer
// version, proves every record it reads and keeps only those proven; fields
// it does not know are left alone.
#pragma once

#include "session/records.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr int RecordsFormatVersion = 1;
constexpr std::string_view RecordsFormatName = "zommel-records";
// A larger file is no records file.
constexpr std::size_t MaxRecordsFileBytes = 32u << 20;

enum class RecordsReadOutcome {
    Whole,       // every record proven and every entry kept
    SomeRefused, // the others kept; `refused` says which and why
    Unreadable,  // not a records file, damaged or cut short: nothing taken
    Newer,       // written by a newer version: nothing taken
};

struct RecordsReport {
    RecordsReadOutcome outcome = RecordsReadOutcome::Whole;
    std::string problem;              // why the file as a whole cannot be read
    std::vector<std::string> lines;   // one line for each record, proven or refused, in order
    std::vector<std::string> refused; // the lines of those refused
};

// Reads `text` into `records` (which it replaces), proving every room record
// by an undrawn replay unless `prove` is false.
RecordsReport readRecords(std::string_view text, Records& records, bool prove = true);

// The file's text for `records`.
std::string writeRecords(const Records& records);

// A record as the messages name it: "room 3 of easy (9f3c2a...)".
std::string describeRecord(const RoomRecord& record);
// The line --check-records prints for a proven record.
std::string provenLine(const RoomRecord& record);

// Reads a records file's bytes (at most MaxRecordsFileBytes). False with a
// message naming the file when it cannot be read; `missing` says whether it
// simply does not exist.
bool readRecordsFileText(const std::string& path, std::string& text, bool& missing,
                         std::string& error);

// The date a record or a table entry is given: the time `when` as UTC in ISO 8601.
std::string recordDate(std::int64_t secondsSinceEpoch);
std::string recordDateNow();
