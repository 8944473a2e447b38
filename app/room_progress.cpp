#include "app/room_progress.h"

#include "game/engine.h"
#include "widgets/settings.h"

const char* const HighestRoomSetting = "progress/highestRoom";

int RoomProgress::highestRoom() const {
    const int remembered = readSetting(QString::fromLatin1(HighestRoomSetting), 1, RoomsPerSet, 1);
    return remembered > seen_ ? remembered : seen_;
}

void RoomProgress::note(const EngineState& game) {
    // Only play of the built-in set counts: a loaded set or a test play has
    // rooms of its own, and on the other screens RoomIndex may be stale.
    if (game.GameState != StatePlay || game.PlayMode != ModeBuiltIn) return;
    const int room = game.RoomIndex + 1;
    if (room <= seen_ || room > RoomsPerSet) return;
    seen_ = room;
    if (room > readSetting(QString::fromLatin1(HighestRoomSetting), 1, RoomsPerSet, 1))
        writeSetting(QString::fromLatin1(HighestRoomSetting), room);
}
