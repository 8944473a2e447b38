// The pages of KEYS AND RULES as the desktop's help window shows them: the
// pages of session/help_pages.h for the desktop's keys, with their tabs as
// Qt rectangles for the mouse.
#pragma once

#include "session/help_pages.h"

#include <QRect>

class Surface;

constexpr int HelpPageCount = 7;
constexpr int HelpEditorPage = 4; // where the help opened from the editor starts

// The page's name as its tab shows it: GOAL, KEYS, RULES, SCORE, EDITOR, PAD.
const char* helpPageName(int page);
// Where page `page`'s tab lies on the picture, for the mouse.
QRect helpTabRect(int page);

// Draws page `page` (0 to HelpPageCount - 1) over all of `dst`, which is
// HelpWidth x HelpHeight, with the pictures of `sheet` and the editor's
// palette strip `strip`. The KEYS page names the keys of play kept in the
// settings.
void drawHelpPage(Surface& dst, int page, const Surface& sheet, const Surface& strip);
