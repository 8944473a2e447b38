// START ROOM: the rooms of the built-in set a player reaches are remembered
// across runs (those of a loaded set or a test play are not), and the dialog
// starts a new game at any of them, as SPACE starts one at room 1.
#include "tests/app/windows.h"

#include "app/recorder.h"
#include "app/start_room_dialog.h"

#include <QListWidget>
#include <QPushButton>

namespace {

void pressSpace(Windows& w) {
    w.mainWindow.keyDown(VkSpace);
    w.tick();
    w.mainWindow.keyUp(VkSpace);
}

// What the START ROOM dialog showed. Its answer is given while the test
// holds on to this: a row chosen with the keys and Enter, or CANCEL.
struct DialogSeen {
    bool opened = false;
    QStringList rooms;
    int chosenAtFirst = -1;
    std::shared_ptr<ModalSeen> poll;
};

std::shared_ptr<DialogSeen> answerStartRoom(int upPresses, bool start = true) {
    auto seen = std::make_shared<DialogSeen>();
    std::weak_ptr<DialogSeen> record = seen;
    seen->poll = whenModal<QDialog>(
        [record, upPresses, start](QDialog* dialog, ModalSeen&) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("roomList"));
            if (const auto seen = record.lock()) {
                seen->opened = true;
                for (int i = 0; i < list->count(); ++i) seen->rooms << list->item(i)->text();
                seen->chosenAtFirst = list->currentRow();
            }
            if (!start) {
                static_cast<StartRoomDialog*>(dialog)->cancelButton->click();
                return;
            }
            for (int i = 0; i < upPresses; ++i) QTest::keyClick(list, Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
            if (dialog->isVisible()) dialog->reject(); // Enter did not take
        },
        [](QDialog* dialog) { return dialog->windowTitle() == QStringLiteral("START ROOM"); });
    return seen;
}

QStringList roomNames(int highest) {
    QStringList names;
    for (int n = 1; n <= highest; ++n) names << QStringLiteral("ROOM %1").arg(n, 2);
    return names;
}

} // namespace

class StartRoomTest : public QObject {
    Q_OBJECT
  private slots:
    void reachedRoomsAreRemembered();
    void otherRoomsDoNotCount();
    void startsANewGame();
    void cancelChangesNothing();
    void unreadableProgress_data();
    void unreadableProgress();
};

void StartRoomTest::reachedRoomsAreRemembered() {
    auto settings = std::make_shared<SettingsDir>();
    {
        Windows w(true, 0, settings);
        pressSpace(w);
        QCOMPARE(w.game().RoomIndex, 0);
        QCOMPARE(settings->value("progress/highestRoom"), QString()); // room 1 goes without saying
        clearTheRoom(w);
        QCOMPARE(w.game().RoomIndex, 1);
        QCOMPARE(settings->value("progress/highestRoom"), QStringLiteral("2"));
        clearTheRoom(w);
        QCOMPARE(settings->value("progress/highestRoom"), QStringLiteral("3"));
        // SPACE on the title still starts room 1, and forgets nothing.
        w.game().showTitle();
        pressSpace(w);
        QCOMPARE(w.game().RoomIndex, 0);
        clearTheRoom(w);
        QCOMPARE(w.mainWindow.roomProgress().highestRoom(), 3);
        QCOMPARE(settings->value("progress/highestRoom"), QStringLiteral("3"));
    }
    // The next run offers rooms 1 to 3.
    Windows w(true, 0, settings);
    const auto seen = answerStartRoom(0, false);
    w.mainWindow.startRoomAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(seen->rooms, roomNames(3));
    QCOMPARE(seen->chosenAtFirst, 2);
}

// The rooms of a PLAY EDIT set and of a test play are not the game's rooms;
// nor is the room count left behind after the tenth room of a loaded set.
void StartRoomTest::otherRoomsDoNotCount() {
    Windows w;
    RoomSet set = BuiltInRoomSet;
    w.game().startLoadedSet(set);
    clearTheRoom(w);
    QCOMPARE(w.game().RoomIndex, 1);
    w.game().startLoadedSet(set, 9);
    clearTheRoom(w);
    QCOMPARE(w.game().GameState, StateTitle);
    w.tick(3);

    w.mainWindow.onEditMode();
    w.editor.setRoomSet(set);
    w.editor.onRoom(6);
    w.editor.onTestPlay();
    clearTheRoom(w);
    QCOMPARE(w.game().RoomIndex, 6);
    QCOMPARE(w.mainWindow.roomProgress().highestRoom(), 1);
    QCOMPARE(w.settings->value("progress/highestRoom"), QString());
}

// START ROOM in the middle of a PLAY EDIT game, while recording: a new game
// of the built-in set at the room chosen, with score 0 and five lives, and
// the recording ends as it does when RESET starts something new.
void StartRoomTest::startsANewGame() {
    auto settings = std::make_shared<SettingsDir>();
    settings->setValue("progress/highestRoom", "4");
    Windows w(true, 0, settings);
    QTemporaryDir dir;
    auto recorder = std::make_unique<Recorder>();
    QString error;
    QVERIFY(recorder->open(dir.filePath(QStringLiteral("game.txt")), error));
    w.mainWindow.startRecording(std::move(recorder));
    w.game().startLoadedSet(BuiltInRoomSet, 5);
    w.mainWindow.setWindowTitle(QStringLiteral("ZOMMEL & VRIX - castle.zom"));
    w.game().Score = 77;
    w.game().Lives = 2;
    w.tick(4);

    const auto seen = answerStartRoom(1); // from room 4, one up: room 3
    w.mainWindow.startRoomAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(seen->rooms, roomNames(4));
    QCOMPARE(seen->chosenAtFirst, 3);

    Game& g = w.game();
    QCOMPARE(g.GameState, StatePlay);
    QCOMPARE(g.PlayMode, ModeBuiltIn);
    QCOMPARE(g.RoomIndex, 2);
    QCOMPARE(g.Score, 0);
    QCOMPARE(g.Lives, 5);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX"));
    QVERIFY(w.mainWindow.tickTimer().isActive());
    QVERIFY(!w.mainWindow.isRecording());

    // The very room SPACE would start there: the same frame after a tick.
    Game same(nullptr);
    same.start(w.game().spriteSheet);
    same.startGame(2);
    same.tick();
    w.tick();
    QVERIFY(std::equal(same.playfield.data(), same.playfield.data() + 512 * 384,
                       w.game().playfield.data()));
    QCOMPARE(std::string(same.StatusText), std::string(w.game().StatusText));
}

void StartRoomTest::cancelChangesNothing() {
    auto settings = std::make_shared<SettingsDir>();
    settings->setValue("progress/highestRoom", "10");
    Windows w(true, 0, settings);
    pressSpace(w);
    w.tick(6);
    const EngineState before = w.game().state();
    const auto seen = answerStartRoom(0, false);
    w.mainWindow.startRoomAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(seen->rooms, roomNames(10));
    QCOMPARE(w.game().RoomIndex, before.RoomIndex);
    QCOMPARE(w.game().Player.x, before.Player.x);
    QCOMPARE(w.game().GameState, StatePlay);
}

void StartRoomTest::unreadableProgress_data() {
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<int>("rooms");
    QTest::newRow("10") << "10" << 10;
    QTest::newRow(" 7 ") << " 7 " << 7;
    QTest::newRow("11") << "11" << 1;
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("-3") << "-3" << 1;
    QTest::newRow("seven") << "seven" << 1;
    QTest::newRow("empty") << "" << 1;
}

// A value edited by hand that is no room number offers room 1 only, and the
// game still remembers the rooms it reaches.
void StartRoomTest::unreadableProgress() {
    QFETCH(QString, remembered);
    QFETCH(int, rooms);
    auto settings = std::make_shared<SettingsDir>();
    settings->setValue("progress/highestRoom", remembered);
    Windows w(true, 0, settings);
    const auto seen = answerStartRoom(0);
    w.mainWindow.startRoomAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(seen->rooms, roomNames(rooms));
    QCOMPARE(w.game().RoomIndex, rooms - 1);
    if (rooms < RoomsPerSet) {
        clearTheRoom(w);
        QCOMPARE(settings->value("progress/highestRoom"), QString::number(rooms + 1));
    }
}

QTEST_MAIN(StartRoomTest)
#include "start_room_test.moc"
