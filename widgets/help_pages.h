// The pages of KEYS AND RULES, drawn in the game's own look: the sheet font
// and the game's pictures on black, 640 x 480 pixels, room for 40 characters
// a line. A row of page names runs along the top, the current one white and
// underlined; the keys that turn the pages are named at the bottom.
#pragma once

#include <QRect>

class Surface;

constexpr int HelpWidth = 640;
constexpr int HelpHeight = 480;
constexpr int HelpPageCount = 5;
constexpr int HelpEditorPage = 4; // where the help opened from the editor starts
constexpr int HelpHintY = 452;    // the line that names the keys; the pages end above it

// The page's name as its tab shows it: GOAL, KEYS, RULES, SCORE, EDITOR.
const char* helpPageName(int page);
// Where page `page`'s tab lies on the picture, for the mouse.
QRect helpTabRect(int page);

// Draws page `page` (0 to HelpPageCount - 1) over all of `dst`, which is
// HelpWidth x HelpHeight, with the pictures of `sheet` and the editor's
// palette strip `strip`.
void drawHelpPage(Surface& dst, int page, const Surface& sheet, const Surface& strip);
