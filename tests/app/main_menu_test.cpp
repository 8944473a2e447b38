// The main window's menu: its items, RESET, PAUSE, SOUND, QUIT and closing
// the window, in ordinary play and in test play.
#include "tests/app/windows.h"

#include <QScreen>

#include <QMenuBar>

namespace {

// The menu bar as text, one line per menu and item, in menu order.
QStringList describeMenus(QMenuBar* bar) {
    // Each top-level menu gives one unindented line with its text, and each of its items one line
    // indented by two spaces, so the list can be compared line for line with the lists built in
    // menuTree_data.
    QStringList lines;
    for (QAction* top : bar->actions()) {
        lines << top->text();
        for (QAction* a : top->menu()->actions()) {
            // A separator has no text or shortcut, so its object name alone tells it apart, as in
            // "  quitSeparator -".
            if (a->isSeparator()) {
                lines << QStringLiteral("  %1 -").arg(a->objectName());
                continue;
            }
            // The text keeps its & mnemonic, and an item with no shortcut ends in a bare space, as
            // in "  aboutAction \"&ABOUT\" ".
            QString line = QStringLiteral("  %1 \"%2\" %3")
                               .arg(a->objectName(), a->text(), a->shortcut().toString());
            // Only checkable items get a mark, so PAUSE reads "  pauseAction \"PAUSE\" F4 [ ]"
            // while RESET has none.
            if (a->isCheckable()) line += a->isChecked() ? " [x]" : " [ ]";
            // "disabled" comes after the check mark, giving "SHOW S&OLUTION\" F7 [ ] disabled".
            if (!a->isEnabled()) line += " disabled";
            lines << line;
        }
    }
    return lines;
}

// Starts test play of an empty room with the heroine at its lower left.
void startTestPlay(Windows& w) {
    // The editor must be showing before a cell is set in it and test play is started from it.
    w.mainWindow.onEditMode();
    // Only cell 10 * 16 + 1 = 161 is set; the room holds nothing else.
    setEditorCell(w.editor, 10 * 16 + 1, CodeHeroine);
    // Test play then runs that room in the main window, which menuTree and quitAndClose rely on.
    w.editor.onTestPlay();
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data adds rows, and the slot of the same
// name without it runs once per row.
class MainMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void windowLayout();
    void menuTree_data();
    void menuTree();
    void pauseFreezesTheTitle();
    void pauseStopsEveryScreen();
    void resetLeavesThePauseMark();
    void resetDropsAGame();
    void soundSwitchesEffectsOff();
    void quitAndClose_data();
    void quitAndClose();
    void disabledItemsSwallowTheirKeys();
    void afterAMenuTheKeysAreTheGames_data();
    void afterAMenuTheKeysAreTheGames();
};

void MainMenuTest::windowLayout() {
    Windows w;
    MainWindow& m = w.mainWindow;
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QCOMPARE(m.windowTitle(), QStringLiteral("ZOMMEL & VRIX"));
    // 416 is the 384-high playfield plus the 32-high status bar checked below.
    QCOMPARE(m.centralWidget()->size(), QSize(512, 416));
    // Equal minimum and maximum sizes keep the frame from being resized, matching the missing
    // maximize button.
    QCOMPARE(m.minimumSize(), m.maximumSize()); // a fixed frame
    const Qt::WindowFlags flags = m.windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The frame's top left sits 256 left of and 240 above the screen's centre, with y never below
    // 0; on a 1920 x 1080 screen that is (704, 300).
    QCOMPARE(m.frameGeometry().topLeft(),
             QPoint(screen.width() / 2 - 256, qMax(0, screen.height() / 2 - 240)));

    // The playfield and the status bar show the game's own surfaces.
    auto* playfieldView = m.findChild<QWidget*>(QStringLiteral("playfieldView"));
    auto* statusBarView = m.findChild<QWidget*>(QStringLiteral("statusBarView"));
    QCOMPARE(playfieldView->geometry(), QRect(0, 0, 512, 384));
    QCOMPARE(statusBarView->geometry(), QRect(0, 384, 512, 32));
    QVERIFY(viewShows(playfieldView, w.game().playfield));
    QVERIFY(viewShows(statusBarView, w.game().statusBar));
}

void MainMenuTest::menuTree_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("menus");

    // The menu at launch: SOUND checked, PAUSE unchecked, and SHOW SOLUTION, HINT, ZOOM OUT and
    // ACTUAL SIZE disabled.
    const QStringList start = {
        "&FILE",
        "  resetAction \"&RESET\" F1",
        "  editModeAction \"&EDIT MODE\" F2",
        "  playEditAction \"&PLAY EDIT\" F3",
        "  pauseAction \"PAUSE\" F4 [ ]",
        "  quitSeparator -",
        "  quitAction \"&QUIT\" Esc",
        "&OPTION",
        "  waitAction \"&WAIT\" F5",
        "  startRoomAction \"&START ROOM...\" ",
        "  roomSetsAction \"ROOM SE&TS...\" F9",
        "  controlsAction \"&CONTROLS...\" Ctrl+K",
        "  recordsAction \"RECOR&DS...\" F10",
        "  soundSeparator -",
        "  soundAction \"SOUND\" F6 [x]",
        "  showSolutionAction \"SHOW S&OLUTION\" F7 [ ] disabled", // no room in play
        "  hintAction \"&HINT\" F8 disabled",
        "&VIEW",
        "  zoomInAction \"ZOOM &IN\" Ctrl++",
        "  zoomOutAction \"ZOOM &OUT\" Ctrl+- disabled",
        "  actualSizeAction \"&ACTUAL SIZE\" Ctrl+0 disabled",
        "  fullScreenSeparator -",
        "  fullScreenAction \"&FULL SCREEN\" F11 [ ]",
        "&HELP",
        "  keysAndRulesAction \"&KEYS AND RULES\" F12",
        "  aboutAction \"&ABOUT\" ",
    };
    // The row is found by its text, so later lists can change it without counting lines.
    const int hint = start.indexOf("  hintAction \"&HINT\" F8 disabled");
    QStringList testing = start;
    // Rows 1, 2 and 3 are RESET, EDIT MODE and PLAY EDIT; rows 9 and 10 are START ROOM and ROOM
    // SETS.
    for (int i : {1, 2, 3, 9, 10}) testing[i] += " disabled"; // START ROOM, ROOM SETS like RESET
    testing[hint] = "  hintAction \"&HINT\" F8";              // a room in play
    // Editing adds PAUSE (row 4) and HINT to the items test play already disables.
    QStringList editing = testing; // the game stays stopped behind the editor
    editing[4] += " disabled";
    editing[hint] += " disabled";
    QStringList pausedQuiet = start;
    pausedQuiet[4] = "  pauseAction \"PAUSE\" F4 [x]";
    // F4 checks PAUSE and F6 unchecks SOUND; nothing else in the menu changes.
    pausedQuiet[start.indexOf("  soundAction \"SOUND\" F6 [x]")] = "  soundAction \"SOUND\" F6 [ ]";

    QTest::newRow("at start") << "start" << start;
    QTest::newRow("in test play") << "testing" << testing;
    QTest::newRow("in the editor") << "editing" << editing;
    // Coming back from test play must give exactly the editing menu, and leaving the editor must
    // give the launch menu again.
    QTest::newRow("back in the editor after a test") << "back in editor" << editing;
    QTest::newRow("editor left after a test") << "editor left" << start;
    QTest::newRow("F4 and F6") << "paused and quiet" << pausedQuiet;
    // With a room in play, SHOW SOLUTION and HINT are enabled and everything else is as at launch.
    QStringList playing = start;
    playing[start.indexOf("  showSolutionAction \"SHOW S&OLUTION\" F7 [ ] disabled")] =
        "  showSolutionAction \"SHOW S&OLUTION\" F7 [ ]";
    playing[hint] = "  hintAction \"&HINT\" F8";
    QTest::newRow("in a game") << "playing" << playing;
}

void MainMenuTest::menuTree() {
    QFETCH(QString, state);
    QFETCH(QStringList, menus);
    Windows w;
    // One tick runs after startGame(0) before the menu is read.
    if (state == "playing") {
        w.game().startGame(0);
        w.tick();
    }
    if (state == "editing") w.mainWindow.onEditMode();
    if (state == "testing" || state == "back in editor" || state == "editor left") startTestPlay(w);
    // In test play QUIT does not end the program; it returns to the editor, as quitAndClose shows.
    if (state == "back in editor" || state == "editor left") w.mainWindow.onQuit();
    if (state == "editor left") {
        // The editor asks about unsaved changes, since test play set a cell; Discard answers it,
        // and the box must have opened.
        auto box = answerBox(QMessageBox::Discard, QStringLiteral("Save the changes"));
        w.editor.onQuit();
        QVERIFY(box->opened);
    }
    if (state == "paused and quiet") {
        // The window must be active for the key clicks to reach its shortcuts.
        QVERIFY(activate(&w.mainWindow));
        QTest::keyClick(&w.mainWindow, Qt::Key_F4);
        QTest::keyClick(&w.mainWindow, Qt::Key_F6);
    }
    QCOMPARE(describeMenus(w.mainWindow.menuBar()), menus);
}

void MainMenuTest::pauseFreezesTheTitle() {
    Windows w;
    QVERIFY(activate(&w.mainWindow));
    QCOMPARE(w.game().GameState, StateTitle);
    QVERIFY(w.mainWindow.tickTimer().isActive());

    QTest::keyClick(&w.mainWindow, Qt::Key_F4);
    QVERIFY(w.mainWindow.pauseAction->isChecked());
    // Pausing stops the tick timer itself, so no game step runs at all.
    QVERIFY(!w.mainWindow.tickTimer().isActive());

    // The keys are still recorded, but no tick looks at them.
    QTest::keyPress(&w.mainWindow, Qt::Key_Space);
    // Key state is still updated while paused; only the ticks are missing.
    QCOMPARE(w.game().KeyState.space, 1);
    QTest::keyRelease(&w.mainWindow, Qt::Key_Space);
    QCOMPARE(w.game().KeyState.space, 0);

    QTest::keyClick(&w.mainWindow, Qt::Key_F4);
    QVERIFY(!w.mainWindow.pauseAction->isChecked());
    QVERIFY(w.mainWindow.tickTimer().isActive());
    // Space was already released, so the tick after unpausing sees no key and the title stays.
    w.tick();
    QCOMPARE(w.game().GameState, StateTitle); // SPACE started nothing

    // A press held across a running tick starts the game.
    QTest::keyPress(&w.mainWindow, Qt::Key_Space); // while running, it does
    w.tick();
    QCOMPARE(w.game().GameState, StatePlay);
}

void MainMenuTest::pauseStopsEveryScreen() {
    Windows w;
    w.game().startGame();
    QCOMPARE(w.game().GameState, StatePlay);
    w.mainWindow.pauseAction->trigger();
    QVERIFY(!w.mainWindow.tickTimer().isActive());
    // No tick ran, so the state is just as it was left.
    QCOMPARE(w.game().GameState, StatePlay); // the game is not looked at
    w.mainWindow.pauseAction->trigger();
    QVERIFY(w.mainWindow.tickTimer().isActive());

    // A room start runs the timer whatever the mark says; PAUSE then only
    // clears the mark.
    w.mainWindow.pauseAction->trigger();
    // startRoom restarts the timer even with PAUSE checked, so the mark and the timer now
    // disagree.
    w.game().startRoom();
    QVERIFY(w.mainWindow.tickTimer().isActive());
    QVERIFY(w.mainWindow.pauseAction->isChecked());
    // With the timer already running, unchecking PAUSE only clears the mark.
    w.mainWindow.pauseAction->trigger();
    QVERIFY(!w.mainWindow.pauseAction->isChecked());
    QVERIFY(w.mainWindow.tickTimer().isActive());
}

void MainMenuTest::resetLeavesThePauseMark() {
    Windows w;
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_F4);
    // RESET with PAUSE checked runs the title again but leaves the mark set.
    QTest::keyClick(&w.mainWindow, Qt::Key_F1);
    QCOMPARE(w.game().GameState, StateTitle);
    QVERIFY(w.mainWindow.tickTimer().isActive()); // the title runs
    QVERIFY(w.mainWindow.pauseAction->isChecked());

    QTest::keyClick(&w.mainWindow, Qt::Key_F4);
    QVERIFY(!w.mainWindow.pauseAction->isChecked());
    QVERIFY(w.mainWindow.tickTimer().isActive());
}

void MainMenuTest::resetDropsAGame() {
    Windows w;
    w.game().startGame(4);
    // Score, a file name in the title and a loaded room set are all set, so RESET has something to
    // drop.
    w.game().Score = 37;
    w.mainWindow.setWindowTitle(QStringLiteral("ZOMMEL & VRIX - rooms.zom"));
    w.game().PlayMode = ModeLoadedSet;
    w.mainWindow.resetAction->trigger();
    QCOMPARE(w.game().GameState, StateTitle);
    QCOMPARE(w.game().PlayMode, ModeBuiltIn);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX"));
    QVERIFY(w.mainWindow.tickTimer().isActive());
}

void MainMenuTest::soundSwitchesEffectsOff() {
    Windows w;
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_F6);
    QVERIFY(!w.mainWindow.soundAction->isChecked());
    QCOMPARE(w.game().SoundOn, 0);

    // A bomb placed with sound off makes no sound and leaves the gate open.
    w.game().startGame();
    QTest::keyPress(&w.mainWindow, Qt::Key_Shift);
    w.tick();
    // A nonzero timer in slot 0 shows that the bomb was placed although no sound was queued.
    QVERIFY(w.game().BombTable.timer[0] != 0);
    QCOMPARE(w.game().SoundCountThisTick, 0);
    QCOMPARE(w.game().SoundPlayedThisTick, 0);
    QTest::keyRelease(&w.mainWindow, Qt::Key_Shift);

    QTest::keyClick(&w.mainWindow, Qt::Key_F6);
    QVERIFY(w.mainWindow.soundAction->isChecked());
    QCOMPARE(w.game().SoundOn, 1);
    QTest::keyPress(&w.mainWindow, Qt::Key_Shift);
    w.tick();
    // The second bomb takes slot 1, and this time exactly one sound, SoundBombPlaced, is queued.
    QVERIFY(w.game().BombTable.timer[1] != 0);
    QCOMPARE(w.game().SoundCountThisTick, 1);
    QCOMPARE(w.game().SoundsThisTick[0], int(SoundBombPlaced));
}

void MainMenuTest::quitAndClose_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("testPlay");
    // Three ways to quit, each in ordinary play and in test play: six rows.
    for (const char* how : {"Esc", "QUIT", "close box"}) {
        QTest::addRow("%s", how) << how << false;
        QTest::addRow("%s in test play", how) << how << true;
    }
}

void MainMenuTest::quitAndClose() {
    QFETCH(QString, how);
    QFETCH(bool, testPlay);
    Windows w;
    if (testPlay) {
        startTestPlay(w);
        // Right stays held through three ticks, so the heroine's position and state differ from
        // the start and can be checked after quitting.
        for (int i = 0; i < 3; ++i) {
            w.game().keyDown(VkRight);
            w.tick();
        }
    }
    QVERIFY(activate(&w.mainWindow));
    // The room set, the player and the state are taken before quitting, to show that none of them
    // changes.
    const RoomSet rooms = w.editor.roomSet();
    const PlayerRecord player = w.game().Player;
    const auto state = w.game().GameState;

    // endsTheProgram runs the lambda and reports whether it ended the program.
    const bool ended = endsTheProgram([&] {
        if (how == "Esc")
            QTest::keyClick(&w.mainWindow, Qt::Key_Escape);
        else if (how == "QUIT")
            w.mainWindow.quitAction->trigger();
        else
            w.mainWindow.close();
    });
    // Every way ends the program in ordinary play; none does in test play.
    QCOMPARE(ended, !testPlay);
    if (!testPlay) return;

    // Back in the editor, the game frozen where it was.
    QVERIFY(!w.mainWindow.isVisible());
    QVERIFY(w.editor.isVisible());
    // The editor shows, and the game keeps its test-play mode, its title and its disabled RESET,
    // with the timer stopped.
    QVERIFY(!w.mainWindow.tickTimer().isActive());
    QCOMPARE(w.game().PlayMode, ModeTestPlay);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("TEST PLAY"));
    QVERIFY(!w.mainWindow.resetAction->isEnabled());
    QCOMPARE(w.game().GameState, state);
    QCOMPARE(w.game().Player.x, player.x);
    QCOMPARE(w.editor.roomSet(), rooms);
}

void MainMenuTest::disabledItemsSwallowTheirKeys() {
    Windows w;
    startTestPlay(w);
    QVERIFY(activate(&w.mainWindow));
    w.tick();
    const int x = w.game().Player.x;

    // F1 to F3 belong to disabled items in test play, and their key presses are not passed on to
    // the game either.
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3}) {
        QTest::keyPress(&w.mainWindow, key);
        QCOMPARE(w.game().KeyState.any, 0); // the game does not see it
        QTest::keyRelease(&w.mainWindow, key);
    }
    // Triggering the disabled items directly changes nothing either: still test play, still the
    // main window, and the heroine has not moved.
    for (QAction* item :
         {w.mainWindow.resetAction, w.mainWindow.editModeAction, w.mainWindow.playEditAction})
        item->trigger();
    QCOMPARE(w.game().GameState, StatePlay);
    QCOMPARE(w.game().PlayMode, ModeTestPlay);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("TEST PLAY"));
    QVERIFY(w.mainWindow.isVisible());
    QVERIFY(!w.editor.isVisible());
    QVERIFY(w.mainWindow.tickTimer().isActive());
    QCOMPARE(w.game().Player.x, x);

    // Any other key reaches the game, Tab too.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Tab}) {
        QTest::keyPress(&w.mainWindow, key);
        QCOMPARE(w.game().KeyState.any, 1);
        QTest::keyRelease(&w.mainWindow, key);
        QCOMPARE(w.game().KeyState.any, 0);
    }

    // The items still on: PAUSE, WAIT and SOUND.
    QTest::keyClick(&w.mainWindow, Qt::Key_F4);
    QVERIFY(!w.mainWindow.tickTimer().isActive());
    QTest::keyClick(&w.mainWindow, Qt::Key_F5);
    QVERIFY(w.waitDialog.isVisible());
    QTest::keyClick(&w.mainWindow, Qt::Key_F6);
    QCOMPARE(w.game().SoundOn, 0);
}

// A menu opened with the mouse and closed with Esc, also after the arrows
// have moved to the next menu, leaves the menu bar without the keys: SPACE
// starts a game and Right moves no highlight along the bar. The same in the
// editor.
void MainMenuTest::afterAMenuTheKeysAreTheGames_data() {
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("moveAlong");
    QTest::newRow("Esc closes FILE") << false << false;
    QTest::newRow("Right to OPTION, then Esc") << false << true;
    QTest::newRow("in the editor") << true << true;
}

void MainMenuTest::afterAMenuTheKeysAreTheGames() {
    QFETCH(bool, editor);
    QFETCH(bool, moveAlong);
    Windows w;
    if (editor) w.mainWindow.onEditMode();
    // The editor is used through its QMainWindow base so that both windows share the code below.
    QMainWindow* window = editor ? static_cast<QMainWindow*>(&w.editor) : &w.mainWindow;
    QVERIFY(activate(window));
    QMenuBar* bar = window->menuBar();
    QMenu* open = bar->actions().first()->menu();
    // Clicking the centre of the first title on the bar opens the FILE menu.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(open->menuAction()).center());
    QTRY_VERIFY(open->isVisible());
    if (moveAlong) {
        // Right in an open menu closes it and opens the next one on the bar, which becomes the
        // active popup.
        QTest::keyClick(open, Qt::Key_Right);
        QTRY_VERIFY(!open->isVisible());
        open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(open);
        QCOMPARE(open, bar->actions().at(1)->menu());
    }
    QTest::keyClick(open, Qt::Key_Escape);
    QTRY_VERIFY(!open->isVisible());
    // If the bar kept focus, the Right below would move a highlight along it instead of reaching
    // the window.
    QTRY_VERIFY(window->focusWidget() != bar);

    // Keys as the keyboard sends them: to whatever the window gives them to.
    QTest::keyClick(window->windowHandle(), Qt::Key_Right);
    QCOMPARE(bar->activeAction(), nullptr);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // The editor has no game to start, so only the bar is checked there.
    if (editor) return;
    // Space held across one tick starts play, which shows that the key reached the game rather
    // than the menu.
    QTest::keyPress(window->windowHandle(), Qt::Key_Space);
    w.tick();
    QTest::keyRelease(window->windowHandle(), Qt::Key_Space);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(w.game().GameState, StatePlay);
}

// QTEST_MAIN provides main, which runs every private slot in declaration order.
QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
