// The editor's undo history, strokes without gaps, rooms copied and pasted
// as text, rooms shifted with Ctrl and the arrow keys, and the built-in
// rooms as a template.
#include "tests/editor/editor_helpers.h"

#include <QClipboard>
#include <QTemporaryDir>

namespace {

// The cells of room `n` that hold `code`, as "column,row" words.
QStringList cellsHolding(const RoomSet& set, int n, int code) {
    // Rows are walked outside columns, so the words come in reading order: every cell of row 1
    // before row 2, left to right. The expected lists in the stroke table are written in that same
    // order, because QCOMPARE on two lists also compares their order.
    QStringList cells;
    for (int r = 0; r < RoomRows; ++r)
        for (int c = 0; c < RoomColumns; ++c)
            if (set[cellIndex(n, r, c)] == code) cells << QStringLiteral("%1,%2").arg(c).arg(r);
    return cells;
}

// The modifier defaults to Ctrl, so key(editor, Qt::Key_Z) sends Ctrl+Z. The room keys pass
// Qt::AltModifier, and the redo key passes Ctrl+Shift explicitly.
void key(EditorWindow& editor, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&editor, k, modifiers);
}

// What a refused paste said: its informative text.
std::shared_ptr<ModalSeen> answerPasteRefusal() {
    // The title and main text are joined with the informative text by a newline, so a test can
    // look for the reason with one contains() wherever the box puts it. Clicking Ok closes the box
    // so the refused paste can return.
    return whenModal<QMessageBox>([](QMessageBox* box, ModalSeen& seen) {
        seen.text = box->text() + "\n" + box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table rows for the
// slot of the same name, which then runs once per row.
class HistoryTest : public QObject {
    Q_OBJECT
  private slots:
    void aStrokeIsOneStepWithoutGaps_data();
    void aStrokeIsOneStepWithoutGaps();
    void undoAndRedoByKey();
    void undoShowsTheRoomOfTheStep();
    void wholeSetStepsBringBackTheirFile();
    void copyAndPasteAsText();
    void pastingTextThatIsNoRoom_data();
    void pastingTextThatIsNoRoom();
    void shiftWithCtrlAndTheArrows();
};

// Positions are in pixels on the room view. With 16 columns across the 512-pixel view, each cell
// is 32 pixels wide, so pixel x lies in column x / 32. The cells column lists only the cells whose
// code the stroke changes.
void HistoryTest::aStrokeIsOneStepWithoutGaps_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QStringList>("cells"); // that change
    QTest::addColumn<QString>("undo");

    // The button is kept as an int in the table and cast back to Qt::MouseButton when the test
    // drags.
    const int left = Qt::LeftButton, right = Qt::RightButton;
    // (40,40) lies in column 1, row 1 and (300,40) in column 9. The single move must still fill
    // every column from 1 to 9, not only its two ends.
    QTest::newRow("across the room in one move")
        << left << QPoint(40, 40) << QPoint(300, 40)
        << QStringList{"1,1", "2,1", "3,1", "4,1", "5,1", "6,1", "7,1", "8,1", "9,1"}
        << "&UNDO PAINT";
    // From cell 1,1 to cell 5,5 (170 / 32 = 5), the line takes exactly one cell per row, with no
    // gap and no doubled cell.
    QTest::newRow("diagonally") << left << QPoint(40, 40) << QPoint(170, 170)
                                << QStringList{"1,1", "2,2", "3,3", "4,4", "5,5"} << "&UNDO PAINT";
    // Out over the stone wall: the line goes on, the wall stays.
    QTest::newRow("out of the room") << left << QPoint(400, 300) << QPoint(700, 300)
                                     << QStringList{"12,9", "13,9", "14,9"} << "&UNDO PAINT";
    // The right button erases down column 1 from row 3 (100 / 32) to row 9 (300 / 32). The test
    // fills that area with bricks first, so each erased cell is a visible change.
    QTest::newRow("erasing") << right << QPoint(40, 100) << QPoint(40, 300)
                             << QStringList{"1,3", "1,4", "1,5", "1,6", "1,7", "1,8", "1,9"}
                             << "&UNDO ERASE";
}

void HistoryTest::aStrokeIsOneStepWithoutGaps() {
    QFETCH(int, button);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, cells);
    QFETCH(QString, undo);
    Windows w;
    w.mainWindow.onEditMode();
    RoomSet start = emptyRoomSet();
    // Bricks go in rows 0 to 10 and columns 1 to 14 of room 0. That covers the erase stroke's
    // cells and leaves columns 0 and 15 alone.
    if (button == Qt::RightButton) // bricks to erase
        for (int r = 0; r < 11; ++r)
            for (int c = 1; c < 15; ++c) start[cellIndex(0, r, c)] = CodeBrick;
    w.editor.setRoomSet(start);
    // pick takes a palette x position. The tile with code n starts at n * 32, so CodeLadder * 32
    // selects the ladder.
    pick(w.editor, CodeLadder * 32);

    drag(w.editor, Qt::MouseButton(button), from, to);
    const int code = button == Qt::LeftButton ? CodeLadder : CodeEmpty;
    QStringList changed;
    // A cell counts only if it holds the stroke's code now and did not before. Border stone and
    // unerased bricks are therefore left out of the comparison.
    for (const QString& cell : cellsHolding(w.editor.roomSet(), 0, code))
        if (!cellsHolding(start, 0, code).contains(cell)) changed << cell;
    QCOMPARE(changed, cells);
    QVERIFY(showsTheRoom(w.editor));

    // However many cells the drag touched, it adds a single history step.
    QCOMPARE(w.editor.history().count(), 1);
    QCOMPARE(undoItem(w.editor)->text(), undo);
    QVERIFY(undoItem(w.editor)->isEnabled());
    QVERIFY(!redoItem(w.editor)->isEnabled());
    undoItem(w.editor)->trigger();
    QCOMPARE(w.editor.roomSet(), start);
    QVERIFY(showsTheRoom(w.editor));
    // Once the step is undone, the redo item carries its name, e.g. "&REDO PAINT". The undo item
    // falls back to the bare "&UNDO" because no earlier step is left.
    QCOMPARE(redoItem(w.editor)->text(), QString(undo).replace("UNDO", "REDO"));
    QCOMPARE(undoItem(w.editor)->text(), QStringLiteral("&UNDO"));
}

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo; a click that changes
// nothing is no step.
void HistoryTest::undoAndRedoByKey() {
    Windows w;
    w.mainWindow.onEditMode();
    // The key clicks below are sent to the editor window, so it is made the active window first.
    QVERIFY(activate(&w.editor));
    pick(w.editor, CodeBrick * 32);
    // (100,100) is column 3, row 3. The second press at the same place finds a brick already
    // there.
    press(w.editor, Qt::LeftButton, 100, 100);
    press(w.editor, Qt::LeftButton, 100, 100);  // a brick again: no change
    press(w.editor, Qt::RightButton, 200, 200); // erases an empty cell: no change
    pick(w.editor, CodeApple * 32);
    // (200,100) is column 6, row 3. The checks below read it as cellIndex(0, 3, 6), so cellIndex
    // takes room, row, column.
    press(w.editor, Qt::LeftButton, 200, 100);
    // Only the brick and the apple changed a cell, so the two presses that changed nothing left no
    // step.
    QCOMPARE(w.editor.history().count(), 2);
    const RoomSet both = w.editor.roomSet();

    // The latest step is undone first: the apple goes and the brick stays.
    key(w.editor, Qt::Key_Z);
    QCOMPARE(w.editor.roomSet()[cellIndex(0, 3, 6)], CodeEmpty);
    QCOMPARE(w.editor.roomSet()[cellIndex(0, 3, 3)], CodeBrick);
    key(w.editor, Qt::Key_Z);
    QCOMPARE(w.editor.roomSet(), emptyRoomSet());
    // Undoing past the first step leaves the rooms as they are.
    key(w.editor, Qt::Key_Z); // nothing more to undo
    QCOMPARE(w.editor.roomSet(), emptyRoomSet());
    key(w.editor, Qt::Key_Y);
    QCOMPARE(w.editor.roomSet()[cellIndex(0, 3, 3)], CodeBrick);
    key(w.editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.editor.roomSet(), both);
    QVERIFY(showsTheRoom(w.editor));

    // A new step drops what could be redone.
    key(w.editor, Qt::Key_Z);
    press(w.editor, Qt::LeftButton, 300, 300);
    QVERIFY(!redoItem(w.editor)->isEnabled());
    QCOMPARE(redoItem(w.editor)->text(), QStringLiteral("&REDO"));
}

void HistoryTest::undoShowsTheRoomOfTheStep() {
    Windows w;
    w.mainWindow.onEditMode();
    QVERIFY(activate(&w.editor));
    pick(w.editor, CodeStone * 32);
    // Alt with a digit shows room digit - 1, so Alt+3 shows room 2 and Alt+7 shows room 6.
    key(w.editor, Qt::Key_3, Qt::AltModifier);
    press(w.editor, Qt::LeftButton, 100, 100);
    key(w.editor, Qt::Key_7, Qt::AltModifier);
    QCOMPARE(w.editor.shownRoom(), 6);

    // Undo switches the view back to the room where the step was made, and checks that room's menu
    // item.
    key(w.editor, Qt::Key_Z);
    QCOMPARE(w.editor.shownRoom(), 2);
    QVERIFY(roomItem(w.editor, 2)->isChecked());
    QVERIFY(!roomItem(w.editor, 6)->isChecked());
    QVERIFY(showsTheRoom(w.editor));
    // From room 0, redo also jumps to room 2, the room of the stone it puts back.
    key(w.editor, Qt::Key_1, Qt::AltModifier);
    key(w.editor, Qt::Key_Y);
    QCOMPARE(w.editor.shownRoom(), 2);
    QCOMPARE(w.editor.roomSet()[cellIndex(2, 3, 3)], CodeStone);
}

// NEW, OPEN and OPEN BUILT-IN ROOMS are steps too, and undoing one brings
// back the rooms, the file they belong to and what SAVE proposes.
void HistoryTest::wholeSetStepsBringBackTheirFile() {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.zom");
    RoomSet aRooms = fineSet();
    writeRoomFile(a, aRooms);

    Windows w;
    w.mainWindow.onEditMode();
    // chooseFile prepares the next file dialog to pick a.zom.
    auto open = chooseFile(a);
    w.editor.onOpen();
    QVERIFY(open->opened);
    QCOMPARE(undoItem(w.editor)->text(), QStringLiteral("&UNDO OPEN"));
    pick(w.editor, CodeBrick * 32);
    // The first press after OPEN is swallowed. (100,300) then paints a brick at column 3, row 9,
    // and the title gains " *" for unsaved changes.
    press(w.editor, Qt::LeftButton, 0, 0); // the press after OPEN does nothing
    press(w.editor, Qt::LeftButton, 100, 300);
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - a.zom *"));
    const RoomSet painted = w.editor.roomSet();
    // Room 5 is shown so the test can check later that undo brings back the shown room as well.
    w.editor.onRoom(5);

    // The built-in rooms, with no file: nothing unsaved until they change.
    auto discard = answerUnsaved(QMessageBox::Discard);
    menuItem(w.editor, "FILE", "OPEN BUILT-IN ROOMS")->trigger();
    QVERIFY(discard->opened);
    QCOMPARE(w.editor.roomSet(), BuiltInRoomSet);
    QCOMPARE(w.editor.shownRoom(), 0);
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE"));
    QVERIFY(!w.editor.hasUnsavedChanges());
    QCOMPARE(w.editor.filePath(), QString());
    // With no file behind the rooms, SAVE proposes the bare wildcard.
    QCOMPARE(w.editor.proposedFileName(), QStringLiteral("*.zom"));
    QCOMPARE(undoItem(w.editor)->text(), QStringLiteral("&UNDO OPEN BUILT-IN ROOMS"));
    QVERIFY(showsTheRoom(w.editor));

    // Given up, and still there: undo brings back the painted rooms of a.zom.
    w.editor.onUndo();
    QCOMPARE(w.editor.roomSet(), painted);
    QCOMPARE(w.editor.shownRoom(), 5);
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - a.zom *"));
    QCOMPARE(w.editor.proposedFileName(), a);
    // Undoing the brick makes the rooms equal the file again, so the " *" goes.
    w.editor.onUndo();
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - a.zom"));
    // Before OPEN there is no file at all, and SAVE proposes an empty name rather than the
    // wildcard.
    w.editor.onUndo(); // before OPEN
    QCOMPARE(w.editor.roomSet(), emptyRoomSet());
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE"));
    QCOMPARE(w.editor.proposedFileName(), QString());

    // Three redos replay OPEN, the brick and OPEN BUILT-IN ROOMS, in that order.
    w.editor.onRedo();
    w.editor.onRedo();
    w.editor.onRedo();
    QCOMPARE(w.editor.roomSet(), BuiltInRoomSet);
    auto yes = answerBox(QMessageBox::Yes);
    w.editor.onNew();
    QCOMPARE(yes->text, QStringLiteral("New?"));
    QCOMPARE(w.editor.roomSet(), emptyRoomSet());
    QCOMPARE(undoItem(w.editor)->text(), QStringLiteral("&UNDO NEW"));
    // The built-in rooms counted as unchanged before NEW, and undoing NEW brings back that state
    // along with the rooms.
    w.editor.onUndo();
    QCOMPARE(w.editor.roomSet(), BuiltInRoomSet);
    QVERIFY(!w.editor.hasUnsavedChanges());
}

void HistoryTest::copyAndPasteAsText() {
    Windows w;
    w.mainWindow.onEditMode();
    // Opening the built-in rooms is itself a step, so history starts this test at a count of 1.
    w.editor.onOpenBuiltIn();
    QVERIFY(activate(&w.editor));
    // Alt+2 shows room 1, and Ctrl+C copies it.
    key(w.editor, Qt::Key_2, Qt::AltModifier);
    key(w.editor, Qt::Key_C);
    const QString text = QGuiApplication::clipboard()->text();
    QCOMPARE(text, roomText(BuiltInRoomSet, 1));
    // One line per row, each ending in a newline: 12 rows give 12 newlines.
    QCOMPARE(text.count('\n'), 12);
    QVERIFY(text.startsWith(QStringLiteral("@a.h")));
    QCOMPARE(w.editor.history().count(), 1); // a copy is no step

    key(w.editor, Qt::Key_5, Qt::AltModifier);
    key(w.editor, Qt::Key_V);
    RoomSet expected = BuiltInRoomSet;
    // The expected set is the built-in set with room 1's RoomBytes bytes copied over room 4, the
    // room shown by Alt+5.
    std::copy_n(BuiltInRoomSet.begin() + RoomBytes, RoomBytes, expected.begin() + 4 * RoomBytes);
    QCOMPARE(w.editor.roomSet(), expected);
    QVERIFY(showsTheRoom(w.editor));
    QCOMPARE(undoItem(w.editor)->text(), QStringLiteral("&UNDO PASTE"));
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE *"));
    key(w.editor, Qt::Key_V); // the same room again: nothing changes, no step
    // Two steps: OPEN BUILT-IN ROOMS and the first paste.
    QCOMPARE(w.editor.history().count(), 2);

    key(w.editor, Qt::Key_Z);
    QCOMPARE(w.editor.roomSet(), BuiltInRoomSet);
    QCOMPARE(redoItem(w.editor)->text(), QStringLiteral("&REDO PASTE"));

    // Text shared elsewhere, with blanks and a carriage return at each line.
    QString shared = "\n  " + roomText(BuiltInRoomSet, 8).replace("\n", "  \r\n  ") + "\n";
    QGuiApplication::clipboard()->setText(shared);
    // Room 4 is still shown, so the paste replaces room 4.
    key(w.editor, Qt::Key_V);
    QCOMPARE(roomText(w.editor.roomSet(), 4), roomText(BuiltInRoomSet, 8));
}

void HistoryTest::pastingTextThatIsNoRoom_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    QString bad = roomText(BuiltInRoomSet, 0);
    bad[4 * 17 + 6] = 'Q';
    QTest::newRow("a sentence") << "my best room yet"
                                << "The text has 1 line, not 12.";
    QTest::newRow("nothing") << ""
                             << "The text is empty.";
    QTest::newRow("a wrong character") << bad << "Line 5, character 7: 'Q' stands for no cell.";
    // The mouse could not mend the border afterwards.
    QString open = roomText(BuiltInRoomSet, 0);
    open[2 * 17 + 15] = 'H';
    open[11 * 17 + 3] = '.';
    QTest::newRow("an open border")
        << open << "Line 3, character 16: 'H' lies in the border, which is all stone ('@').";
}

void HistoryTest::pastingTextThatIsNoRoom() {
    QFETCH(QString, text);
    QFETCH(QString, why);
    Windows w;
    w.mainWindow.onEditMode();
    w.editor.onOpenBuiltIn();
    QGuiApplication::clipboard()->setText(text);
    const auto refusal = answerPasteRefusal();
    // The paste is started from the menu. answerPasteRefusal reads the refusal box and closes it.
    menuItem(w.editor, "EDIT", "PASTE ROOM")->trigger();
    QVERIFY(refusal->opened);
    QCOMPARE(refusal->title, QStringLiteral("PASTE"));
    QVERIFY2(refusal->text.contains(why), qPrintable(refusal->text));
    // A refused paste leaves the rooms untouched and adds no step, so history holds only OPEN
    // BUILT-IN ROOMS.
    QCOMPARE(w.editor.roomSet(), BuiltInRoomSet);
    QCOMPARE(w.editor.history().count(), 1);
}

// Ctrl with an arrow shifts the shown room inside its stone border; each
// shift is a step.
void HistoryTest::shiftWithCtrlAndTheArrows() {
    Windows w;
    w.mainWindow.onEditMode();
    RoomSet set = emptyRoomSet();
    // Heroine 'P', exit 'E', ladders 'H', bricks '#', apples 'a' and a '$' row fill room 3 up to
    // its border. Column 14 and row 10 are occupied, so the shifts below push something out.
    putRoom(set, 3,
            "@H...........a.@\n"
            "@H#####......a.@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@.P...........E@\n"
            "@$$$$$$$$$$$$$$@\n"
            "@@@@@@@@@@@@@@@@\n");
    // Neither setRoomSet nor onRoom adds a step, so the four shifts below are the whole history.
    w.editor.setRoomSet(set);
    w.editor.onRoom(3);
    QVERIFY(activate(&w.editor));

    key(w.editor, Qt::Key_Right);
    // A shift to the right moves each inner cell one column right. The vacated column 1 becomes
    // empty, and whatever was in column 14 is lost: the 'E' of row 9 and the last '$' of row 10.
    QCOMPARE(roomText(w.editor.roomSet(), 3).section('\n', 0, 0),
             QStringLiteral("@.H...........a@"));
    QCOMPARE(roomText(w.editor.roomSet(), 3).section('\n', 9, 10),
             QStringLiteral("@..P...........@\n@.$$$$$$$$$$$$$@"));
    QCOMPARE(undoItem(w.editor)->text(), QStringLiteral("&UNDO SHIFT RIGHT"));
    QVERIFY(showsTheRoom(w.editor));
    key(w.editor, Qt::Key_Down);
    // Down inserts an empty row 0, and the '$' row pushed off row 10 is lost. Row 11, the stone
    // border, keeps its place.
    QCOMPARE(roomText(w.editor.roomSet(), 3).section('\n', 0, 1),
             QStringLiteral("@..............@\n@.H...........a@"));
    QCOMPARE(roomText(w.editor.roomSet(), 3).section('\n', 10, 11),
             QStringLiteral("@..P...........@\n@@@@@@@@@@@@@@@@"));
    // Up and left cannot bring back what the earlier shifts pushed out, yet each is still a step.
    key(w.editor, Qt::Key_Up);
    key(w.editor, Qt::Key_Left);
    QCOMPARE(w.editor.history().count(), 4);
    for (int n = 0; n < RoomsPerSet; ++n)
        if (n != 3) QCOMPARE(roomText(w.editor.roomSet(), n), roomText(set, n));
    // Undo restores the stored rooms rather than shifting back, so after four undos the lost 'E'
    // and '$' row return exactly.
    for (int i = 0; i < 4; ++i) key(w.editor, Qt::Key_Z);
    QCOMPARE(w.editor.roomSet(), set);
}

// Builds the application object the windows need and runs every private slot of HistoryTest.
QTEST_MAIN(HistoryTest)
#include "history_test.moc"
