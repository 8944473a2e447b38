// Never losing work: the caption marks unsaved changes, and every way that
// would give them up asks first and offers to save them.
#include "tests/editor/editor_helpers.h"

#include <QTemporaryDir>

namespace {

// The editor with a.zom (ten rooms SAVE takes without a warning) opened and
// one cell of room 2 painted over.
struct ChangedFile {
    // The steps run in a fixed order: both files are written before EDIT MODE, OPEN loads a.zom
    // through the queued file answer, and room index 1 (room 2) is shown before painting. The
    // release ends the stroke, so `changed` is taken only once the paint is complete.
    ChangedFile() {
        // a.zom holds fineSet so SAVE gives no warning, and b.zom holds empty rooms so a later
        // OPEN can be checked against emptyRoomSet.
        writeRoomFile(path, fineSet());
        writeRoomFile(other, emptyRoomSet());
        w.mainWindow.onEditMode();
        auto open = chooseFile(path);
        w.editor.onOpen();
        w.editor.onRoom(1);
        w.editor.onPalettePress(CodeBrick * 32);
        w.editor.onRoomPress(Qt::LeftButton, 0, 0); // the press after OPEN does nothing
        w.editor.onRoomPress(Qt::LeftButton, 300, 200);
        w.editor.onRoomRelease();
        // Later checks use this copy to show that a refused way out kept the painted rooms, and
        // that a Save wrote exactly these rooms to a.zom.
        changed = w.editor.roomSet();
    }
    // Members are initialized in declaration order, so `dir` must come before `path` and `other`,
    // whose names are built from it before the constructor body runs.
    QTemporaryDir dir;
    QString path = dir.filePath("a.zom"), other = dir.filePath("b.zom");
    Windows w;
    // Left as all zeros until the constructor's last step fills it.
    RoomSet changed{};
};

} // namespace

class UnsavedTest : public QObject {
    Q_OBJECT
  private slots:
    void theCaptionMarksUnsavedChanges();
    void everyWayOutAsksFirst_data();
    void everyWayOutAsksFirst();
    void withNothingUnsavedNothingMoreIsAsked();
    void aFailedSaveKeepsEverything();
    void changesGivenUpAreGoneAtTheNextEditMode();
};

// The caption is compared against the last opened or saved state, not a one-way flag. It gains "
// *" on the mouse press, before the release, and undoing back to the saved rooms takes it off
// again.
void UnsavedTest::theCaptionMarksUnsavedChanges() {
    QTemporaryDir dir;
    Windows w;
    w.mainWindow.onEditMode();
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE"));
    pick(w.editor, CodeLadder * 32);
    QTest::mousePress(roomView(w.editor), Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE *")); // during the stroke
    QTest::mouseRelease(roomView(w.editor), Qt::LeftButton, {}, QPoint(40, 40));
    w.editor.onUndo();
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE"));
    w.editor.onRedo();
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE *"));

    // A new, unchecked set raises the save warning that fineSet avoids; answering it with true
    // saves anyway, and the typed name "x" is stored as x.zom.
    auto anyway = answerSaveWarning(true);
    auto save = chooseFile(dir.filePath("x"));
    w.editor.onSave();
    QVERIFY(anyway->opened);
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - x.zom"));
    QCOMPARE(readRoomFile(dir.filePath("x.zom")), w.editor.roomSet());
    // Undone after the save: changed again against the file.
    w.editor.onUndo();
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - x.zom *"));
    w.editor.onRedo();
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - x.zom"));
    QVERIFY(!w.editor.hasUnsavedChanges());
}

// Seven ways out times three answers gives 21 rows, each named after its way and answer.
void UnsavedTest::everyWayOutAsksFirst_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    const char* ways[] = {"QUIT",       "Esc", "close box", "NEW", "OPEN", "OPEN BUILT-IN ROOMS",
                          "Esc in WAIT"};
    for (const char* way : ways) {
        QTest::addRow("%s, Cancel", way) << way << int(QMessageBox::Cancel);
        QTest::addRow("%s, Discard", way) << way << int(QMessageBox::Discard);
        QTest::addRow("%s, Save", way) << way << int(QMessageBox::Save);
    }
}

void UnsavedTest::everyWayOutAsksFirst() {
    QFETCH(QString, way);
    QFETCH(int, answer);
    ChangedFile f;
    EditorWindow& e = f.w.editor;
    QVERIFY(e.hasUnsavedChanges());
    QCOMPARE(e.windowTitle(), QStringLiteral("EDIT MODE - a.zom *"));
    // The WAIT dialog is opened over the main window while the editor still holds unsaved rooms,
    // so its Esc, which ends the program, must ask as well.
    if (way == "Esc in WAIT") {
        f.w.mainWindow.onWait();
        QVERIFY(activate(&f.w.waitDialog));
    } else {
        QVERIFY(activate(&e));
    }

    // The save chooser is given a.zom only when Save is answered, and overwriting it is confirmed
    // with Yes. The open chooser always picks b.zom, but only the OPEN way reaches it.
    auto box = answerUnsaved(QMessageBox::StandardButton(answer));
    // SAVE proposes a.zom, which exists: Yes to overwriting it.
    auto save = chooseFile(answer == QMessageBox::Save ? f.path : QString(), QMessageBox::Yes,
                           QFileDialog::AcceptSave);
    auto open = chooseFile(f.other, QMessageBox::Ok, QFileDialog::AcceptOpen);
    // Only the WAIT way sets this, so for the other six ways it stays false.
    bool ended = false;
    if (way == "QUIT") menuItem(e, "FILE", "QUIT")->trigger();
    if (way == "Esc") QTest::keyClick(&e, Qt::Key_Escape);
    if (way == "close box") e.close();
    if (way == "NEW") menuItem(e, "FILE", "NEW")->trigger();
    if (way == "OPEN") menuItem(e, "FILE", "OPEN")->trigger();
    if (way == "OPEN BUILT-IN ROOMS") menuItem(e, "FILE", "OPEN BUILT-IN ROOMS")->trigger();
    if (way == "Esc in WAIT")
        ended =
            endsTheProgram([&] { QTest::keyClick(f.w.waitDialog.intervalEdit, Qt::Key_Escape); });

    QVERIFY(box->opened);
    QCOMPARE(box->title, QStringLiteral("EDIT MODE"));
    QVERIFY2(box->text.startsWith(QStringLiteral("Save the changes to a.zom before ")),
             qPrintable(box->text));
    // After Cancel nothing moves: no save dialog, the program goes on, the editor keeps the
    // painted rooms and the marked caption, and a.zom still holds fineSet.
    if (answer == QMessageBox::Cancel) {
        QVERIFY(!save->opened);
        QVERIFY(!ended);
        QVERIFY(e.isVisible());
        QVERIFY(!f.w.mainWindow.isVisible());
        QCOMPARE(e.roomSet(), f.changed);
        QCOMPARE(e.windowTitle(), QStringLiteral("EDIT MODE - a.zom *"));
        QCOMPARE(readRoomFile(f.path), fineSet());
        return;
    }
    // Past Cancel, a.zom holds the painted rooms only if Save was answered; after Discard it is
    // untouched.
    QCOMPARE(save->opened, answer == QMessageBox::Save);
    QCOMPARE(readRoomFile(f.path), answer == QMessageBox::Save ? f.changed : fineSet());

    // Then the way out goes on.
    if (way == "QUIT" || way == "Esc" || way == "close box") {
        QVERIFY(!e.isVisible());
        QVERIFY(f.w.mainWindow.isVisible());
        QCOMPARE(f.w.game().GameState, StateTitle);
    }
    if (way == "NEW") QCOMPARE(e.roomSet(), emptyRoomSet());
    if (way == "OPEN") {
        QVERIFY(open->opened);
        QCOMPARE(e.roomSet(), emptyRoomSet());
        QCOMPARE(e.windowTitle(), QStringLiteral("EDIT MODE - b.zom"));
    }
    if (way == "OPEN BUILT-IN ROOMS") QCOMPARE(e.roomSet(), BuiltInRoomSet);
    if (way == "Esc in WAIT") QVERIFY(ended);
}

// With nothing unsaved the questions are the old ones, and the main
// menu's QUIT ends the program at once.
void UnsavedTest::withNothingUnsavedNothingMoreIsAsked() {
    // The Cancel box is queued only to catch a stray question; it must stay unopened through OPEN,
    // OPEN BUILT-IN ROOMS and Esc in WAIT.
    Windows w;
    w.mainWindow.onEditMode();
    auto no = answerBox(QMessageBox::No);
    w.editor.onNew();
    QCOMPARE(no->text, QStringLiteral("New?"));

    auto box = answerBox(QMessageBox::Cancel);
    auto open = chooseFile(QString());
    w.editor.onOpen();
    QVERIFY(open->opened);
    w.editor.onOpenBuiltIn();
    QVERIFY(!box->opened);
    QCOMPARE(w.editor.roomSet(), BuiltInRoomSet);

    w.mainWindow.onWait();
    QVERIFY(activate(&w.waitDialog));
    QVERIFY(endsTheProgram([&] { QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_Escape); }));
    QVERIFY(!box->opened);
}

// A save that fails keeps the rooms marked, proposes the same name, and
// calls off what it was asked for on the way.
void UnsavedTest::aFailedSaveKeepsEverything() {
    ChangedFile f;
    EditorWindow& e = f.w.editor;
    const QString missing = f.dir.filePath("no-such-dir/c.zom");
    // The first pass saves directly, the second quits; only quitting asks about unsaved changes
    // first. Saving into a missing directory fails both times, and then the caption, the proposed
    // a.zom name, the rooms and the visible editor must all be kept.
    for (bool quitting : {false, true}) {
        auto box = answerUnsaved(QMessageBox::Save);
        auto error = answerBox(QMessageBox::Ok, QStringLiteral("no-such-dir"));
        auto dialog = chooseFile(missing);
        if (quitting)
            e.onQuit();
        else
            e.onSave();
        QCOMPARE(box->opened, quitting);
        QVERIFY(dialog->opened);
        QCOMPARE(dialog->typedName, QStringLiteral("a.zom"));
        QVERIFY2(error->opened, qPrintable(dialog->text));
        QCOMPARE(error->title, QStringLiteral("SAVE"));
        QCOMPARE(e.windowTitle(), QStringLiteral("EDIT MODE - a.zom *"));
        QCOMPARE(e.proposedFileName(), f.path);
        QVERIFY(e.isVisible());
        QCOMPARE(e.roomSet(), f.changed);
    }
}

// Changes given up on leaving are gone: the next EDIT MODE shows the file
// as saved.
void UnsavedTest::changesGivenUpAreGoneAtTheNextEditMode() {
    // Discard on QUIT drops the changes, so the next EDIT MODE reloads a.zom as saved, with
    // nothing to undo.
    ChangedFile f;
    auto box = answerUnsaved(QMessageBox::Discard);
    f.w.editor.onQuit();
    QVERIFY(box->opened);
    f.w.mainWindow.onEditMode();
    QCOMPARE(f.w.editor.roomSet(), fineSet());
    QCOMPARE(f.w.editor.windowTitle(), QStringLiteral("EDIT MODE - a.zom"));
    QVERIFY(!undoItem(f.w.editor)->isEnabled());
    QVERIFY(showsTheRoom(f.w.editor));
}

QTEST_MAIN(UnsavedTest)
#include "unsaved_test.moc"
