/*
 * Builds test rooms from rows of room text and fills room sets with them. roomFrom completes the
 * given rows with the lower rows of an empty room's text and parses the result with roomFromText.
 * climbOutRoom and roomSetWith are built on it.
 */
#include "tests/support/rooms.h"

#include "session/room_text.h"

#include <algorithm>
#include <stdexcept>

Room roomFrom(std::initializer_list<const char*> rows) {
    return roomFrom(std::vector<std::string>(rows.begin(), rows.end()));
}

Room roomFrom(const std::vector<std::string>& rows) {
    // Checking the row count first keeps the substr below from starting past the end of the empty
    // room's text.
    if (rows.size() > RoomRows) throw std::invalid_argument("a room has 12 rows");
    Room empty{};
    makeEmptyRoom(empty.data());
    const std::string emptyText = roomToText(empty.data());
    std::string text;
    for (const std::string& row : rows) text += row + '\n';
    // Each row takes RoomColumns characters plus a newline, so 3 given rows skip the first 3 × 17
    // characters. A row of any other length shifts the text and makes the parse fail.
    text += emptyText.substr(rows.size() * (RoomColumns + 1));

    Room room{};
    std::string why;
    if (!roomFromText(text, room, why)) throw std::invalid_argument(why + "\n" + text);
    return room;
}

Room climbOutRoom() {
    return roomFrom({
        "@.H............@",
        "@.H............@",
        "@.H............@",
        "@.H............@",
        "@.H............@",
        "@.H............@",
        "@.H............@",
        "@.H............@",
        "@.H............@",
        "@.H............@",
        "@PH............@",
    });
}

RoomSet roomSetWith(std::initializer_list<Room> rooms) {
    if (rooms.size() > RoomsPerSet) throw std::invalid_argument("a set has 10 rooms");
    RoomSet set = emptyRoomSet();
    auto at = set.begin();
    // std::copy returns the end of what it wrote, so the rooms are laid one after another. The
    // rest of the set stays as emptyRoomSet made it.
    for (const Room& room : rooms) at = std::copy(room.begin(), room.end(), at);
    return set;
}
