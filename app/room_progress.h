// The rooms of the built-in set a player has reached, remembered across runs,
// for START ROOM. A room is reached when it starts in a game of the built-in
// set: room 1 always is, the next one once a room is cleared.
#pragma once

struct EngineState;

// The key under which the highest room reached is remembered.
extern const char* const HighestRoomSetting;

class RoomProgress {
  public:
    // The highest room number reached, 1 to 10: what is remembered, or what
    // this run reached when that is higher.
    int highestRoom() const;
    // Looks at the game when a room has started and remembers a room newly
    // reached. Cheap when nothing changed: it reads no file.
    void note(const EngineState& game);

  private:
    int seen_ = 1; // the highest room this run has seen or remembered
};
