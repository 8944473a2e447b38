// Keys belong to the window's content, not to its menu bar.
//
// Qt leaves a menu bar holding the keyboard once a menu opened from it
// closes with Esc, or after the arrow keys have moved from menu to menu:
// SPACE then opens the menu again instead of reaching the game, the arrows
// move an invisible highlight along the bar, and only a click gives the keys
// back. Installed on a window, this gives the keys back to what had them as
// soon as no menu is open any more. The menus' own keys (Alt with a letter,
// the arrows inside an open menu) work as before.
#pragma once

class QMainWindow;

void keepKeysOffTheMenuBar(QMainWindow* window);
