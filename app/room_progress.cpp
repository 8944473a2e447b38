/*
 * Keeps the highest room reached per shipped set in settings. seen_ caches this run's highest, so
 * note() touches settings only when a new room is reached. The original set uses
 * HighestRoomSetting, and other sets use a key built from their id.
 */
#include "app/room_progress.h"

#include "game/engine.h"
#include "session/room_sets.h"
#include "widgets/settings.h"

const char* const HighestRoomSetting = "progress/highestRoom";
const char* const LastSetSetting = "progress/lastSet";

namespace {

QString settingOf(std::string_view setId) {
    if (setId == OriginalSetId) return QString::fromLatin1(HighestRoomSetting);
    return QStringLiteral("progress/%1/highestRoom")
        .arg(QString::fromLatin1(setId.data(), qsizetype(setId.size())));
}

} // namespace

int RoomProgress::highestRoom(std::string_view setId) const {
    const int remembered = readSetting(settingOf(setId), 1, RoomsPerSet, 1);
    const auto seen = seen_.find(setId);
    return seen != seen_.end() && seen->second > remembered ? seen->second : remembered;
}

void RoomProgress::note(const EngineState& game, std::string_view setId) {
    // Only play of a shipped set counts: another loaded set or a test play
    // has rooms of its own, and on the other screens RoomIndex may be stale.
    if (game.GameState != StatePlay || setId.empty()) return;
    // The play mode must fit the set: the original set only counts in built-in play, and any other
    // set only as a loaded set.
    if (game.PlayMode != (setId == OriginalSetId ? ModeBuiltIn : ModeLoadedSet)) return;
    if (last_ != setId) {
        last_ = setId;
        writeTextSetting(QString::fromLatin1(LastSetSetting), QString::fromStdString(last_));
    }
    const int room = game.RoomIndex + 1;
    auto seen = seen_.find(setId);
    // A set first seen starts at 1, so room 1 never writes a setting. For example, RoomIndex 2
    // gives room 3; with 2 seen it becomes 3, and it is written only if the stored value is below
    // 3.
    if (seen == seen_.end()) seen = seen_.emplace(std::string(setId), 1).first;
    if (room <= seen->second || room > RoomsPerSet) return;
    seen->second = room;
    if (room > readSetting(settingOf(setId), 1, RoomsPerSet, 1))
        writeSetting(settingOf(setId), room);
}

std::string RoomProgress::lastSet() const {
    if (!last_.empty()) return last_;
    const std::string remembered =
        readTextSetting(QString::fromLatin1(LastSetSetting)).toStdString();
    return findShippedSet(remembered) ? remembered : std::string();
}
