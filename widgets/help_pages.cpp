/*
 * Desktop forms of the shared help-page calls: each passes HelpHost::Desktop, and drawing uses the
 * key bindings read from the settings.
 */
#include "widgets/help_pages.h"

#include "widgets/key_bindings.h"

const char* helpPageName(int page) {
    return helpPageName(HelpHost::Desktop, page);
}

QRect helpTabRect(int page) {
    const HelpRect tab = helpTabRect(HelpHost::Desktop, page);
    return {tab.x, tab.y, tab.width, tab.height};
}

void drawHelpPage(Surface& dst, int page, const Surface& sheet, const Surface& strip) {
    drawHelpPage(dst, HelpHost::Desktop, page, sheet, &strip, readKeyBindings());
}
