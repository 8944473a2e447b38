/*
 * Checks a requested start and turns it into one of the game's start calls, and passes key events
 * on to a game. ScriptKeys replays a script by tracking the keys it holds, so each tick yields
 * only the presses and releases that change that set.
 */
#include "session/play.h"

#include <utility>

bool checkStart(const GameStart& start, const StartWords& words, std::string& error) {
    const auto inRange = [](int room) { return room >= 1 && room <= RoomsPerSet; };
    const char* problem = nullptr;
    // Range comes first, so a room of 11 with a test room of 3 reports the range, not the clash.
    if ((start.room && !inRange(start.room)) || (start.test && !inRange(start.test)))
        problem = words.roomOutOfRange;
    else if (start.room && start.test)
        problem = words.roomAndTest;
    else if (start.test && !start.hasSet)
        problem = words.testWithoutSet;
    if (!problem) return true;
    error = problem;
    return false;
}

void startAsAsked(Game& game, const GameStart& start, const RoomSet& rooms) {
    if (start.test)
        game.startTestPlay(rooms.data() + RoomBytes * (start.test - 1), start.test - 1);
    else if (start.hasSet)
        game.startLoadedSet(rooms, start.room ? start.room - 1 : 0);
    else if (start.room)
        game.startGame(start.room - 1);
}

void sendKeys(Game& game, const std::vector<KeyEvent>& events) {
    for (const KeyEvent& e : events) {
        if (e.down)
            game.keyDown(e.virtualKey);
        else
            game.keyUp(e.virtualKey);
    }
}

ScriptKeys::ScriptKeys(Script script) : script_(std::move(script)) {}

std::vector<KeyEvent> ScriptKeys::nextTick() {
    // next_ starts at 1, so the first call reads tick 1. held_ is what each tick's keys are
    // compared against.
    std::vector<KeyEvent> events = script_.eventsBefore(held_, script_.at(next_++));
    held_ = heldAfter(held_, events);
    return events;
}

std::vector<KeyEvent> ScriptKeys::release() {
    std::vector<KeyEvent> events = keyEventsBetween(ScriptTick{held_, 0}, ScriptTick{});
    held_ = 0;
    return events;
}
