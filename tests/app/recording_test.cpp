// Recording: the keys the window passes to the game and the ticks it runs,
// written as an input script that the headless runner replays to the very
// same frames; where the recording stops and what it keeps while paused.
#include "tests/app/windows.h"

#include "app/recorder.h"
#include "session/replay.h"
#include "session/trace.h"

#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstring>

namespace {

// What the game showed and held after one tick.
struct TickSeen {
    std::uint64_t frame = 0;
    KeyStateRecord keys{};
    std::int8_t state = 0;

    bool operator==(const TickSeen& o) const {
        return frame == o.frame && std::memcmp(&keys, &o.keys, sizeof keys) == 0 &&
               state == o.state;
    }
};

TickSeen seen(const Game& game) {
    return {frameHash(game), game.KeyState, game.GameState};
}

// A game played in the windows with a recording running.
struct Recording {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("game.txt"));
    Windows w;
    std::vector<TickSeen> ticks;

    Recording() {
        auto recorder = std::make_unique<Recorder>();
        QString error;
        if (recorder->open(path, error)) w.mainWindow.startRecording(std::move(recorder));
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            w.mainWindow.tick();
            ticks.push_back(seen(w.game()));
        }
    }
    void press(Qt::Key key, bool autoRepeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&w.mainWindow, &event);
    }
    void release(Qt::Key key, bool autoRepeat = false) {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&w.mainWindow, &event);
    }
    // What is on disk now.
    QStringList lines() const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("(cannot read)")};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    }
};

// Replays the recorded script headless, from the title as zommel-replay does
// without --room and --rooms, and gives what each tick showed.
std::vector<TickSeen> replayed(const QString& path, QString& error) {
    Script script;
    std::string why;
    std::istringstream none;
    if (!readScript(path.toStdString(), none, script, why)) {
        error = QString::fromStdString(why);
        return {};
    }
    Replay replay;
    if (!replay.start(ReplayOptions{}, why)) {
        error = QString::fromStdString(why);
        return {};
    }
    std::vector<TickSeen> ticks;
    for (std::int64_t t = 1; t <= script.ticks; ++t) {
        if (!replay.tick(script, t)) error = QStringLiteral("tick %1 did not run").arg(t);
        ticks.push_back(seen(replay.game()));
    }
    return ticks;
}

// The first tick where the replay differs, or -1.
int firstDifference(const std::vector<TickSeen>& played, const std::vector<TickSeen>& replay) {
    for (std::size_t t = 0; t < played.size() && t < replay.size(); ++t)
        if (!(played[t] == replay[t])) return static_cast<int>(t + 1);
    return played.size() == replay.size() ? -1 : static_cast<int>(replay.size() + 1);
}

} // namespace

class RecordingTest : public QObject {
    Q_OBJECT
  private slots:
    void replaysToTheSameFrames();
    void keysWhilePausedComeBeforeTheNextTick();
    void stopsWhenACommandChangesTheGame_data();
    void stopsWhenACommandChangesTheGame();
    void fileThatCannotBeCreated();
};

void RecordingTest::replaysToTheSameFrames() {
    Recording r;
    QVERIFY(r.w.mainWindow.isRecording());
    r.tick(2);
    r.press(Qt::Key_Space); // held over a tick: the game starts
    r.tick();
    QCOMPARE(r.w.game().GameState, StatePlay);
    r.release(Qt::Key_Space);
    r.tick(3);
    r.press(Qt::Key_Right);
    r.tick(4);
    r.press(Qt::Key_Left); // pressed and let go between two ticks
    r.release(Qt::Key_Left);
    r.tick();
    r.press(Qt::Key_Shift);
    r.tick();
    r.release(Qt::Key_Shift, true); // X11's auto-repeat: the release is ignored,
    r.press(Qt::Key_Shift, true);   // the press is another key-down
    r.tick();
    r.release(Qt::Key_Shift);
    r.release(Qt::Key_Right);
    r.tick(2);
    r.press(Qt::Key_Up); // two keys in one tick
    r.press(Qt::Key_Right);
    r.tick(3);
    r.release(Qt::Key_Up);
    r.release(Qt::Key_Right);
    r.press(Qt::Key_A); // any other key
    r.tick();
    r.release(Qt::Key_A);
    r.press(Qt::Key_Return);
    r.release(Qt::Key_Return);
    r.tick(40);
    QCOMPARE(r.w.game().GameState, StatePlay);
    QVERIFY(r.ticks.back().frame != r.ticks[2].frame);

    // Every line but the last is on disk while the game goes on.
    const QStringList before = r.lines();
    QCOMPARE(before.first(), QStringLiteral("# zommel recording"));
    QVERIFY2(before.contains(QStringLiteral("+L -L")), qPrintable(before.join('|')));
    QVERIFY2(before.contains(QStringLiteral("Rs")), qPrintable(before.join('|')));
    QVERIFY2(before.contains(QStringLiteral("UR*3")), qPrintable(before.join('|')));
    QVERIFY2(before.contains(QStringLiteral("-K +K -K")), qPrintable(before.join('|')));
    QVERIFY(!before.contains(QStringLiteral("-*39"))); // held back until the end
    r.w.mainWindow.onReset();
    QVERIFY(!r.w.mainWindow.isRecording());
    const QStringList lines = r.lines();
    QCOMPARE(lines.mid(0, before.size() - 1), before.mid(0, before.size() - 1));
    QCOMPARE(lines.mid(lines.size() - 2), QStringList({"-*39", ""}));

    QString error;
    const std::vector<TickSeen> replay = replayed(r.path, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(replay.size(), r.ticks.size());
    QCOMPARE(firstDifference(r.ticks, replay), -1);
}

void RecordingTest::keysWhilePausedComeBeforeTheNextTick() {
    Recording r;
    r.press(Qt::Key_Space);
    r.tick(2);
    r.w.mainWindow.onPause();
    QVERIFY(!r.w.mainWindow.tickTimer().isActive());
    r.release(Qt::Key_Space);
    r.press(Qt::Key_Right);
    r.release(Qt::Key_Right);
    r.press(Qt::Key_Left);
    // WAIT and SOUND change nothing the game does with the keys.
    r.w.mainWindow.onWait();
    r.w.waitDialog.hide();
    r.w.mainWindow.onSound();
    r.w.mainWindow.onPause();
    QVERIFY(r.w.mainWindow.isRecording());
    r.tick(5);
    r.w.mainWindow.stopRecording();

    QCOMPARE(r.lines(), QStringList({"# zommel recording", "P*2", "-P +R -R +L", "L*4", ""}));
    QString error;
    const std::vector<TickSeen> replay = replayed(r.path, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(firstDifference(r.ticks, replay), -1);
}

void RecordingTest::stopsWhenACommandChangesTheGame_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"RESET", "EDIT MODE", "PLAY EDIT", "QUIT", "close box"})
        QTest::addRow("%s", command) << command;
}

void RecordingTest::stopsWhenACommandChangesTheGame() {
    QFETCH(QString, command);
    Recording r;
    r.press(Qt::Key_Space);
    r.tick(3);
    if (command == "RESET") {
        r.w.mainWindow.onReset();
    } else if (command == "EDIT MODE") {
        r.w.mainWindow.onEditMode();
    } else if (command == "PLAY EDIT") {
        // A file that cannot be read changes nothing, and the recording goes on.
        const QString bad = r.dir.filePath(QStringLiteral("bad.zom"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("\x0b", 1) == 1);
        file.close();
        auto refused = answerBox(QMessageBox::Ok);
        auto dialog = chooseFile(bad);
        r.w.mainWindow.onPlayEdit();
        QVERIFY(refused->opened);
        QVERIFY(r.w.mainWindow.isRecording());
        r.tick();

        RoomSet set = emptyRoomSet();
        set[10 * 16 + 1] = CodeHeroine;
        const QString good = r.dir.filePath(QStringLiteral("good.zom"));
        std::string error;
        QVERIFY(writeRoomSet(good.toStdString(), set, error));
        dialog = chooseFile(good);
        auto anyway = answerRoomsWarning(QStringLiteral("playEdit"), true); // no apple
        r.w.mainWindow.onPlayEdit();
        QVERIFY(dialog->opened);
        QCOMPARE(r.w.game().PlayMode, ModeLoadedSet);
    } else {
        QVERIFY(endsTheProgram([&] {
            if (command == "QUIT")
                r.w.mainWindow.onQuit();
            else
                r.w.mainWindow.close();
        }));
    }
    QVERIFY(!r.w.mainWindow.isRecording());
    const QStringList lines = r.lines();
    const QString played = command == "PLAY EDIT" ? "P*4" : "P*3";
    QCOMPARE(lines, QStringList({"# zommel recording", played, ""}));

    // Nothing more is written.
    r.w.mainWindow.show();
    r.press(Qt::Key_Left);
    r.w.tick(3);
    r.w.mainWindow.stopRecording();
    QCOMPARE(r.lines(), lines);
}

void RecordingTest::fileThatCannotBeCreated() {
    QTemporaryDir dir;
    Recorder recorder;
    QString error;
    const QString path = dir.filePath(QStringLiteral("none/game.txt"));
    QVERIFY(!recorder.open(path, error));
    QVERIFY(!recorder.isOpen());
    QVERIFY2(error.startsWith(QStringLiteral("cannot create the recording ") + path + ": "),
             qPrintable(error));
    recorder.tick(); // harmless
}

QTEST_MAIN(RecordingTest)
#include "recording_test.moc"
