// The page's records: kept from the player's own play, read and merged from
// the page's storage and from IMPORT RECORDS, and WATCH BEST.
#include "session/records_file.h"
#include "web/page_game.h"

namespace {

// The lines of a report, as the page tells them.
std::string told(const RecordsReport& report) {
    // An unreadable or newer file gives one sentence naming the problem and no refused lines;
    // otherwise the text is every refused line, each ending in a newline, and it is empty when
    // nothing was refused.
    std::string text;
    if (report.outcome == RecordsReadOutcome::Unreadable ||
        report.outcome == RecordsReadOutcome::Newer)
        return "The records cannot be read: " + report.problem + ".";
    for (const std::string& line : report.refused) text += line + "\n";
    return text;
}

} // namespace

void PageGame::keepForRecords(const ClearRecorder::Outcome& outcome) {
    if (outcome.clear) {
        // The clear is dated before it is proved and added; it is kept only when proveRecord
        // reports nothing and addRecord accepts it, and only then does the change flag go up.
        RoomRecord clear = *outcome.clear;
        clear.date = recordDateNow();
        if (proveRecord(clear).empty() && addRecord(records_, std::move(clear)))
            recordsChanged_ = true;
    }
    if (outcome.gameOver) {
        ScoreEntry game = *outcome.gameOver;
        game.date = recordDateNow();
        game.name = playerName_;
        // addScore gives a negative value when the score is not kept; zero or more marks a change.
        if (addScore(records_, std::move(game)) >= 0) recordsChanged_ = true;
    }
}

std::string PageGame::loadRecords(std::string_view text) {
    // Reads straight into records_ and leaves recordsChanged_ as it was.
    const RecordsReport report = readRecords(text, records_);
    return told(report);
}

std::string PageGame::importRecords(std::string_view text, int& taken) {
    Records read;
    // Reads into a separate Records first, so that mergeRecords decides what joins records_; taken
    // is the count it returns, and the report is told even when nothing was taken.
    const RecordsReport report = readRecords(text, read);
    taken = mergeRecords(records_, read);
    if (taken > 0) recordsChanged_ = true;
    return told(report);
}

std::string PageGame::recordsText() const {
    return writeRecords(records_);
}

// Returns the flag and clears it, so each change is reported once.
bool PageGame::takeRecordsChanged() {
    const bool changed = recordsChanged_;
    recordsChanged_ = false;
    return changed;
}

bool PageGame::watchBest(const std::string& room) {
    const RoomRecord* best = records_.best(room);
    // Falls back to best(room, true) when there is no plain best for the room.
    if (!best) best = records_.best(room, true);
    Script script;
    ScriptError error;
    // Every refusal happens here, before any demo or game state is touched: no record, a replay
    // already running, or keys that do not parse.
    if (!best || replaying_ || !parseScript(best->keys, script, error)) return false;
    if (demo_ != Demo::Off) endDemo();
    recording_ = false;
    // Outside play or in test play the demo returns to the title and the game's current state is
    // kept; otherwise it returns to roomStart_.
    demoToTitle_ = game_->GameState != StatePlay || game_->PlayMode == ModeTestPlay;
    beforeDemo_ = demoToTitle_ ? game_->state() : roomStart_;
    game_->setTimerEnabled(false);
    demoKeys_ = ScriptKeys(std::move(script));
    demo_ = Demo::Playing;
    pauseAfterTick_ = false;
    if (!startRoomFrom(*game_, best->start)) {
        // endDemo undoes the demo state set above when the room cannot be started.
        endDemo();
        return false;
    }
    changed_ = true;
    return true;
}
