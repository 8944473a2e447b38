// The room checks in the editor: CHECK lists what is wrong in each room,
// SAVE warns about it, TEST PLAY refuses a room with no heroine start.
#include "tests/editor/editor_helpers.h"

#include "editor/check_report.h"

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// Room 2 of this set shuts an apple in stone at row 4, column 13; rooms 3
// to 10 are empty.
RoomSet setWithProblems() {
    RoomSet set = emptyRoomSet();
    putRoom(set, 0, FineRoom);
    putRoom(set, 1,
            "@H.............@\n"
            "@H.P.a.........@\n"
            "@@@@@@@@@@@@@@@@\n"
            "@..........@a@.@\n"
            "@..........@@@.@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@..............@\n"
            "@@@@@@@@@@@@@@@@\n");
    return set;
}

const QStringList ProblemsOfTheSet = {
    "Room 2: the apple at row 4, column 13 can never be reached",
    "Rooms 3 to 10: no heroine start",
    "Rooms 3 to 10: no apple to collect",
};

struct CheckSeen {
    bool opened = false;
    QString heading;
    QStringList lines;
};

// Reads the CHECK dialog, then activates line `activate` (or closes it).
std::shared_ptr<CheckSeen> readCheck(int activate = -1) {
    auto seen = std::make_shared<CheckSeen>();
    auto poll = whenModal<CheckDialog>([seen, activate](CheckDialog* dialog, ModalSeen&) {
        seen->opened = true;
        seen->heading = dialog->findChild<QLabel*>("checkHeading")->text();
        auto* list = dialog->findChild<QListWidget*>("checkList");
        for (int i = 0; list && i < list->count(); ++i) seen->lines << list->item(i)->text();
        if (list && activate >= 0)
            emit list->itemActivated(list->item(activate));
        else
            dialog->reject();
    });
    // The poll ends with the record it was given; keep that alive as long
    // as the caller keeps this one.
    return std::shared_ptr<CheckSeen>(seen.get(), [seen, poll](CheckSeen*) {});
}

} // namespace

class ChecksTest : public QObject {
    Q_OBJECT
  private slots:
    void checkListsWhatIsWrong();
    void checkWithNothingWrong();
    void saveWarnsFirst();
    void testPlayNeedsAHeroineStart();
};

void ChecksTest::checkListsWhatIsWrong() {
    Windows w;
    w.mainWindow.onEditMode();
    w.editor.setRoomSet(setWithProblems());
    w.editor.onRoom(6);
    QVERIFY(activate(&w.editor));

    auto check = readCheck(0);
    QTest::keyClick(&w.editor, Qt::Key_F8);
    QVERIFY(check->opened);
    QCOMPARE(check->lines, ProblemsOfTheSet);
    QCOMPARE(w.editor.shownRoom(), 1); // the room of the line chosen
    QVERIFY(showsTheRoom(w.editor));
    QCOMPARE(w.editor.roomSet(), setWithProblems());
    QCOMPARE(w.editor.history().count(), 0);

    // Every line names its rooms: the empty rooms of a set of one room.
    QCOMPARE(checkRoomSet(emptyRoomSet()).size(), 2);
    QCOMPARE(checkRoomSet(emptyRoomSet())[0].text,
             QStringLiteral("Rooms 1 to 10: no heroine start"));
    RoomSet two = fineSet();
    makeEmptyRoom(two.data() + 5 * RoomBytes);
    makeEmptyRoom(two.data() + 6 * RoomBytes);
    QCOMPARE(checkRoomSet(two)[1].text, QStringLiteral("Rooms 6 and 7: no apple to collect"));
}

void ChecksTest::checkWithNothingWrong() {
    Windows w;
    w.mainWindow.onEditMode();
    w.editor.onOpenBuiltIn();
    auto check = readCheck();
    menuItem(w.editor, "TEST", "CHECK")->trigger();
    QVERIFY(check->opened);
    QVERIFY(check->lines.isEmpty());
    QCOMPARE(check->heading, QStringLiteral("The checks find nothing wrong in the ten rooms."));
    QCOMPARE(w.editor.shownRoom(), 0);
}

// SAVE of rooms that cannot be cleared says what is wrong and lets the
// designer go back or save anyway; rooms with nothing wrong are saved
// without a word.
void ChecksTest::saveWarnsFirst() {
    QTemporaryDir dir;
    const QString file = dir.filePath("set.zom");
    Windows w;
    w.mainWindow.onEditMode();
    w.editor.setRoomSet(setWithProblems());

    auto back = answerSaveWarning(false);
    auto dialog = chooseFile(file);
    w.editor.onSave();
    QVERIFY(back->opened);
    QCOMPARE(back->title, QStringLiteral("SAVE"));
    for (const QString& line : ProblemsOfTheSet)
        QVERIFY2(back->text.contains(line), qPrintable(back->text));
    QVERIFY(!dialog->opened);
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(w.editor.hasUnsavedChanges());

    auto anyway = answerSaveWarning(true);
    dialog = chooseFile(file);
    w.editor.onSave();
    QVERIFY(anyway->opened);
    QVERIFY(dialog->opened);
    QCOMPARE(readRoomFile(file), setWithProblems());

    // A long list is cut short.
    RoomSet many = fineSet();
    for (int n = 1; n < RoomsPerSet; ++n) putRoom(many, n, FineRoom);
    for (int c = 1; c < 15; ++c) { // apples under the stone floor of room 1
        many[cellIndex(0, 3, c)] = CodeApple;
        many[cellIndex(0, 4, c)] = CodeStone;
    }
    w.editor.setRoomSet(many);
    auto cut = answerSaveWarning(false);
    w.editor.onSave();
    QVERIFY2(cut->text.contains("... and 2 more (TEST > CHECK lists them all)"),
             qPrintable(cut->text));

    // Nothing wrong: straight to the dialog.
    w.editor.setRoomSet(fineSet());
    auto none = answerSaveWarning(true);
    dialog = chooseFile(dir.filePath("fine.zom"));
    w.editor.onSave();
    QVERIFY(dialog->opened);
    QVERIFY(!none->opened);
    QCOMPARE(readRoomFile(dir.filePath("fine.zom")), fineSet());
}

void ChecksTest::testPlayNeedsAHeroineStart() {
    Windows w;
    w.mainWindow.onEditMode();
    w.editor.onRoom(2);
    QVERIFY(activate(&w.editor));
    auto box = whenModal<QMessageBox>([](QMessageBox* box, ModalSeen& seen) {
        seen.text = box->text() + "\n" + box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(&w.editor, Qt::Key_F4);
    QVERIFY(box->opened);
    QCOMPARE(box->title, QStringLiteral("TEST PLAY"));
    QVERIFY2(box->text.startsWith("Room 3 has no heroine start, so it cannot be played."),
             qPrintable(box->text));
    QVERIFY(box->text.contains("HEROINE START"));
    QVERIFY(w.editor.isVisible());
    QVERIFY(!w.mainWindow.isVisible());
    QCOMPARE(w.game().PlayMode, ModeBuiltIn);
    QVERIFY(!w.mainWindow.tickTimer().isActive());

    // An empty room with only her start may be played.
    pick(w.editor, CodeHeroine * 32);
    press(w.editor, Qt::LeftButton, 64, 320);
    QTest::keyClick(&w.editor, Qt::Key_F4);
    QCOMPARE(w.game().PlayMode, ModeTestPlay);
    QCOMPARE(w.game().RoomIndex, 2);
    QVERIFY(w.mainWindow.isVisible());
}

QTEST_MAIN(ChecksTest)
#include "checks_test.moc"
