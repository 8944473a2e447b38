// The rooms of each shipped set a player has reached, remembered across
// runs, for START ROOM and ROOM SETS. A room is reached when it starts in a
// game of its set: room 1 always is, the next one once a room is cleared.
#pragma once

#include "session/room_sets.h"

#include <map>
#include <string>
#include <string_view>

struct EngineState;

// The key under which the highest room reached in the built-in rooms is
// remembered; a graded set's is "progress/ID/highestRoom".
extern const char* const HighestRoomSetting;
// The key of the id of the set played last, which ROOM SETS shows first.
extern const char* const LastSetSetting;

class RoomProgress {
  public:
    // The highest room number reached in the set with this id, 1 to 10:
    // what is remembered, or what this run reached when that is higher.
    int highestRoom(std::string_view setId = OriginalSetId) const;
    // Looks at the game when a room has started in the shipped set `setId`
    // (empty: no shipped set) and remembers a room newly reached. Cheap when
    // nothing changed: it reads no file.
    void note(const EngineState& game, std::string_view setId);
    // The id of the shipped set played last, in this run or an earlier one;
    // empty when none is remembered.
    std::string lastSet() const;

  private:
    std::map<std::string, int, std::less<>> seen_; // the highest room each set has seen this run
    std::string last_; // the set played last, once this run has played one
};
