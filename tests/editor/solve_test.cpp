// SOLVE: the solver runs on the room shown behind a progress dialog that can
// cancel it, never changes the editor's rooms, says why a room cannot be
// cleared, and plays what it found in the test-play window before coming
// back to the editor.
#include "tests/app/windows.h"
#include "tests/support/rooms.h"

#include <QElapsedTimer>
#include <QProgressDialog>

namespace {

// Room 1 of a set from rows of room text, the other rooms empty.
RoomSet setWith(std::initializer_list<const char*> rows) {
    return roomSetWith({roomFrom(rows)});
}

// The apple two steps to her right, the way out a ladder at the far left.
const RoomSet Small = setWith({"@H.............@", "@H.............@", "@H.............@",
                               "@HP.a..........@", "@@@@@@@@@@@@@@@@"});
// Nothing certainly wrong, but she can never climb to the apple's ledge.
const RoomSet Ledge =
    setWith({"@.............H@", "@..............@", "@..............@", "@..............@",
             "@..............@", "@......a.......@", "@......@.......@", "@..............@",
             "@..............@", "@..............@", "@.P............@"});

void showSet(Windows& w, const RoomSet& set) {
    w.mainWindow.onEditMode();
    w.editor.setRoomSet(set);
}

} // namespace

class SolveTest : public QObject {
    Q_OBJECT
  private slots:
    void findsAWayAndPlaysItInTestPlay();
    void saysWhyARoomCannotBeCleared();
    void saysWhenTimeRunsOut();
    void cancelStopsTheSearchAtOnce();
};

void SolveTest::findsAWayAndPlaysItInTestPlay() {
    Windows w;
    showSet(w, Small);
    QCOMPARE(menuItem(w.editor, "TEST", "SOLVE")->shortcut(), QKeySequence(Qt::Key_F7));
    auto watch = answerBox(QMessageBox::Yes, QStringLiteral("can be cleared"));
    w.editor.onSolve();
    QVERIFY(watch->opened);
    QCOMPARE(watch->title, QStringLiteral("SOLVE"));
    QVERIFY2(watch->text.startsWith(QStringLiteral("Room 1 can be cleared in ")),
             qPrintable(watch->text));

    // The demo plays in the test-play window.
    QVERIFY(w.mainWindow.isVisible());
    QVERIFY(!w.editor.isVisible());
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("TEST PLAY"));
    QVERIFY(w.mainWindow.demoRunning());
    QCOMPARE(w.game().PlayMode, ModeTestPlay);
    w.mainWindow.soundAction->trigger(); // SOUND off while watching
    for (int t = 0; t < 2000 && w.game().GameState == StatePlay; ++t) w.tick();
    QCOMPARE(w.game().GameState, StateClearPause);
    QCOMPARE(w.game().Lives, StartingLives);

    // After its clear screen, back to the editor with its rooms as they were.
    QTRY_VERIFY_WITH_TIMEOUT(w.editor.isVisible(), MainWindow::DemoClearMs + 3000);
    QVERIFY(!w.mainWindow.isVisible());
    QVERIFY(!w.mainWindow.demoRunning());
    QCOMPARE(w.editor.roomSet(), Small);
    // SOUND stays as switched, as its check mark shows.
    QVERIFY(!w.mainWindow.soundAction->isChecked());
    QCOMPARE(w.game().SoundOn, 0);
}

void SolveTest::saysWhyARoomCannotBeCleared() {
    Windows w;
    showSet(w, setWith({"@H.............@", "@.P........@@@.@", "@..........@a@.@",
                        "@..........@@@.@"}));
    auto box = answerBox(QMessageBox::Ok);
    w.editor.onSolve();
    QVERIFY(box->opened);
    QCOMPARE(box->text, QStringLiteral("Room 1 cannot be cleared: the apple at row 3, column 13 "
                                       "can never be reached."));
    QVERIFY(w.editor.isVisible());
    QVERIFY(!w.mainWindow.demoRunning());
}

void SolveTest::saysWhenTimeRunsOut() {
    Windows w;
    showSet(w, Ledge);
    w.editor.setSolveTimeLimit(0.5);
    auto box = answerBox(QMessageBox::Ok);
    w.editor.onSolve();
    QVERIFY(box->opened);
    QCOMPARE(box->text, QStringLiteral("No way through room 1 was found in 0.5 seconds (at most "
                                       "0 of 1 apples taken)."));
    QCOMPARE(w.editor.roomSet(), Ledge);
}

void SolveTest::cancelStopsTheSearchAtOnce() {
    Windows w;
    showSet(w, Ledge);
    w.editor.setSolveTimeLimit(60);
    QString labelBefore, labelAfter;
    auto progress = whenModal<QProgressDialog>([&](QProgressDialog* dialog) {
        labelBefore = dialog->labelText();
        // The editor's own loop goes on: the dialog tells how the search goes.
        QTest::qWait(1500);
        labelAfter = dialog->labelText();
        dialog->cancel();
    });
    auto anyBox = answerBox(QMessageBox::Ok);
    QElapsedTimer clock;
    clock.start();
    w.editor.onSolve();
    QVERIFY(progress->opened);
    QCOMPARE(progress->title, QStringLiteral("SOLVE"));
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY2(labelAfter.contains(QStringLiteral("ticks played")), qPrintable(labelAfter));
    QVERIFY(labelAfter != labelBefore);
    QTest::qWait(100);
    QVERIFY(!anyBox->opened); // a cancelled search says nothing
    QCOMPARE(w.editor.roomSet(), Ledge);
    QVERIFY(w.editor.isVisible());
}

QTEST_MAIN(SolveTest)
#include "solve_test.moc"
