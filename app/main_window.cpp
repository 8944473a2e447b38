#include "app/main_window.h"

#include "app/controls_dialog.h"
#include "app/gamepads.h"
#include "app/play_assist.h"
#include "app/recorder.h"
#include "app/records_dialog.h"
#include "app/room_sets_dialog.h"
#include "app/shortcut_router.h"
#include "app/sound_player.h"
#include "app/start_room_dialog.h"
#include "app/wait_dialog.h"
#include "editor/check_report.h"
#include "game/pictures.h"
#include "session/room_set_file.h"
#include "session/room_sets.h"
#include "solver/solutions.h"
#include "widgets/help_window.h"
#include "widgets/key_bindings.h"
#include "widgets/menu_bar_keys.h"
#include "widgets/records_store.h"
#include "widgets/room_file_dialog.h"
#include "widgets/surface_stage.h"
#include "widgets/surface_view.h"
#include "widgets/zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include <stdexcept>

int virtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift:
        return VkShift;
    case Qt::Key_Space:
        return VkSpace;
    case Qt::Key_Left:
        return VkLeft;
    case Qt::Key_Up:
        return VkUp;
    case Qt::Key_Right:
        return VkRight;
    case Qt::Key_Down:
        return VkDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VkReturn;
    case Qt::Key_Escape:
        return VkEscape;
    case Qt::Key_Control:
        return VkControl;
    case Qt::Key_Alt:
        return VkAlt;
    default:
        break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VkF1 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // letters and digits share their codes
    return VkOther;   // any other key: it still counts as "a key"
}

MainWindow::MainWindow(const QString& programDir, Zoom& zoom, HelpWindow& help)
    : programDir_(programDir), game_(std::make_unique<Game>(this)), bindings_(readKeyBindings()) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ZOMMEL & VRIX"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icons/zommel-256.png")));
    setFocusPolicy(Qt::StrongFocus);

    // The client area is black; the menu bar keeps its colours.
    stage_ = new SurfaceStage(QSize(PlayfieldWidth, PlayfieldHeight + StatusBarHeight), this);
    playfieldView_ = stage_->addView(game_->playfield, QPoint(0, 0));
    statusBarView_ = stage_->addView(game_->statusBar, QPoint(0, PlayfieldHeight));
    playfieldView_->setObjectName(QStringLiteral("playfieldView"));
    statusBarView_->setObjectName(QStringLiteral("statusBarView"));
    setCentralWidget(stage_);

    demoClearTimer_.setSingleShot(true);
    demoClearTimer_.setInterval(DemoClearMs);
    connect(&demoClearTimer_, &QTimer::timeout, this, [this] { endDemo(true); });

    tickTimer_.setTimerType(Qt::PreciseTimer);
    tickTimer_.setInterval(DefaultTickMs);
    connect(&tickTimer_, &QTimer::timeout, this, &MainWindow::tick);

    // The sounds come up once the first frame is on the screen.
    sounds_ = new SoundPlayer(programDir_, this);
    pads_ = std::make_unique<Gamepads>();
    if (pads_->available()) {
        padTimer_.setInterval(DefaultTickMs);
        connect(&padTimer_, &QTimer::timeout, this, [this] {
            if (!tickTimer_.isActive()) readGamepads();
        });
        padTimer_.start();
    }
    playfieldView_->installEventFilter(this);
    createMenu();
    assist_ = new PlayAssist(*game_, playfieldView_, this);
    connect(assist_, &PlayAssist::hintAnswered, this, &MainWindow::updateHintItem);
    assist_->setRewindKeyLabel(
        QString::fromStdString(keyLabel(bindings_.key(int(Control::Rewind)))));
    viewMenu_ = installViewMenu(this, stage_, &zoom, ViewMenu::FixedFrame);
    installHelpMenu(this, &help);
    help_ = &help;
    keepKeysOffTheMenuBar(this);
    qApp->installEventFilter(new ShortcutRouter(this));
    loadRecords();
    start();
}

MainWindow::~MainWindow() {
    stopRecording();
    game_->setHost(nullptr);
}

void MainWindow::start() {
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 640, 480);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    int top = screen.height() / 2 - 240 * scale();
    if (top < 0) top = 0;
    move(screen.width() / 2 - 256 * scale(), top);

    const Surface* sheet = builtInSpriteSheet();
    if (!sheet) throw std::runtime_error("The sprite sheet could not be loaded.");
    game_->start(*sheet);
}

void MainWindow::createMenu() {
    menuBar()->setNativeMenuBar(false); // the menu stays in the window on every desktop
    auto item = [this](QMenu* menu, const char* name, const QString& caption, int key,
                       void (MainWindow::*slot)(), bool checkable = false) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        if (checkable) {
            // The handler sets the mark itself: undo the toggle Qt makes on a trigger first.
            action->setCheckable(true);
            connect(action, &QAction::triggered, action,
                    [action](bool checked) { action->setChecked(!checked); });
        }
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    fileMenu = menuBar()->addMenu(QStringLiteral("&FILE"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    resetAction =
        item(fileMenu, "resetAction", QStringLiteral("&RESET"), Qt::Key_F1, &MainWindow::onReset);
    editModeAction = item(fileMenu, "editModeAction", QStringLiteral("&EDIT MODE"), Qt::Key_F2,
                          &MainWindow::onEditMode);
    playEditAction = item(fileMenu, "playEditAction", QStringLiteral("&PLAY EDIT"), Qt::Key_F3,
                          &MainWindow::onPlayEdit);
    pauseAction = item(fileMenu, "pauseAction", QStringLiteral("PAUSE"), Qt::Key_F4,
                       &MainWindow::onPause, true);
    quitSeparator = separator(fileMenu, "quitSeparator");
    quitAction =
        item(fileMenu, "quitAction", QStringLiteral("&QUIT"), Qt::Key_Escape, &MainWindow::onQuit);

    optionMenu = menuBar()->addMenu(QStringLiteral("&OPTION"));
    optionMenu->setObjectName(QStringLiteral("optionMenu"));
    waitAction =
        item(optionMenu, "waitAction", QStringLiteral("&WAIT"), Qt::Key_F5, &MainWindow::onWait);
    startRoomAction = item(optionMenu, "startRoomAction", QStringLiteral("&START ROOM..."), 0,
                           &MainWindow::onStartRoom);
    roomSetsAction = item(optionMenu, "roomSetsAction", QStringLiteral("ROOM SE&TS..."), Qt::Key_F9,
                          &MainWindow::onRoomSets);
    // Like RESET they start something new, so they are off whenever RESET is.
    connect(resetAction, &QAction::enabledChanged, startRoomAction, &QAction::setEnabled);
    connect(resetAction, &QAction::enabledChanged, roomSetsAction, &QAction::setEnabled);
    controlsAction = item(optionMenu, "controlsAction", QStringLiteral("&CONTROLS..."),
                          (Qt::CTRL | Qt::Key_K).toCombined(), &MainWindow::onControls);
    recordsAction = item(optionMenu, "recordsAction", QStringLiteral("RECOR&DS..."), Qt::Key_F10,
                         &MainWindow::onRecords);
    soundSeparator = separator(optionMenu, "soundSeparator");
    soundAction = item(optionMenu, "soundAction", QStringLiteral("SOUND"), Qt::Key_F6,
                       &MainWindow::onSound, true);
    soundAction->setChecked(true);
    showSolutionAction = item(optionMenu, "showSolutionAction", QStringLiteral("SHOW S&OLUTION"),
                              Qt::Key_F7, &MainWindow::onShowSolution, true);
    showSolutionAction->setEnabled(false);
    hintAction =
        item(optionMenu, "hintAction", QStringLiteral("&HINT"), Qt::Key_F8, &MainWindow::onHint);
    hintAction->setEnabled(false);
}

QList<QAction*> MainWindow::menuActions() const {
    return {resetAction,   editModeAction, playEditAction,  pauseAction,        quitSeparator,
            quitAction,    waitAction,     startRoomAction, roomSetsAction,     controlsAction,
            recordsAction, soundSeparator, soundAction,     showSolutionAction, hintAction};
}

// Every menu of the menu bar counts, and every key of an item. A sign typed
// with Shift counts without it too: Ctrl++ is Ctrl+Shift+= on many keyboards.
QAction* MainWindow::menuItemFor(const QKeySequence& key) const {
    if (key.isEmpty()) return nullptr;
    const QKeyCombination typed = key[0];
    QList<QKeySequence> keys = {key};
    if (key.count() == 1 && (typed.keyboardModifiers() & Qt::ShiftModifier) &&
        typed.key() > Qt::Key_Space && typed.key() < Qt::Key_A)
        keys << QKeySequence((typed.keyboardModifiers() & ~Qt::ShiftModifier) | typed.key());
    for (const QKeySequence& k : keys)
        for (QMenu* menu : menuBar()->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->shortcuts().contains(k)) return a;
    return nullptr;
}

int MainWindow::scale() const {
    return stage_->scale();
}

// ---- menu commands ----

void MainWindow::onReset() {
    endDemo(false);
    stopRecording();
    game_->setTimerEnabled(false);
    game_->showTitle();
    assist_->restarted();
    updateHintItem();
}

void MainWindow::onEditMode() {
    if (editorOpen_) return;
    endDemo(false);
    stopRecording();
    game_->setTimerEnabled(false);
    hide();
    assist_->restarted();
    editorOpen_ = editorShown_ = true;
    enableCommands();
    emit editModeRequested();
}

// RESET, EDIT MODE, PLAY EDIT and SHOW SOLUTION are off from EDIT MODE
// until the editor is left, PAUSE while the editor is shown: the game stays
// stopped behind it.
void MainWindow::enableCommands() {
    resetAction->setEnabled(!editorOpen_);
    editModeAction->setEnabled(!editorOpen_);
    playEditAction->setEnabled(!editorOpen_);
    pauseAction->setEnabled(!editorShown_);
    updateSolutionItem();
    updateHintItem();
}

void MainWindow::onPlayEdit() {
    // The game goes on behind the dialog until a file is chosen.
    RoomFileDialog dialog(this, RoomFileDialog::Open);
    dialog.selectFile(roomFileMask());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();

    // A file that cannot be read, or holds a code the editor cannot make,
    // changes nothing: the game goes on as it was.
    RoomSet set = game_->LoadedRoomSet;
    std::string error;
    if (!readRoomSet(QFile::encodeName(path).toStdString(), set, error)) {
        QMessageBox::warning(this, QStringLiteral("PLAY EDIT"), QFile::decodeName(error.c_str()));
        return;
    }
    // Rooms the checks find fault with (no start, no apple, no way out) are
    // played only when the player says so, as SAVE warns of them.
    const QList<CheckLine> problems = checkRoomSet(set);
    if (!problems.isEmpty() &&
        !goOnDespiteProblems(this, problems, QStringLiteral("PLAY EDIT"),
                             QStringLiteral("Play Anyway"), QStringLiteral("Cancel"),
                             QStringLiteral("playEdit")))
        return;
    endDemo(false);
    stopRecording();
    game_->setTimerEnabled(false);
    setWindowTitle(QStringLiteral("ZOMMEL & VRIX - ") + QFileInfo(path).fileName());
    game_->startLoadedSet(set);
}

// The pause state is the check mark itself.
void MainWindow::onPause() {
    // A HINT search holds the game still; pausing or playing on gives it up.
    assist_->cancelHint();
    const bool paused = pauseAction->isChecked();
    pauseAction->setChecked(!paused);
    game_->setTimerEnabled(paused);
    arrowPlaysOn_ = pauseAfterTick_ = false;
    updateHintItem();
}

void MainWindow::onQuit() {
    if (game_->PlayMode == ModeTestPlay) {
        returnToEditor();
        return;
    }
    if (editorOpen_) {
        emit quitWhileEditing();
        return;
    }
    endProgram();
}

void MainWindow::onWait() {
    if (waitDialog_) waitDialog_->open(tickTimer_.interval());
}

// A new game from a room already reached, exactly as SPACE starts one from room 1.
void MainWindow::onStartRoom() {
    StartRoomDialog dialog(progress_.highestRoom(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    endDemo(false);
    stopRecording();
    game_->setTimerEnabled(false);
    setWindowTitle(QStringLiteral("ZOMMEL & VRIX"));
    game_->startGame(dialog.chosenRoom() - 1);
}

// The game goes on behind the dialog; the keys chosen are kept at once.
void MainWindow::onControls() {
    ControlsDialog dialog(bindings_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    setKeyBindings(dialog.bindings());
}

void MainWindow::setKeyBindings(const KeyBindings& bindings) {
    bindings_ = bindings;
    writeKeyBindings(bindings_);
    assist_->setRewindKeyLabel(
        QString::fromStdString(keyLabel(bindings_.key(int(Control::Rewind)))));
    help_->showPage(help_->page());
}

int MainWindow::gameKeyOf(int qtKey) const {
    return bindings_.gameKeyOf(keyNameOf(qtKey), virtualKeyOf(qtKey));
}

bool MainWindow::isRewindKey(int qtKey) const {
    return bindings_.controlOf(keyNameOf(qtKey)) == int(Control::Rewind);
}

// A new game of a shipped set from a room already reached: the built-in
// rooms as SPACE starts them, a graded set exactly as PLAY EDIT plays its file.
void MainWindow::onRoomSets() {
    // The set in play, else the one played last.
    RoomSetsDialog dialog(progress_, playedSet_.empty() ? progress_.lastSet() : playedSet_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const ShippedSet* set = findShippedSet(dialog.chosenSet());
    if (!set) return;
    endDemo(false);
    stopRecording();
    game_->setTimerEnabled(false);
    if (set->id == OriginalSetId) {
        setWindowTitle(QStringLiteral("ZOMMEL & VRIX"));
        game_->startGame(dialog.chosenRoom() - 1);
    } else {
        setWindowTitle(QStringLiteral("ZOMMEL & VRIX - ") + QString::fromStdString(set->name));
        game_->startLoadedSet(set->rooms, dialog.chosenRoom() - 1);
    }
}

// ---- SHOW SOLUTION ----

// Not while she dies: the room would start again with the life she is losing.
bool MainWindow::solutionAvailable() const {
    return !editorOpen_ && !playedSet_.empty() && game_->GameState == StatePlay &&
           game_->DyingCounter == 0 && !shippedSolutionText(playedSet_, game_->RoomIndex).empty();
}

void MainWindow::updateSolutionItem() {
    const bool enabled = demo_.running() || solutionAvailable();
    if (showSolutionAction->isEnabled() != enabled) showSolutionAction->setEnabled(enabled);
}

// The solution of the room in play, from the room's start; afterwards the
// room starts again as it began, as if the demo never happened.
void MainWindow::onShowSolution() {
    if (demo_.running()) {
        endDemo(true);
        return;
    }
    Script script;
    if (!solutionAvailable() || !shippedSolution(playedSet_, game_->RoomIndex, script)) return;
    stopRecording();
    beforeDemo_ = roomStart_;
    game_->setTimerEnabled(false);
    assist_->stop();
    demo_.start(std::move(script));
    showSolutionAction->setChecked(true);
    // The demo plays even when the game was paused; it ends paused anyway.
    pauseAction->setChecked(false);
    arrowPlaysOn_ = pauseAfterTick_ = false;
    startShippedSolutionRoom(*game_, playedSet_);
}

void MainWindow::endDemo(bool restore) {
    if (!demo_.running()) return;
    demoClearTimer_.stop();
    demo_.stop();
    const bool toTitle = demoToTitle_;
    demoToTitle_ = false;
    showSolutionAction->setChecked(false);
    if (demoInTestPlay_) {
        // Back to the editor, the game as it was before the demo.
        demoInTestPlay_ = false;
        restoreBeforeDemo();
        returnToEditor();
    } else if (restore && toTitle) {
        restoreBeforeDemo();
        game_->showTitle();
    } else if (restore) {
        // The room starts again as it began, and waits for the player, who
        // may still be watching: paused after its first tick (which draws
        // her, the apples and the enemies), until F4 or the first arrow key.
        restoreBeforeDemo();
        game_->startRoom();
        pauseAction->setChecked(true);
        pauseAfterTick_ = true;
    }
    updateSolutionItem();
}

// The game as it was before the demo, with SOUND as the player set it last
// (its check mark shows that one).
void MainWindow::restoreBeforeDemo() {
    const std::uint8_t soundOn = game_->SoundOn;
    game_->setTimerEnabled(false);
    game_->state() = beforeDemo_;
    game_->SoundOn = soundOn;
}

// ---- HINT ----

void MainWindow::onHint() {
    if (editorShown_ || demo_.running()) return;
    assist_->requestHint();
    updateHintItem();
}

void MainWindow::updateHintItem() {
    const bool enabled = !editorShown_ && !demo_.running() && assist_->hintAvailable();
    if (hintAction->isEnabled() != enabled) hintAction->setEnabled(enabled);
}

bool MainWindow::roomAssisted() const {
    return assist_->assisted();
}

void MainWindow::onSound() {
    game_->SoundOn = game_->SoundOn ? 0 : 1;
    soundAction->setChecked(game_->SoundOn != 0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (game_->PlayMode == ModeTestPlay) {
        event->ignore();
        returnToEditor();
        return;
    }
    event->accept();
    endProgram();
}

// Ends the message loop at once. (QApplication::quit would first ask every
// window to close, and the editor answers a close request with "Quit?".)
void MainWindow::endProgram() {
    stopRecording();
    QCoreApplication::exit(0);
}

// ---- recording ----

void MainWindow::startRecording(std::unique_ptr<Recorder> recorder) {
    stopRecording();
    recorder_ = std::move(recorder);
}

void MainWindow::stopRecording() {
    if (recorder_) recorder_->stop();
    recorder_.reset();
}

bool MainWindow::isRecording() const {
    return recorder_ && recorder_->isOpen();
}

void MainWindow::tick() {
    readGamepads();
    if (!demo_.running() && assist_->rewindInsteadOfTick()) {
        // A recording cannot follow play backwards, nor can a record.
        stopRecording();
        clearRecorder_.roomRewound();
        updateSolutionItem();
        updateHintItem();
        return;
    }
    if (recorder_) recorder_->tick();
    const bool watched = demo_.running(); // a demo is no play: nothing of it is kept
    const bool feeding = watched && demo_.feed(*game_);
    if (!watched) {
        assist_->beforeTick();
        clearRecorder_.beforeTick();
    }
    inTick_ = true;
    game_->tick();
    inTick_ = false;
    if (!watched) {
        assist_->afterTick();
        keepForRecords(clearRecorder_.afterTick(*game_, roomAssisted()));
    }
    if (pauseAfterTick_) {
        pauseAfterTick_ = false;
        if (game_->GameState == StatePlay && game_->PlayMode == ModeBuiltIn) {
            game_->setTimerEnabled(false);
            arrowPlaysOn_ = true;
        }
    }
    if (demo_.running() && !demoClearTimer_.isActive() &&
        (!feeding || game_->GameState != StatePlay)) {
        // The solution has cleared the room: its clear screen stays a moment.
        demo_.release(*game_);
        demoClearTimer_.start();
    }
    updateSolutionItem();
    updateHintItem();
}

// The arrows held, for play to go on with after REWIND.
static void noteArrow(KeyStateRecord& arrows, int virtualKey, bool down) {
    const std::uint8_t held = down ? 1 : 0;
    if (virtualKey == VkUp) arrows.up = held;
    if (virtualKey == VkDown) arrows.down = held;
    if (virtualKey == VkLeft) arrows.left = held;
    if (virtualKey == VkRight) arrows.right = held;
}

// What the pads hold reaches the game as its own keys, a key-down when a
// control is taken up and a key-up when it is let go, like the keyboard's
// (without auto-repeat). While the window is hidden (the editor), a modal
// dialog is open or a demo plays, the pads hold nothing. BACK is PAUSE.
void MainWindow::readGamepads() {
    if (!pads_->available()) return;
    const Gamepads::Reading reading = pads_->read();
    const bool listening = isVisible() && !QApplication::activeModalWidget() && !demo_.running();
    const std::uint32_t held = listening ? reading.held : 0;
    for (int c = 0; c < ControlCount; ++c) {
        const std::uint32_t bit = 1u << c;
        if ((held & bit) == (padHeld_ & bit)) continue;
        if (c == int(Control::Rewind) && rewindControl((held & bit) != 0)) continue;
        if (held & bit)
            keyDown(controlInfo(c).gameKey);
        else
            keyUp(controlInfo(c).gameKey);
    }
    padHeld_ = held;
    if (listening && reading.backPressed && pauseAction->isEnabled()) pauseAction->trigger();
}

// REWIND taken up or let go, from its key or a pad. Taken up, it holds
// wherever the game can go back (while the game is paused, from when it
// plays on); let go, play goes on with the arrows held. Whether it took the
// press: where nothing can go back, its key is only a key to the game.
bool MainWindow::rewindControl(bool down) {
    if (!down) {
        if (!assist_->rewindHeld()) return false;
        assist_->setRewindHeld(false, arrows_);
        return true;
    }
    if (assist_->rewindHeld()) return true;
    if (!assist_->rewindAvailable()) return false;
    assist_->setRewindHeld(true, arrows_);
    return true;
}

void MainWindow::keyDown(int virtualKey) {
    noteArrow(arrows_, virtualKey, true);
    if (assist_->rewindHeld()) return; // the game hears nothing while it runs backwards
    // After a demo the room waits, paused, for the first arrow key: from the
    // keyboard (a key bound to a direction sends its arrow) or a pad.
    const bool arrow =
        virtualKey == VkLeft || virtualKey == VkRight || virtualKey == VkUp || virtualKey == VkDown;
    if (arrow && arrowPlaysOn_ && pauseAction->isChecked() && !game_->timerEnabled()) onPause();
    if (recorder_) recorder_->keyEvent(virtualKey, true);
    if (!demo_.running()) clearRecorder_.keyEvent({true, virtualKey});
    game_->keyDown(virtualKey);
}

void MainWindow::keyUp(int virtualKey) {
    noteArrow(arrows_, virtualKey, false);
    if (assist_->rewindHeld()) return;
    if (recorder_) recorder_->keyEvent(virtualKey, false);
    if (!demo_.running()) clearRecorder_.keyEvent({false, virtualKey});
    game_->keyUp(virtualKey);
}

// ---- test play ----

void MainWindow::startTestPlay(const std::uint8_t* room, int index) {
    setWindowTitle(QStringLiteral("TEST PLAY"));
    editorShown_ = false;
    enableCommands();
    game_->setTimerEnabled(false);
    show();
    raise();
    activateWindow();
    game_->startTestPlay(room, index);
}

void MainWindow::startSolutionDemo(const std::uint8_t* room, int index, const std::string& script) {
    Script parsed;
    ScriptError error;
    if (!parseScript(script, parsed, error)) return;
    endDemo(false);
    stopRecording();
    beforeDemo_ = game_->state();
    startTestPlay(room, index);
    // The search played the room from a new game's random numbers.
    game_->setTimerEnabled(false);
    game_->resetRandomNumbers();
    game_->startRoom();
    assist_->stop();
    demo_.start(std::move(parsed));
    demoInTestPlay_ = true;
    arrowPlaysOn_ = pauseAfterTick_ = false;
    showSolutionAction->setChecked(true);
    updateSolutionItem();
}

void MainWindow::returnToEditor() {
    game_->setTimerEnabled(false);
    hide();
    editorShown_ = true;
    enableCommands();
    emit testPlayEnded();
}

void MainWindow::editorClosed() {
    editorOpen_ = editorShown_ = false;
    show();
    raise();
    activateWindow();
    enableCommands();
    game_->showTitle();
    assist_->restarted();
    updateHintItem();
}

// ---- keys ----

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == playfieldView_ && event->type() == QEvent::Paint && !sounds_->started()) {
        playfieldView_->removeEventFilter(this);
        QTimer::singleShot(0, sounds_, &SoundPlayer::start);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Tab is a key like any other here: there is no focus to move.
bool MainWindow::focusNextPrevChild(bool) {
    return false;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const int key = gameKeyOf(event->key());
    if (demo_.running()) {
        // The demo plays the keys of the game itself; any other key stops it.
        const bool gameKey = key == VkLeft || key == VkRight || key == VkUp || key == VkDown ||
                             key == VkShift || key == VkSpace;
        if (!gameKey && !event->isAutoRepeat()) endDemo(true);
        return;
    }
    if (isRewindKey(event->key()) && rewindControl(true)) return;
    // Auto-repeated presses count: a held SHIFT drops bombs again.
    keyDown(key);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return; // X11 sends a release before each repeat
    if (demo_.running()) return;
    if (isRewindKey(event->key()) && rewindControl(false)) return;
    keyUp(gameKeyOf(event->key()));
}

// ---- what the engine asks of its window ----

void MainWindow::timerEnabledChanged(bool enabled) {
    if (!enabled)
        tickTimer_.stop();
    else if (!tickTimer_.isActive())
        tickTimer_.start();
}

// At once, since the engine may show the playfield more than once in a
// tick (the screen wipe); only what changed is repainted.
void MainWindow::showPlayfield() {
    playfieldView_->showChanges();
}
void MainWindow::showStatusBar() {
    statusBarView_->showChanges();
}
void MainWindow::playSound(int id) {
    sounds_->play(id);
}
void MainWindow::setCaption(const char* text) {
    setWindowTitle(QString::fromLatin1(text));
}
void MainWindow::roomStarted() {
    if (!demo_.running()) {
        clearRecorder_.roomStarted(*game_);
        // A room a command starts; one started by a tick REWIND follows itself.
        if (!inTick_) assist_->restarted();
    }
    roomStart_ = game_->state();
    playedSet_ = playedShippedSet(*game_);
    progress_.note(*game_, playedSet_);
    updateSolutionItem();
    updateHintItem();
}
