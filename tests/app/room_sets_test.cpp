// ROOM SETS: the shipped sets with their stars and the rooms reached in each
// (kept across runs), a new game of a set from a reached room, and SHOW
// SOLUTION in every room of every shipped set.
#include "tests/app/windows.h"

#include "app/room_sets_dialog.h"
#include "session/replay.h"
#include "session/room_sets.h"
#include "session/trace.h"
#include "solver/solutions.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// What the dialog showed, and the answer given: the set and room chosen with
// the keys and Enter, or CANCEL when `set` is negative.
struct DialogSeen {
    bool opened = false;
    QStringList sets;
    QStringList rooms;        // of the set chosen
    QList<bool> roomsEnabled; // the same
    int setAtFirst = -1, roomAtFirst = -1;
    std::shared_ptr<ModalSeen> poll;
};

std::shared_ptr<DialogSeen> answerRoomSets(int set, int room) {
    auto seen = std::make_shared<DialogSeen>();
    std::weak_ptr<DialogSeen> record = seen;
    seen->poll = whenModal<QDialog>(
        [record, set, room](QDialog* modal, ModalSeen&) {
            auto* dialog = static_cast<RoomSetsDialog*>(modal);
            const auto seen = record.lock();
            if (seen) {
                seen->opened = true;
                seen->setAtFirst = dialog->setList->currentRow();
                seen->roomAtFirst = dialog->roomList->currentRow();
                for (int i = 0; i < dialog->setList->count(); ++i)
                    seen->sets << dialog->setList->item(i)->text();
            }
            if (set < 0) {
                dialog->cancelButton->click();
                return;
            }
            dialog->setList->setFocus();
            QTest::keyClick(dialog->setList, Qt::Key_Home);
            for (int i = 0; i < set; ++i) QTest::keyClick(dialog->setList, Qt::Key_Down);
            QTest::keyClick(dialog->setList, Qt::Key_Return); // on to the rooms
            if (seen)
                for (int i = 0; i < dialog->roomList->count(); ++i) {
                    seen->rooms << dialog->roomList->item(i)->text();
                    seen->roomsEnabled
                        << bool(dialog->roomList->item(i)->flags() & Qt::ItemIsEnabled);
                }
            dialog->roomList->setCurrentRow(room - 1);
            QTest::keyClick(dialog->roomList, Qt::Key_Return);
            if (dialog->isVisible()) dialog->reject(); // Enter did not take
        },
        [](QDialog* dialog) { return dialog->windowTitle() == QStringLiteral("ROOM SETS"); });
    return seen;
}

} // namespace

class RoomSetsTest : public QObject {
    Q_OBJECT
  private slots:
    void listsEverySetWithItsStars();
    void startsANewGameOfTheSet();
    void progressIsKeptPerSet();
    void notARoomNotReached();
    void cancelChangesNothing();
    void solutionInEveryShippedRoom();
    void playEditOfAShippedFileCounts();
};

void RoomSetsTest::listsEverySetWithItsStars() {
    Windows w;
    QCOMPARE(w.mainWindow.roomSetsAction->shortcut(), QKeySequence(Qt::Key_F9));
    const auto seen = answerRoomSets(1, 1);
    w.mainWindow.roomSetsAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(seen->sets.size(), 5);
    const char* names[] = {"ORIGINAL", "TRAINING", "EASY", "MEDIUM", "HARD"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(seen->sets[i].section(QLatin1Char(' '), 0, 0), QString::fromLatin1(names[i]));
        QCOMPARE(seen->sets[i].section(QLatin1Char('\n'), 1),
                 QStringLiteral("1 OF 10 ROOMS REACHED"));
    }
    QCOMPARE(seen->setAtFirst, 0); // the set in play, or the game's own
    // Each set with the range of its rooms' stars.
    QVERIFY(seen->sets[1].startsWith(QStringLiteral("TRAINING  ") + RoomSetsDialog::starsText(1) +
                                     QStringLiteral(" TO ")));
    const ShippedSet& training = shippedSets()[1];
    QCOMPARE(seen->rooms.size(), RoomsPerSet);
    QCOMPARE(seen->rooms[0], QStringLiteral("ROOM  1  ") +
                                 RoomSetsDialog::starsText(training.stars[0]) +
                                 QStringLiteral("  FIRST STEPS"));
    QCOMPARE(RoomSetsDialog::starsText(2), QStringLiteral("\u2605\u2605\u2606\u2606\u2606"));
    QCOMPARE(seen->roomsEnabled.count(true), 1);
}

// In the middle of another game: a new game of TRAINING from room 1, with
// score 0 and five lives, exactly as PLAY EDIT plays training.zom.
void RoomSetsTest::startsANewGameOfTheSet() {
    Windows w;
    w.game().startGame(4);
    w.game().Score = 500;
    w.game().Lives = 2;
    w.tick(9);
    const auto seen = answerRoomSets(1, 1);
    w.mainWindow.roomSetsAction->trigger();
    QVERIFY(seen->opened);
    Game& g = w.game();
    QCOMPARE(g.GameState, StatePlay);
    QCOMPARE(g.PlayMode, ModeLoadedSet);
    QCOMPARE(g.RoomIndex, 0);
    QCOMPARE(g.Score, 0);
    QCOMPARE(g.Lives, StartingLives);
    QCOMPARE(w.mainWindow.playedSetId(), std::string("training"));
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX - TRAINING"));
    QVERIFY(w.mainWindow.tickTimer().isActive());

    ReplayOptions options;
    options.roomsFile = std::string(ZOMMEL_ROOMS_DIR) + "/training.zom";
    options.room = 1;
    Replay replay;
    std::string error;
    QVERIFY(replay.start(options, error));
    replay.tick(std::vector<KeyEvent>{});
    w.tick();
    QCOMPARE(frameHash(w.game()), frameHash(replay.game()));
}

// Each set keeps its own rooms reached, across runs; the built-in rooms'
// START ROOM list is not touched by the others.
void RoomSetsTest::progressIsKeptPerSet() {
    auto settings = std::make_shared<SettingsDir>();
    {
        Windows w(true, 0, settings);
        const auto seen = answerRoomSets(2, 1); // EASY
        w.mainWindow.roomSetsAction->trigger();
        QVERIFY(seen->opened);
        clearTheRoom(w);
        clearTheRoom(w);
        QCOMPARE(w.game().RoomIndex, 2);
        QCOMPARE(settings->value("progress/easy/highestRoom"), QStringLiteral("3"));
        QCOMPARE(settings->value("progress/highestRoom"), QString());
    }
    Windows w(true, 0, settings);
    const auto seen = answerRoomSets(2, 2);
    w.mainWindow.roomSetsAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(seen->sets[2].section(QLatin1Char('\n'), 1), QStringLiteral("3 OF 10 ROOMS REACHED"));
    QCOMPARE(seen->sets[1].section(QLatin1Char('\n'), 1), QStringLiteral("1 OF 10 ROOMS REACHED"));
    QCOMPARE(seen->setAtFirst, 2); // the set played last
    QCOMPARE(seen->roomsEnabled.count(true), 3);
    QCOMPARE(w.game().RoomIndex, 1);
    QCOMPARE(w.mainWindow.playedSetId(), std::string("easy"));
    QCOMPARE(w.mainWindow.roomProgress().highestRoom("original"), 1);
}

void RoomSetsTest::notARoomNotReached() {
    auto settings = std::make_shared<SettingsDir>();
    settings->setValue("progress/hard/highestRoom", "2");
    Windows w(true, 0, settings);
    const auto seen = answerRoomSets(4, 7);
    w.mainWindow.roomSetsAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(seen->roomsEnabled.count(true), 2);
    // Room 7 is greyed: choosing it plays the highest room reached instead.
    QCOMPARE(w.game().GameState, StatePlay);
    QCOMPARE(w.mainWindow.playedSetId(), std::string("hard"));
    QCOMPARE(w.game().RoomIndex, 1);
}

void RoomSetsTest::cancelChangesNothing() {
    Windows w;
    w.game().startGame(2);
    w.tick(5);
    const EngineState before = w.game().state();
    const auto seen = answerRoomSets(-1, 0);
    w.mainWindow.roomSetsAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(w.game().RoomIndex, before.RoomIndex);
    QCOMPARE(w.game().PlayMode, ModeBuiltIn);
    QCOMPARE(w.game().Player.x, before.Player.x);
}

// SHOW SOLUTION plays the committed solution of every room of every shipped
// set, frame for frame as zommel-replay plays it from the room's start.
void RoomSetsTest::solutionInEveryShippedRoom() {
    Windows w;
    for (const ShippedSet& set : shippedSets()) {
        for (int room = 0; room < RoomsPerSet; ++room) {
            const QByteArray where =
                QByteArray::fromStdString(set.id) + " room " + QByteArray::number(room + 1);
            if (set.id == OriginalSetId)
                w.game().startGame(room);
            else
                w.game().startLoadedSet(set.rooms, room);
            w.tick(3);
            QVERIFY2(w.mainWindow.showSolutionAction->isEnabled(), where);
            w.mainWindow.showSolutionAction->trigger();
            QVERIFY2(w.mainWindow.demoRunning(), where);

            Script script;
            QVERIFY(shippedSolution(set.id, room, script));
            ReplayOptions options;
            options.room = room + 1;
            if (set.id != OriginalSetId)
                options.roomsFile = std::string(ZOMMEL_ROOMS_DIR) + "/" + set.id + ".zom";
            Replay replay(Drawing::Off);
            std::string error;
            QVERIFY(replay.start(options, error));
            const int lives = w.game().Lives;
            for (std::int64_t t = 1; t <= script.ticks; ++t) {
                replay.tick(script, t);
                w.tick();
                QVERIFY2(w.game().DyingCounter == 0, where);
            }
            QVERIFY2(w.game().GameState == StateClearPause, where);
            QCOMPARE(w.game().Lives, lives);
            QCOMPARE(w.game().Score, replay.game().Score);
            w.mainWindow.showSolutionAction->trigger(); // the room again as it began
            QVERIFY(!w.mainWindow.demoRunning());
        }
    }
}

// The set's own file opened with PLAY EDIT is the same set: its rooms count
// and its solutions play. An edited copy is rooms of the player's own.
void RoomSetsTest::playEditOfAShippedFileCounts() {
    auto settings = std::make_shared<SettingsDir>();
    Windows w(true, 0, settings);
    RoomSet rooms = findShippedSet("medium")->rooms;
    w.game().startLoadedSet(rooms);
    w.tick();
    QCOMPARE(w.mainWindow.playedSetId(), std::string("medium"));
    QVERIFY(w.mainWindow.showSolutionAction->isEnabled());
    clearTheRoom(w);
    QCOMPARE(settings->value("progress/medium/highestRoom"), QStringLiteral("2"));

    rooms[5 * RoomBytes + 20] = CodeBrick;
    w.game().startLoadedSet(rooms);
    w.tick();
    QCOMPARE(w.mainWindow.playedSetId(), std::string());
    QVERIFY(!w.mainWindow.showSolutionAction->isEnabled());
}

QTEST_MAIN(RoomSetsTest)
#include "room_sets_test.moc"
