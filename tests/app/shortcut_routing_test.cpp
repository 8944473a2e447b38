// The main menu's shortcuts act from every window of the program, also while
// the main window is hidden; the editor's own menu keeps its keys, and no
// shortcut acts while a message box or file dialog is open.
#include "tests/app/windows.h"

class ShortcutRoutingTest : public QObject {
    Q_OBJECT
  private slots:
    void fromTheWaitDialog();
    void fromTheWaitDialogInTestPlay();
    void fromAnotherWindowWithTheMainWindowHidden();
    void inTheEditor();
    void editModeFromTheWaitDialogWhileEditing();
    void theGameStaysStoppedBehindTheEditor();
    void nothingActsWhileAMessageBoxIsOpen();
    void nothingActsWhileAFileDialogIsOpen();
};

void ShortcutRoutingTest::fromTheWaitDialog() {
    Windows w(false);
    w.mainWindow.onWait();
    QVERIFY(activate(&w.waitDialog));
    QWidget* edit = w.waitDialog.intervalEdit;

    // Typing still goes to the edit box, and the game sees none of it.
    w.waitDialog.intervalEdit->clear();
    QTest::keyClicks(edit, QStringLiteral("12 "));
    QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("12 "));
    QTest::keyPress(edit, Qt::Key_Space);
    QCOMPARE(w.game().KeyState.space, 0);
    QCOMPARE(w.game().KeyState.any, 0);
    QTest::keyRelease(edit, Qt::Key_Space);

    QTest::keyClick(edit, Qt::Key_F6);
    QCOMPARE(w.game().SoundOn, 0);
    QVERIFY(!w.mainWindow.soundAction->isChecked());
    QTest::keyClick(edit, Qt::Key_F4);
    QVERIFY(w.mainWindow.pauseAction->isChecked());
    QVERIFY(!w.mainWindow.tickTimer().isActive());
    QTest::keyClick(edit, Qt::Key_F4);
    QVERIFY(w.mainWindow.tickTimer().isActive());

    w.game().startGame();
    QTest::keyClick(edit, Qt::Key_F1);
    QCOMPARE(w.game().GameState, StateTitle);

    QTest::keyClick(edit, Qt::Key_F5); // WAIT again refills the box
    QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("50"));

    auto dialog = chooseFile(QString());
    QTest::keyClick(edit, Qt::Key_F3);
    QVERIFY(dialog->opened);
    QCOMPARE(dialog->title, QStringLiteral("OPEN"));

    QTest::keyClick(edit, Qt::Key_F2);
    QVERIFY(w.editor.isVisible());
    QVERIFY(!w.mainWindow.isVisible());
}

void ShortcutRoutingTest::fromTheWaitDialogInTestPlay() {
    Windows w;
    w.mainWindow.onEditMode();
    setEditorCell(w.editor, 10 * 16 + 1, CodeHeroine);
    w.editor.onTestPlay();
    w.mainWindow.onWait();
    QVERIFY(activate(&w.waitDialog));

    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3})
        QTest::keyClick(w.waitDialog.intervalEdit, key);
    QCOMPARE(w.game().GameState, StatePlay);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("TEST PLAY"));
    QVERIFY(!w.editor.isVisible());

    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_Escape); // QUIT: back to the editor
    QVERIFY(w.editor.isVisible());
    QVERIFY(!w.mainWindow.isVisible());
    QVERIFY(!w.mainWindow.tickTimer().isActive());
}

void ShortcutRoutingTest::fromAnotherWindowWithTheMainWindowHidden() {
    Windows w(false);
    w.mainWindow.hide();
    QWidget other;
    other.resize(100, 100);
    QVERIFY(activate(&other));

    QTest::keyClick(&other, Qt::Key_F6);
    QCOMPARE(w.game().SoundOn, 0);
    QTest::keyClick(&other, Qt::Key_F6);
    QCOMPARE(w.game().SoundOn, 1);
    QTest::keyClick(&other, Qt::Key_F4);
    QVERIFY(w.mainWindow.pauseAction->isChecked());
    QTest::keyClick(&other, Qt::Key_F5);
    QVERIFY(w.waitDialog.isVisible());
    QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("50"));

    // A key that is no shortcut stays with the window it was meant for.
    QTest::keyPress(&other, Qt::Key_Space);
    QCOMPARE(w.game().KeyState.any, 0);
    QTest::keyRelease(&other, Qt::Key_Space);

    // With the main window disabled, nothing is routed.
    w.mainWindow.setEnabled(false);
    QTest::keyClick(&other, Qt::Key_F6);
    QCOMPARE(w.game().SoundOn, 1);
}

void ShortcutRoutingTest::inTheEditor() {
    Windows w;
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_F2);
    QVERIFY(w.editor.isVisible());
    QVERIFY(!w.mainWindow.isVisible());
    QVERIFY(activate(&w.editor));
    const auto state = w.game().GameState;

    // F5 and F6 are the main menu's.
    QTest::keyClick(&w.editor, Qt::Key_F5);
    QVERIFY(w.waitDialog.isVisible());
    w.waitDialog.hide();
    QVERIFY(activate(&w.editor));
    QTest::keyClick(&w.editor, Qt::Key_F6);
    QCOMPARE(w.game().SoundOn, 0);
    QVERIFY(!w.mainWindow.soundAction->isChecked());

    // F1 to F3 and Esc are the editor's: NEW, SAVE (which first warns about
    // the empty rooms), OPEN, QUIT.
    const struct {
        Qt::Key key;
        QString title, text;
    } own[] = {
        {Qt::Key_F1, "EDIT MODE", "New?"},
        {Qt::Key_F2, "SAVE", "Some rooms cannot be cleared"},
        {Qt::Key_F3, "OPEN", ""},
        {Qt::Key_Escape, "EDIT MODE", "Quit?"},
    };
    for (const auto& k : own) {
        auto box = answerBox(QMessageBox::No);
        auto dialog = chooseFile(QString());
        QTest::keyClick(&w.editor, k.key);
        const auto& seen = k.text.isEmpty() ? dialog : box;
        QVERIFY2(seen->opened, qPrintable(k.title));
        QCOMPARE(seen->title, k.title);
        QVERIFY2(k.text.isEmpty() || seen->text.startsWith(k.text), qPrintable(seen->text));
        QVERIFY(w.editor.isVisible());
        QVERIFY(!w.mainWindow.isVisible());
        QVERIFY(!w.mainWindow.tickTimer().isActive()); // no RESET, no PLAY EDIT
        QCOMPARE(w.game().GameState, state);
    }

    // Alt with a digit picks a room.
    QTest::keyClick(&w.editor, Qt::Key_0, Qt::AltModifier);
    QCOMPARE(w.editor.shownRoom(), 9);
    QTest::keyClick(&w.editor, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(w.editor.shownRoom(), 2);

    // F4 is TEST PLAY, not PAUSE.
    setEditorCell(w.editor, 2 * RoomBytes + 10 * 16 + 1, CodeHeroine);
    QTest::keyClick(&w.editor, Qt::Key_F4);
    QVERIFY(!w.mainWindow.pauseAction->isChecked());
    QCOMPARE(w.game().PlayMode, ModeTestPlay);
    QCOMPARE(w.game().RoomIndex, 2);
    QVERIFY(w.mainWindow.isVisible());
    QVERIFY(!w.editor.isVisible());
}

void ShortcutRoutingTest::editModeFromTheWaitDialogWhileEditing() {
    Windows w;
    w.mainWindow.onEditMode();
    w.editor.onRoomPress(Qt::LeftButton, 64, 64); // an empty cell stays empty...
    w.editor.onPalettePress(4 * 32);
    w.editor.onRoomPress(Qt::LeftButton, 64, 64); // ...a stone now
    QCOMPARE(w.editor.roomSet()[2 * 16 + 2], CodeStone);
    w.editor.onRoomPress(Qt::LeftButton, 64, 64);
    w.mainWindow.onWait();
    QVERIFY(activate(&w.waitDialog));

    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_F2); // EDIT MODE while the editor is open
    QCOMPARE(w.editor.roomSet()[2 * 16 + 2], CodeStone);
    QVERIFY(w.editor.isVisible());
    QVERIFY(!w.mainWindow.isVisible());
}

// While the editor is open the game stays stopped: RESET, PLAY EDIT, PAUSE
// and SHOW SOLUTION, reached from a dialog over the editor, do nothing; WAIT
// and SOUND still work. The same once a test play has returned to the editor.
void ShortcutRoutingTest::theGameStaysStoppedBehindTheEditor() {
    for (bool afterATest : {false, true}) {
        Windows w(false);
        w.game().startGame(2);
        w.mainWindow.onEditMode();
        if (afterATest) {
            setEditorCell(w.editor, 10 * 16 + 1, CodeHeroine);
            w.editor.onTestPlay();
            w.tick(2);
            w.mainWindow.onQuit(); // back to the editor
        }
        const auto state = w.game().GameState;
        const auto mode = w.game().PlayMode;
        const int room = w.game().RoomIndex, x = w.game().Player.x;
        w.mainWindow.onWait();
        QVERIFY(activate(&w.waitDialog));
        QWidget* edit = w.waitDialog.intervalEdit;

        auto dialog = chooseFile(QString());
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F4, Qt::Key_F7})
            QTest::keyClick(edit, key);
        QTest::qWait(50);
        QVERIFY(!dialog->opened); // no PLAY EDIT
        QCOMPARE(w.game().GameState, state);
        QCOMPARE(w.game().PlayMode, mode);
        QCOMPARE(w.game().RoomIndex, room);
        QCOMPARE(w.game().Player.x, x);
        QVERIFY(!w.mainWindow.tickTimer().isActive());
        QVERIFY(!w.mainWindow.pauseAction->isChecked());
        QVERIFY(!w.mainWindow.showSolutionAction->isChecked()); // no SHOW SOLUTION
        QVERIFY(!w.mainWindow.isVisible());
        QVERIFY(w.editor.isVisible());

        QTest::keyClick(edit, Qt::Key_F6);
        QCOMPARE(w.game().SoundOn, 0);
        w.waitDialog.intervalEdit->setText(QStringLiteral("80"));
        QTest::keyClick(edit, Qt::Key_F5); // WAIT refills the box
        QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("50"));
    }
}

void ShortcutRoutingTest::nothingActsWhileAMessageBoxIsOpen() {
    Windows w;
    w.mainWindow.onEditMode();
    QVERIFY(activate(&w.editor));
    bool keysSent = false;
    auto box = whenModal<QMessageBox>([&](QMessageBox* box) {
        for (QWidget* target : {static_cast<QWidget*>(box), static_cast<QWidget*>(&w.editor)})
            for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F4, Qt::Key_F2})
                QTest::keyClick(target, key);
        keysSent = true;
        box->button(QMessageBox::No)->click();
    });
    QTest::keyClick(&w.editor, Qt::Key_F1); // "New?"
    QVERIFY(box->opened);
    QVERIFY(keysSent);
    QCOMPARE(w.game().SoundOn, 1);
    QVERIFY(!w.waitDialog.isVisible());
    QVERIFY(!w.mainWindow.isVisible());

    // The wait dialog's "error!" box, with the main window shown.
    Windows v;
    v.mainWindow.onWait();
    v.waitDialog.intervalEdit->setText(QStringLiteral("0"));
    auto error = whenModal<QMessageBox>([&](QMessageBox* box) {
        for (Qt::Key key : {Qt::Key_F6, Qt::Key_F4, Qt::Key_F1}) QTest::keyClick(box, key);
        box->button(QMessageBox::Ok)->click();
    });
    v.waitDialog.onOk();
    QVERIFY(error->opened);
    QCOMPARE(v.game().SoundOn, 1);
    QVERIFY(!v.mainWindow.pauseAction->isChecked());
}

void ShortcutRoutingTest::nothingActsWhileAFileDialogIsOpen() {
    Windows w;
    QVERIFY(activate(&w.mainWindow));
    auto dialog = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        for (Qt::Key key : {Qt::Key_F6, Qt::Key_F4, Qt::Key_F5, Qt::Key_F1})
            QTest::keyClick(edit, key);
        dialog->reject();
    });
    QTest::keyClick(&w.mainWindow, Qt::Key_F3); // PLAY EDIT's dialog
    QVERIFY(dialog->opened);
    QCOMPARE(w.game().SoundOn, 1);
    QVERIFY(!w.mainWindow.pauseAction->isChecked());
    QVERIFY(!w.waitDialog.isVisible());
}

QTEST_MAIN(ShortcutRoutingTest)
#include "shortcut_routing_test.moc"
