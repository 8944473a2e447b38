/*
 * Draws and transcribes the help book. Each host has its own ordered list of topics, and one
 * writer function per topic lays out its page through Page. drawHelpPage paints the tabs, the
 * underline under the current tab, the page and the hint line onto a surface. helpPageText runs
 * the same writers with no surface, so only the words are collected and the text always matches
 * the drawing. Both clamp the page number into the host's book first.
 */
#include "session/help_pages.h"

#include "game/engine.h"
#include "game/sprite_sheet.h"
#include "game/surface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int Glyph = sheet::GlyphSize;
constexpr int Left = 2 * Glyph;   // where text and pictures start
// The picture is drawn at Left, so words beside it start three glyphs to the right of the
// picture's own left edge.
constexpr int Beside = 5 * Glyph; // text beside a picture
// Headings move down Pitch + 6, and gaps add to this.
constexpr int Pitch = 20;         // from one line of text to the next
constexpr int TabY = 16;
// Every new Page starts here, because y_ begins at Top.
constexpr int Top = 56; // the first line under the page names

constexpr Pixel Heading = 0xFFFFD040; // gold
constexpr Pixel Dim = 0xFF8C8C8C;     // grey

// What a page is about; each host shows some of them, in its order.
enum class Topic { Goal, Touch, Keys, Rules, Score, Editor, Hint, Pad };

const char* topicName(Topic topic) {
    switch (topic) {
    case Topic::Goal:
        return "GOAL";
    case Topic::Touch:
        return "TOUCH";
    case Topic::Keys:
        return "KEYS";
    case Topic::Rules:
        return "RULES";
    case Topic::Score:
        return "SCORE";
    case Topic::Editor:
        return "EDITOR";
    case Topic::Hint:
        return "HINT";
    case Topic::Pad:
        return "PAD";
    }
    // Every enumerator has its own case, so only a value outside the enum reaches this line.
    return "";
}

// The size of Book's fixed array. A host's count must not exceed it, and only the first count
// entries are ever read.
constexpr int MostPages = 7;
struct Book {
    int count;
    Topic pages[MostPages];
};

Book bookOf(HelpHost host) {
    switch (host) {
    case HelpHost::Page:
        return {6, {Topic::Goal, Topic::Keys, Topic::Rules, Topic::Score, Topic::Hint, Topic::Pad}};
    case HelpHost::TouchPage:
        return {7,
                {Topic::Goal, Topic::Touch, Topic::Keys, Topic::Rules, Topic::Score, Topic::Hint,
                 Topic::Pad}};
    // Desktop breaks out of the switch into the final return, as any other value would. Its book
    // has EDITOR and no TOUCH.
    case HelpHost::Desktop:
        break;
    }
    return {7,
            {Topic::Goal, Topic::Keys, Topic::Rules, Topic::Score, Topic::Editor, Topic::Hint,
             Topic::Pad}};
}

// Where each tab starts: the names one after another, a blank apart (seven
// names fill the 37 characters of a line).
int tabX(HelpHost host, int page) {
    int x = Left;
    // Each earlier name adds its length plus one blank. Example: page 2 of the Page book skips
    // "GOAL" and "KEYS", so it starts at Left + 10 glyphs.
    for (int p = 0; p < page; ++p) x += (int(std::strlen(helpPageName(host, p))) + 1) * Glyph;
    return x;
}

// A page laid out from the top down: lines of the sheet font 20 pixels
// apart, headings in gold, pictures of the sheet beside their words. With
// no surface to draw on it only notes the words.
class Page {
  public:
    Page(Surface* dst, const Surface& sheet, const Surface* strip, std::string* words)
        : dst_(dst), sheet_(sheet), strip_(strip), words_(words) {}

    // Draws in the sheet font, then recolours the lit pixels when the colour is not White. Callers
    // record the words through note separately, because this draws nothing without a surface.
    void text(int x, int y, const char* line, Pixel colour = White) {
        if (!dst_) return;
        drawText(*dst_, x, y, line, sheet_);
        if (colour != White) tint(x, y, int(std::strlen(line)) * Glyph, Glyph, colour);
    }
    void heading(const char* line) {
        note(line);
        text(Left, y_, line, Heading);
        y_ += Pitch + 6;
    }
    // Each line is noted, drawn at y_, and moves y_ down by Pitch. The x argument lets beside
    // indent the block.
    void lines(std::initializer_list<const char*> text, int x = Left) {
        for (const char* line : text) {
            note(line);
            this->text(x, y_, line);
            y_ += Pitch;
        }
    }
    // Takes lines built at run time, such as bound key labels, through the same path as fixed
    // text.
    void line(const std::string& text) { lines({text.c_str()}); }
    void gap(int pixels = 10) { y_ += pixels; }
    // A 32 x 32 picture of the sheet with its words beside it; through its
    // mask when it has one, else copied.
    void entry(int x, int y, int maskX, int maskY, std::initializer_list<const char*> text) {
        // The picture sits two pixels below the top of the first line of words.
        picture(Left, y_ + 2, x, y, maskX, maskY);
        beside(text);
    }
    // Words beside a picture drawn otherwise.
    void beside(std::initializer_list<const char*> text) {
        const int top = y_;
        lines(text, Beside);
        // Keeps at least 36 pixels below the block's top, so short text still clears the 32-pixel
        // picture. Two lines end at top+40 and give top+50; one line ends at top+20 and gives
        // top+46.
        y_ = std::max(y_, top + 36) + 10;
    }
    void picture(int dx, int dy, int x, int y, int maskX = -1, int maskY = -1) {
        if (!dst_) return;
        // A negative maskX means a plain copy. drawMasked takes the mask's position before the
        // picture's.
        if (maskX < 0)
            dst_->blit(dx, dy, sheet::Cell, sheet::Cell, sheet_, x, y, Rop::Copy);
        else
            dst_->drawMasked(dx, dy, sheet::Cell, sheet::Cell, sheet_, maskX, maskY, x, y);
    }
    void fill(int x, int y, int w, int h, Pixel colour) {
        if (!dst_) return;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) dst_->set(xx, yy, colour);
    }
    // Every lit pixel of the rectangle takes `colour`.
    void tint(int x, int y, int w, int h, Pixel colour) {
        // Stops at the surface's edges and recolours only pixels that are not Black, so the glyphs
        // change colour and their black ground stays.
        for (int yy = y; yy < y + h && yy < dst_->height(); ++yy)
            for (int xx = x; xx < x + w && xx < dst_->width(); ++xx)
                if (dst_->at(xx, yy) != Black) dst_->set(xx, yy, colour);
    }
    // The editor's tiles 1 to 10, as its strip shows them.
    void tiles() {
        // Copies ten cells of the strip starting one cell in, skipping its first cell. y_ moves on
        // even when nothing is drawn.
        if (dst_ && strip_) dst_->blit(Left, y_, 10 * 32, 32, *strip_, 32, 0, Rop::Copy);
        y_ += 32 + 12;
    }
    // The bonus numbers 100 to 800.
    void bonusNumbers() {
        using namespace sheet;
        // Number v is taken BonusW * v along the sheet and placed 40 pixels after the one before.
        // The noted line below is the same whatever ChainCap is.
        if (dst_)
            for (int v = 1; v <= ChainCap; ++v)
                dst_->drawMasked(Left + (v - 1) * 40, y_, BonusW, BonusH, sheet_,
                                 BonusX + BonusW * v, ObjectMaskRow, BonusX + BonusW * v, BonusY);
        note("100 200 300 400 500 600 700 800");
        y_ += BonusH + 10;
    }
    // A sample of the status line, ruled above and below.
    void statusLine(const char* line) {
        note(line);
        const int w = int(std::strlen(line)) * Glyph;
        // The one-pixel rules reach four pixels past the text on each side, five pixels above it
        // and Glyph + 4 below its top.
        fill(Left - 4, y_ - 5, w + 8, 1, Dim);
        text(Left, y_, line);
        fill(Left - 4, y_ + Glyph + 4, w + 8, 1, Dim);
        y_ += Pitch + 10;
    }
    // Three fragments flying out of a burst: one up, two to the sides.
    void fragments() {
        using namespace sheet;
        // Only draws, and leaves y_ where it is. The beside call that follows supplies both the
        // words and the height.
        if (!dst_) return;
        // Offsets from Left and from y_ + 2, paired as one position each, with two positions per
        // fragment.
        const int at[][2] = {{14, 2}, {14, 8},  {4, 12},  {24, 12},
                             {0, 18}, {28, 18}, {-2, 26}, {30, 26}};
        for (const auto& a : at)
            dst_->blit(Left + a[0], y_ + 2 + a[1], FragmentSize, FragmentSize, sheet_, FragmentX,
                       ObjectRow, Rop::Copy);
    }

  private:
    void note(const char* line) {
        if (!words_) return;
        // The columns of a two-column line are set apart by runs of blanks:
        // one blank reads as well.
        std::string squeezed;
        // A blank is kept only when the next character is not a blank or the end and something
        // other than a blank came just before. "ARROWS    WALK" becomes "ARROWS WALK", and leading
        // and trailing blanks go.
        for (const char* c = line; *c; ++c)
            if (*c != ' ' ||
                (c[1] != ' ' && c[1] != '\0' && !squeezed.empty() && squeezed.back() != ' '))
                squeezed += *c;
        *words_ += squeezed;
        *words_ += '\n';
    }

    // Null when only the words are wanted; every drawing step checks it first.
    Surface* dst_;
    // In text-only use, bound to an empty 0 x 0 surface that is never drawn on.
    const Surface& sheet_;
    const Surface* strip_;
    // Null while drawing; when set, note adds each line to it.
    std::string* words_;
    // The top of the next line of text, moved down by every layout step.
    int y_ = Top;
};

constexpr int HeroineX(int frame) {
    // Heroine and enemy frames sit one cell apart along their rows, so this gives the x of a
    // frame.
    return frame * sheet::Cell;
}

void goalPage(Page& p) {
    using namespace sheet;
    // Picture and mask share an x; only their rows differ.
    p.entry(HeroineX(FrameStandRight), HeroineRow, HeroineX(FrameStandRight), HeroineMaskRow,
            {"YOU ARE ZOMMEL. TAKE EVERY", "APPLE IN THE ROOM."});
    p.entry(AppleX, ObjectRow, AppleX, ObjectMaskRow,
            {"APPLES LIE IN THE OPEN OR HIDE", "INSIDE BRICKS: BOMB THEM OPEN."});
    // A mask of -1 copies the tile as it is.
    p.entry(TileLadderX, TileRow, -1, -1,
            {"THE LAST APPLE BRINGS OUT THE", "HIDDEN LADDERS, ROW BY ROW."});
    p.entry(HeroineX(FrameClimb), HeroineRow, HeroineX(FrameClimb), HeroineMaskRow,
            {"CLIMB OUT THROUGH THE TOP OF", "THE ROOM TO CLEAR IT."});
    p.entry(BagX, ObjectRow, BagX, ObjectMaskRow,
            {"MONEY BAGS ARE NOT NEEDED, BUT", "TAKE THEM ALL FOR A BONUS."});
    p.entry(HeroineX(FrameStandLeft), EnemyRow, HeroineX(FrameStandLeft), EnemyMaskRow,
            {"ENEMIES CLIMB TOWARDS YOUR ROW.", "ONE TOUCH COSTS A LIFE."});
    p.gap(4);
    p.lines({"TEN ROOMS. EVERY CLEARED ROOM GIVES", "ONE LIFE MORE. LOSE A LIFE WITH",
             "REST 0 AND THE GAME IS OVER."});
}

// The on-screen controls of the page on a touch screen.
void touchPage(Page& p) {
    using namespace sheet;
    p.heading("ON A TOUCH SCREEN");
    p.entry(HeroineX(FrameClimb), HeroineRow, HeroineX(FrameClimb), HeroineMaskRow,
            {"HOLD AN ARROW OF THE PAD TO WALK", "OR CLIMB, AS AN ARROW KEY IS HELD."});
    p.entry(BombX + 2 * Cell, ObjectRow, BombMaskX, ObjectMaskRow,
            {"BOMB DROPS A BOMB, AS SHIFT DOES."});
    p.lines({"TAP THE GAME TO START ON THE TITLE", "AND TO GO ON AFTER A ROOM CLEAR,",
             "A LOST LIFE OR GAME OVER."});
    p.gap(14);
    p.heading("THE COMMANDS");
    p.lines({"THE BAR ABOVE THE GAME, OR MENU ON", "A SMALL SCREEN: RESET, PAUSE, SOUND,",
             "HELP, FULL SCREEN AND THE REST."});
    p.gap();
    p.lines({"A KEY PRESSED HIDES THE CONTROLS;", "THE NEXT TOUCH BRINGS THEM BACK."});
}

// The keys of play, two controls a line, as the player bound them.
void boundKeys(Page& p, const KeyBindings& keys) {
    // Two controls per line: 0 and 1, 2 and 3, 4 and 5, then REWIND alone with "(HELD)". Labels
    // are cut to 12 characters and the columns are padded to 6 and 13, as in "LEFT  LEFT ARROW
    // RIGHT RIGHT ARROW".
    for (int c = 0; c < ControlCount; c += 2) {
        char line[64];
        if (c + 1 < ControlCount)
            std::snprintf(line, sizeof line, "%-6s%-13s%-6s%s", controlInfo(c).name,
                          keyLabel(keys.key(c)).substr(0, 12).c_str(), controlInfo(c + 1).name,
                          keyLabel(keys.key(c + 1)).substr(0, 12).c_str());
        else
            std::snprintf(line, sizeof line, "%-6s%s (HELD)", controlInfo(c).name,
                          keyLabel(keys.key(c)).substr(0, 12).c_str());
        p.line(line);
    }
}

void keysPage(Page& p, HelpHost host, const KeyBindings& keys) {
    p.heading("IN THE GAME");
    // Only fully default bindings show the fixed table. Any change switches to the lines built
    // from the actual keys.
    if (keys.isDefault())
        p.lines({"ARROWS    WALK AND CLIMB", "SHIFT     DROP A BOMB",
                 "SPACE     START A GAME ON THE TITLE", "BACKSPACE REWIND, HELD"});
    else
        boundKeys(p, keys);
    p.lines({"ANY KEY   GO ON AFTER A ROOM CLEAR,", "          A LOST LIFE OR GAME OVER"});
    p.gap();
    // The desktop gets its own F-key list and a view section, then returns. All other hosts get a
    // shorter list and a page section.
    if (host == HelpHost::Desktop) {
        p.lines({"F1  RESET          F2  EDIT MODE", "F3  PLAY EDIT      F4  PAUSE",
                 "F5  WAIT           F6  SOUND", "F7  SHOW SOLUTION  F9  ROOM SETS",
                 "F8  HINT           F10 RECORDS", "ESC QUIT"});
        p.gap();
        p.heading("VIEW AND HELP");
        p.lines({"CTRL + -  ZOOM IN, OUT (OR CTRL =)", "CTRL 0    ACTUAL SIZE",
                 "F11       FULL SCREEN; ESC LEAVES IT", "F12       THIS HELP"});
        return;
    }
    p.lines({"F1  RESET          F3  PLAY EDIT", "F4  PAUSE          F5  WAIT",
             "F6  SOUND          F8  HINT", "F10 RECORDS        F11 FULL SCREEN"});
    p.gap(14);
    p.heading("ON THE PAGE");
    p.lines({"THE BUTTONS ABOVE THE GAME DO THE", "SAME, AND START ROOM, ZOOM AND HELP.",
             "DROP A .ZOM FILE ON THE PAGE TO", "PLAY IT. COPY LINK SHARES THE SET,",
             "COPY REPLAY THE GAME YOU PLAYED."});
}

void rulesPage(Page& p) {
    using namespace sheet;
    p.entry(BombX + 2 * Cell, ObjectRow, BombMaskX, ObjectMaskRow,
            {"A BOMB BURSTS HALF A SECOND LATER.", "DON'T STAND ON IT THEN."});
    // The burst is drawn first, then beside sets the words next to it and reserves the height.
    p.fragments();
    p.beside({"THREE FRAGMENTS FLY, ONE UP AND", "TWO ARCING OUT AND DOWN. EACH",
              "BREAKS THE FIRST BRICK IT HITS."});
    p.entry(holeX(2), TileRow, holeX(2), HoleMaskRow,
            {"A BROKEN BRICK GROWS BACK AFTER", "2.5 SECONDS AND CRUSHES WHOEVER IS",
             "IN IT: YOUR OWN BOMB CAN BURY YOU."});
    p.entry(AppleX, ObjectRow, AppleX, ObjectMaskRow,
            {"AN APPLE FALLS WHEN THE BRICK", "UNDER IT BREAKS."});
    p.entry(TileBrickX, TileRow, -1, -1,
            {"SOME BRICKS ARE FALSE: THEY LOOK", "THE SAME BUT HOLD NOTHING UP."});
    p.entry(HeroineX(FrameDeadRight), EnemyRow, HeroineX(FrameDeadRight), EnemyMaskRow,
            {"BOMBED OR BURIED ENEMIES COME", "BACK FROM THE TOP OF THE ROOM."});
}

void scorePage(Page& p) {
    p.heading("THE NUMBERS ON THE SCREEN");
    p.statusLine("ROOM  1  SCORE     000  REST 5");
    p.lines({"ROOM      THE ROOM YOU ARE IN", "SCORE     YOUR POINTS", "REST      LIVES IN RESERVE",
             "HI-SCORE  BEST SCORE, UNTIL YOU QUIT", "ITEM %    ROOM CLEAR: BAGS TAKEN"});
    p.gap(14);
    p.heading("BONUS CHAIN");
    p.bonusNumbers();
    p.lines({"EACH APPLE OR ENEMY IS WORTH A STEP", "MORE THAN THE LAST, A MONEY BAG TWO,",
             "UP TO 800. EACH NUMBER THAT FADES", "TAKES A STEP OFF; WITH NONE LEFT,",
             "THE CHAIN STARTS OVER."});
    p.gap();
    p.lines({"ALL MONEY BAGS OF A ROOM TAKEN:", "PERFECT! BONUS 1000."});
}

void editorPage(Page& p) {
    p.heading("THE ROOM EDITOR: F2 IN THE GAME");
    p.tiles();
    p.lines({"PICK A TILE ON THE STRIP. THE LEFT", "BUTTON PAINTS IT, THE OTHERS ERASE."});
    p.gap();
    p.lines({"ALT+1 ... ALT+0  ROOM 1 TO 10", "F1 NEW     F2 SAVE    F3 OPEN",
             "F4 TEST PLAY (ESC: BACK)", "F7 SOLVE   F8 CHECK   ESC QUIT",
             "CTRL+Z UNDO      CTRL+Y REDO", "CTRL+C, CTRL+V  COPY, PASTE ROOM",
             "CTRL+ARROWS     SHIFT THE ROOM"});
    p.gap(14);
    p.heading("ROOM SETS");
    p.lines({"TEN ROOMS MAKE A .ZOM FILE. PLAY", "EDIT (F3 IN THE GAME) PLAYS ONE.",
             "MAN ZOMMEL DESCRIBES THE FORMAT."});
}

void padPage(Page& p, HelpHost host) {
    p.heading("A GAME PAD");
    p.lines({"D-PAD, LEFT STICK  WALK AND CLIMB", "A (LOWEST BUTTON)  DROP A BOMB",
             "START              START, GO ON", "LEFT SHOULDER      REWIND, HELD",
             "BACK               PAUSE"});
    p.gap();
    p.lines({"PLUG A PAD IN WHENEVER YOU LIKE.", "EVERY PAD PLUGGED IN PLAYS."});
    p.gap(14);
    p.heading("KEYS OF YOUR CHOICE");
    if (host == HelpHost::Desktop)
        p.lines({"OPTION, CONTROLS... (CTRL+K) BINDS", "EACH CONTROL OF PLAY TO A KEY YOU"});
    else
        p.lines({"CONTROLS... (CTRL+K) BINDS EACH", "CONTROL OF PLAY TO A KEY YOU"});
    p.lines({"CHOOSE: CLICK IT, PRESS THE KEY.", "RESTORE DEFAULTS BRINGS BACK THE",
             "ARROWS, SHIFT AND SPACE. F1 TO F12", "AND ESC STAY THE MENU'S. A KEY",
             "WORKS ONE CONTROL ONLY."});
}

// REWIND, HINT and the room-lost warning: the ways out of a mistake.
void hintPage(Page& p, HelpHost host, const KeyBindings& keys) {
    p.heading("REWIND: TAKE A MISTAKE BACK");
    // Names REWIND by its current key, cut to 12 characters like the keys page.
    p.line("HOLD " + keyLabel(keys.key(int(Control::Rewind))).substr(0, 12) + ", OR A PAD'S LEFT");
    p.lines({"SHOULDER BUTTON, AND THE ROOM RUNS", "BACKWARDS, AS FAR AS ITS START. LET",
             "GO TO PLAY ON FROM THERE: A LOST", "LIFE COMES BACK TOO."});
    p.gap();
    // The heading depends on the host, as it does in the lost-room lines below.
    p.heading(host == HelpHost::Desktop ? "HINT: F8 (OPTION MENU)" : "HINT: F8 OR THE HINT BUTTON");
    p.lines({"THE GAME LOOKS FOR A WAY TO CLEAR", "THE ROOM FROM WHERE YOU STAND. A",
             "GHOST OF YOU WALKS ITS NEXT THREE", "SECONDS: FOLLOW IT. STRAYED? ASK", "AGAIN."});
    p.gap();
    p.heading("A LOST ROOM");
    if (host == HelpHost::Desktop)
        p.lines({"WHEN THE ROOM CAN NO LONGER BE", "CLEARED, A RED BAR SAYS WHAT WAS"});
    else
        p.lines({"WHEN THE ROOM CAN NO LONGER BE", "CLEARED, THE LINE UNDER THE GAME SAYS",
                 "WHAT WAS"});
    p.line("LOST: REWIND, OR F1 TO START AGAIN.");
}

void writePage(Page& p, HelpHost host, int page, const KeyBindings& keys) {
    // page must already lie within the book; both callers clamp it through pageIn.
    switch (bookOf(host).pages[page]) {
    case Topic::Goal:
        goalPage(p);
        break;
    case Topic::Touch:
        touchPage(p);
        break;
    case Topic::Keys:
        keysPage(p, host, keys);
        break;
    case Topic::Rules:
        rulesPage(p);
        break;
    case Topic::Score:
        scorePage(p);
        break;
    case Topic::Editor:
        editorPage(p);
        break;
    case Topic::Hint:
        hintPage(p, host, keys);
        break;
    case Topic::Pad:
        padPage(p, host);
        break;
    }
}

// The line at the bottom: how to turn the pages and close the help.
const char* hintOf(HelpHost host) {
    // TouchPage gets the tap instruction, and every other host gets the keys.
    return host == HelpHost::TouchPage ? "TAP A NAME ABOVE TO TURN TO ITS PAGE"
                                       : "LEFT, RIGHT: PAGE          ESC: CLOSE";
}

int pageIn(HelpHost host, int page) {
    // Example: page 9 on the Page book of six gives 5, and -1 gives 0.
    return std::clamp(page, 0, helpPageCount(host) - 1);
}

} // namespace

int helpPageCount(HelpHost host) {
    return bookOf(host).count;
}

const char* helpPageName(HelpHost host, int page) {
    const Book book = bookOf(host);
    // Out of range gives an empty name, which tabX and helpTabRect treat as zero width.
    return page >= 0 && page < book.count ? topicName(book.pages[page]) : "";
}

HelpRect helpTabRect(HelpHost host, int page) {
    // Starts four pixels above the tab text and is eight pixels taller than a glyph.
    return {tabX(host, page), TabY - 4, int(std::strlen(helpPageName(host, page))) * Glyph,
            Glyph + 8};
}

void drawHelpPage(Surface& dst, HelpHost host, int page, const Surface& sheet, const Surface* strip,
                  const KeyBindings& keys) {
    page = pageIn(host, page);
    // Clears the whole surface, since pages differ in length.
    dst.fillBlack(0, 0, dst.width(), dst.height());
    Page p(&dst, sheet, strip, nullptr);
    // The current tab is drawn White and the others Dim.
    for (int t = 0; t < helpPageCount(host); ++t)
        p.text(tabX(host, t), TabY, helpPageName(host, t), t == page ? White : Dim);
    const HelpRect tab = helpTabRect(host, page);
    // A two-pixel bar just under the current tab's name marks it. Under that runs a one-pixel rule
    // across the page inside the margins.
    p.fill(tab.x, TabY + Glyph + 2, tab.width, 2, White);
    p.fill(Left, TabY + Glyph + 6, HelpWidth - 2 * Left, 1, Dim);
    writePage(p, host, page, keys);
    p.text(Left, HelpHintY, hintOf(host), Dim);
}

std::string helpPageText(HelpHost host, int page, const KeyBindings& keys) {
    page = pageIn(host, page);
    // The text starts with the page name on a line of its own, which the drawn page shows only as
    // a tab.
    std::string words = std::string(helpPageName(host, page)) + '\n';
    // Only fills Page's surface reference; with dst null it is never drawn on.
    const Surface none(0, 0);
    Page p(nullptr, none, nullptr, &words);
    writePage(p, host, page, keys);
    return words;
}
