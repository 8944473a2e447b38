// KEYS AND RULES: the help's pages, written once for every host that shows
// them, so that the desktop's help window and the browser page say the same
// about the goal, the rules and the score. Only the keys differ from host to
// host: the desktop has its editor, the page its buttons and, on a touch
// screen, its on-screen controls.
//
// A page is drawn in the game's own look: the sheet font and the game's
// pictures on black, 640 x 480 pixels, room for 37 characters a line from the
// left margin. A row of page names runs along the top, the current one white
// and underlined; the keys that turn the pages are named at the bottom. The
// same calls that draw a page also give its words as text, for a host that
// reads them out.
#pragma once

#include "session/controls.h"

#include <string>

class Surface;

constexpr int HelpWidth = 640;
constexpr int HelpHeight = 480;
constexpr int HelpHintY = 452; // the line that names the keys; the pages end above it

// Whose keys the help describes.
enum class HelpHost {
    Desktop,   // the program: GOAL, KEYS, RULES, SCORE, EDITOR, HINT, PAD
    Page,      // the browser page: GOAL, KEYS, RULES, SCORE, HINT, PAD
    TouchPage, // the browser page on a touch screen: GOAL, TOUCH, KEYS, RULES, SCORE, HINT, PAD
};

// A rectangle of the page's picture, in its pixels.
struct HelpRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

int helpPageCount(HelpHost host);
// The page's name as its tab shows it; "" outside 0 to helpPageCount - 1.
const char* helpPageName(HelpHost host, int page);
// Where page `page`'s tab lies on the picture, for a click or a tap.
HelpRect helpTabRect(HelpHost host, int page);

// Draws page `page` (0 to helpPageCount(host) - 1) over all of `dst`, which
// is HelpWidth x HelpHeight, with the pictures of `sheet`. `strip` is the
// editor's palette strip: only the desktop's EDITOR page shows it, and
// another host may pass null. The KEYS page names the keys of `keys`, the
// keys of play the player chose.
void drawHelpPage(Surface& dst, HelpHost host, int page, const Surface& sheet, const Surface* strip,
                  const KeyBindings& keys = KeyBindings());

// The words of page `page` as plain text, a line of the picture a line, in
// the order they are drawn: the page's name first, then its headings and
// lines; the line of keys at the bottom is left out.
std::string helpPageText(HelpHost host, int page, const KeyBindings& keys = KeyBindings());
