// Rooms as plain text, so that a room can be copied, shared in a chat or a
// forum, and pasted back exactly: 12 lines of 16 characters, one character
// per cell, rows from the top. The names of the room codes, as the editor
// shows them, live here too.
//
//   .  empty           #  brick            a  apple
//   X  false brick     @  stone            P  heroine start
//   H  ladder          h  hidden ladder    E  enemy
//   A  apple in a brick                    $  money bag in a brick
#pragma once

#include "game/rooms.h"

#include <cstdint>
#include <string>
#include <string_view>

// The character of a room code; '?' for a byte that is no room code.
char roomCodeChar(int code);
// The room code of a character, or -1 when it stands for none.
int roomCodeOfChar(char c);
// The name of a room code in capitals ("BRICK", "APPLE IN BRICK"); "" for a
// byte that is no room code.
const char* roomCodeName(int code);

// The 192 bytes of a room as text: 12 lines of 16 characters, each line
// ending with a line break.
std::string roomToText(const std::uint8_t* room);

// Reads a room written as roomToText writes it into `room`. It forgives what
// a chat or a mail does to text: carriage returns, blanks around a line and
// blank lines before and after the room. Anything else is refused: `room` is
// left as it was and `why` says what is wrong, naming the line and the
// character, each counted from 1 from the room's first line.
bool roomFromText(std::string_view text, Room& room, std::string& why);

// Whether `room` keeps the stone border of every room: columns 1 and 16 and
// line 12 all stone, which the game's rules stand on and the editor's mouse
// never changes. When it does not, `why` names the first cell that is not
// stone, line by line from the top, as roomFromText names a character.
bool hasStoneBorder(const Room& room, std::string& why);
