// The WAIT dialog: its layout, the number it reads and what it does with it.
#include "tests/app/windows.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

class WaitDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void layout();
    void showsTheIntervalAndLetsTheGameRun();
    void typingReplacesTheShownValue();
    void readsTheTypedNumber_data();
    void readsTheTypedNumber();
    void takesAtMostFourCharacters();
    void enterActsAsOk();
    void cancelKeepsTheInterval();
    void aNewIntervalWaitsForAStoppedTimer();
};

// Each test builds its own Windows, so the tick interval always starts at 50 and nothing carries
// over between tests. This one checks the dialog's fixed pixel layout and its window flags: a
// title bar with no close, system menu, minimize or maximize buttons, and non-modal, so the game
// behind it keeps running.
void WaitDialogTest::layout() {
    Windows w;
    WaitDialog& d = w.waitDialog;
    QVERIFY(!d.isVisible());
    QCOMPARE(d.windowTitle(), QStringLiteral("WAIT"));
    QCOMPARE(d.size(), QSize(171, 81));
    QCOMPARE(d.minimumSize(), d.maximumSize()); // a fixed frame
    QVERIFY(d.isWindow());
    QVERIFY(!d.isModal());
    const Qt::WindowFlags flags = d.windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QCOMPARE(d.intervalEdit->geometry(), QRect(16, 8, 57, 20));
    QVERIFY(!d.intervalEdit->hasFrame());
    QCOMPARE(d.intervalEdit->maxLength(), 4);
    QCOMPARE(d.intervalLabel->geometry(), QRect(80, 16, 78, 12));
    QCOMPARE(d.intervalLabel->text(), QStringLiteral("MILI SECONDS"));
    // The label must fit its 78-pixel box in the dialog's 12-pixel font, so that "MILI SECONDS" is
    // never clipped.
    QVERIFY(QFontMetrics(d.intervalLabel->font()).horizontalAdvance(d.intervalLabel->text()) <= 78);
    QCOMPARE(d.font().pixelSize(), 12);
    QCOMPARE(d.okButton->geometry(), QRect(16, 48, 65, 25));
    QCOMPARE(d.okButton->text(), QStringLiteral("OK"));
    QCOMPARE(d.cancelButton->geometry(), QRect(88, 48, 65, 25));
    QCOMPARE(d.cancelButton->text(), QStringLiteral("CANCEL"));
    // Neither button is a default button, so Enter is not taken by QDialog's default-button
    // handling; enterActsAsOk shows Enter still accepts from the edit box.
    for (QPushButton* b : {d.okButton, d.cancelButton}) {
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
    }

    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // One pixel of slack, because centring an odd difference in widths or heights rounds the half.
    QVERIFY(qAbs(d.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(d.frameGeometry().center().y() - screen.center().y()) <= 1);

    // Tab order: the edit box, OK, CANCEL.
    QVERIFY(activate(&d));
    // Focus starts in the edit box, so the first Tab must land on OK and the second on CANCEL.
    d.intervalEdit->setFocus();
    QTest::keyClick(d.intervalEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.okButton));
    QTest::keyClick(d.okButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.cancelButton));
}

// F5 opens WAIT showing the current interval of 50, and the tick timer keeps running while the
// non-modal dialog is open.
void WaitDialogTest::showsTheIntervalAndLetsTheGameRun() {
    Windows w(false);
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_F5);
    QVERIFY(w.waitDialog.isVisible());
    QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("50"));
    QVERIFY(w.mainWindow.tickTimer().isActive());

    // WAIT again refills the text that was being typed.
    w.waitDialog.intervalEdit->setText(QStringLiteral("7"));
    // Opening WAIT again discards the typed "7" and shows the interval in force.
    w.mainWindow.onWait();
    QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("50"));

    // 100 and OK: one tick per 100 ms, and WAIT shows 100 next time.
    w.waitDialog.intervalEdit->setText(QStringLiteral("100"));
    QTest::mouseClick(w.waitDialog.okButton, Qt::LeftButton);
    QVERIFY(!w.waitDialog.isVisible());
    QCOMPARE(w.mainWindow.tickTimer().interval(), 100);
    QVERIFY(w.mainWindow.tickTimer().isActive());
    w.mainWindow.onWait();
    QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("100"));
}

// The value shown is selected each time WAIT opens, also after it was
// left half-typed: typing "100" over "50" gives 100, not "5010".
void WaitDialogTest::typingReplacesTheShownValue() {
    Windows w(false);
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_F5);
    QVERIFY(activate(&w.waitDialog));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.waitDialog.intervalEdit));
    // The whole value is selected on opening, so the first digit typed replaces it.
    QCOMPARE(w.waitDialog.intervalEdit->selectedText(), QStringLiteral("50"));
    QTest::keyClicks(w.waitDialog.intervalEdit, QStringLiteral("100"));
    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_Return);
    QCOMPARE(w.mainWindow.tickTimer().interval(), 100);

    // Trace: the edit now shows "100"; End then "5" makes "1005", and WAIT again refills "100"
    // selected, so typing "60" gives 60 rather than "100560".
    w.mainWindow.onWait();
    QVERIFY(activate(&w.waitDialog));
    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_End);
    QTest::keyClicks(w.waitDialog.intervalEdit, QStringLiteral("5"));
    w.mainWindow.onWait(); // WAIT again, over the half-typed "1005"
    QTest::keyClicks(w.waitDialog.intervalEdit, QStringLiteral("60"));
    QTest::mouseClick(w.waitDialog.okButton, Qt::LeftButton);
    QCOMPARE(w.mainWindow.tickTimer().interval(), 60);
}

void WaitDialogTest::readsTheTypedNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("interval"); // 0: refused with "error!"

    // The rows read leading blanks or tabs, at most one sign, then digits up to the first
    // non-digit, as "12ab" gives 12. A result of 0 or below, no digits, or a blank between the
    // sign and the digits is refused.
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("largest") << "9999" << 9999;
    QTest::newRow("leading zeros") << "0080" << 80;
    QTest::newRow("digits up to a letter") << "12ab" << 12;
    QTest::newRow("leading blank") << " 7" << 7;
    QTest::newRow("leading tab") << "\t9" << 9;
    QTest::newRow("plus sign") << "+8" << 8;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("sign alone") << "+" << 0;
    QTest::newRow("two signs") << "+-3" << 0;
    QTest::newRow("blank between sign and digits") << "- 3" << 0;
    QTest::newRow("blank alone") << " " << 0;
}

void WaitDialogTest::readsTheTypedNumber() {
    QFETCH(QString, typed);
    QFETCH(int, interval);
    Windows w(false);
    w.mainWindow.onWait();
    w.waitDialog.intervalEdit->setText(typed);

    // The box is armed before the click so that a refusal's message box, if it opens, is recorded
    // and answered with Ok.
    auto box = answerBox(QMessageBox::Ok);
    QTest::mouseClick(w.waitDialog.okButton, Qt::LeftButton);
    if (interval > 0) {
        QVERIFY(!box->opened);
        QCOMPARE(w.mainWindow.tickTimer().interval(), interval);
        QVERIFY(!w.waitDialog.isVisible());
    } else {
        // A refusal changes nothing: the interval stays 50, the dialog stays open and the typed
        // text is left as it was.
        QVERIFY(box->opened);
        QCOMPARE(box->title, QStringLiteral("WAIT"));
        QCOMPARE(box->text, QStringLiteral("error!"));
        QCOMPARE(w.mainWindow.tickTimer().interval(), 50);
        QVERIFY(w.waitDialog.isVisible());
        QCOMPARE(w.waitDialog.intervalEdit->text(), typed);
    }
}

void WaitDialogTest::takesAtMostFourCharacters() {
    Windows w;
    w.mainWindow.onWait();
    w.waitDialog.intervalEdit->clear();
    // With maxLength 4, the fifth and sixth keystrokes are dropped.
    QTest::keyClicks(w.waitDialog.intervalEdit, QStringLiteral("123456"));
    QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("1234"));
}

void WaitDialogTest::enterActsAsOk() {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Return, Qt::ControlModifier},
    };
    // The interval is incremented before each use, giving 61 to 64, so each Enter variant must
    // have applied its own value and not a leftover one.
    int interval = 60;
    for (const auto& enter : enters) {
        Windows w(false);
        w.mainWindow.onWait();
        QVERIFY(activate(&w.waitDialog));
        w.waitDialog.intervalEdit->setText(QString::number(++interval));
        QTest::keyClick(w.waitDialog.intervalEdit, enter.key, enter.modifiers);
        QCOMPARE(w.mainWindow.tickTimer().interval(), interval);
        QVERIFY(!w.waitDialog.isVisible());
    }

    // Enter on a refused value shows the box and leaves the dialog open.
    Windows w(false);
    w.mainWindow.onWait();
    w.waitDialog.intervalEdit->setText(QStringLiteral("0"));
    auto box = answerBox(QMessageBox::Ok);
    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_Return);
    QVERIFY(box->opened);
    QCOMPARE(box->text, QStringLiteral("error!"));
    QVERIFY(w.waitDialog.isVisible());
    QCOMPARE(w.mainWindow.tickTimer().interval(), 50);
}

void WaitDialogTest::cancelKeepsTheInterval() {
    Windows w(false);
    w.mainWindow.onWait();
    w.waitDialog.intervalEdit->setText(QStringLiteral("300"));
    QTest::mouseClick(w.waitDialog.cancelButton, Qt::LeftButton);
    QVERIFY(!w.waitDialog.isVisible());
    QCOMPARE(w.mainWindow.tickTimer().interval(), 50);
    w.mainWindow.onWait();
    QCOMPARE(w.waitDialog.intervalEdit->text(), QStringLiteral("50"));
}

void WaitDialogTest::aNewIntervalWaitsForAStoppedTimer() {
    Windows w(false);
    // Pausing stops the timer; OK while paused must set the interval without restarting the timer,
    // and resuming then ticks at 200 ms.
    w.mainWindow.onPause();
    QVERIFY(!w.mainWindow.tickTimer().isActive());
    w.mainWindow.onWait();
    w.waitDialog.intervalEdit->setText(QStringLiteral("200"));
    w.waitDialog.onOk();
    QVERIFY(!w.mainWindow.tickTimer().isActive()); // the pause holds
    w.mainWindow.onPause();
    QVERIFY(w.mainWindow.tickTimer().isActive());
    QCOMPARE(w.mainWindow.tickTimer().interval(), 200);
}

// QTEST_MAIN runs every private slot in declaration order, each _data slot first feeding the rows
// of its test; the moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WaitDialogTest)
#include "wait_dialog_test.moc"
