// OPTION > CONTROLS...: the keys of play bound to keys of the player's
// choice, refusals named, RESTORE DEFAULTS, and the bindings kept for the
// next run. The game only ever sees its own keys.
#include "tests/app/windows.h"

#include "app/controls_dialog.h"
#include "session/help_pages.h"
#include "widgets/help_pages.h"
#include "widgets/key_bindings.h"

#include <QLabel>
#include <QPushButton>

namespace {

using Answer = std::function<void(ControlsDialog*)>;

// Opens CONTROLS... from the menu and lets `answer` work the dialog; what the
// message line said after each step is collected by `press`.
bool runControls(Windows& w, const Answer& answer) {
    auto opened = std::make_shared<bool>(false);
    const auto poll = whenModal<QDialog>(
        [answer, opened](QDialog* dialog, ModalSeen&) {
            *opened = true;
            answer(static_cast<ControlsDialog*>(dialog));
        },
        [](QDialog* dialog) { return dialog->windowTitle() == QStringLiteral("CONTROLS"); });
    w.mainWindow.controlsAction->trigger();
    return *opened;
}

// Clicks the control's button and presses `key`: the message line after it.
QString press(ControlsDialog* dialog, Control control, Qt::Key key) {
    QPushButton* button = dialog->keyButtons[int(control)];
    button->click();
    QTest::keyClick(button, key);
    return dialog->message->text();
}

// Holds `qtKey` on the main window for `ticks` ticks.
void hold(Windows& w, Qt::Key qtKey, int ticks) {
    QTest::keyPress(&w.mainWindow, qtKey);
    w.tick(ticks);
    QTest::keyRelease(&w.mainWindow, qtKey);
}

void startGame(Windows& w) {
    hold(w, Qt::Key_Space, 1);
    QCOMPARE(w.game().GameState, StatePlay);
}

bool bombDropped(const Game& g) {
    for (auto timer : g.BombTable.timer)
        if (timer != 0) return true;
    return false;
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT
  private slots:
    void chosenKeysPlayAndAreKept();
    void refusals_data();
    void refusals();
    void restoreDefaultsAndCancel();
    void keptKeysThatCannotBeBound_data();
    void keptKeysThatCannotBeBound();
};

// LEFT on A and BOMB on Z: A walks her left and Z drops a bomb, while the
// arrow and SHIFT only count as "a key"; the next run has the same keys.
void ControlsTest::chosenKeysPlayAndAreKept() {
    auto settings = std::make_shared<SettingsDir>();
    {
        Windows w(true, 0, settings);
        QStringList said;
        QVERIFY(runControls(w, [&said](ControlsDialog* d) {
            said << press(d, Control::Left, Qt::Key_A) << press(d, Control::Bomb, Qt::Key_Z);
            said << d->keyButtons[int(Control::Left)]->text()
                 << d->keyButtons[int(Control::Bomb)]->text();
            d->okButton->click();
        }));
        QCOMPARE(said, QStringList({"LEFT is now A.", "BOMB is now Z.", "A", "Z"}));
        QCOMPARE(settings->value("controls/left"), QStringLiteral("A"));
        QCOMPARE(settings->value("controls/bomb"), QStringLiteral("Z"));
        QCOMPARE(settings->value("controls/right"), QStringLiteral("Right"));
    }
    Windows w(true, 0, settings);
    QCOMPARE(QString::fromStdString(w.mainWindow.keyBindings().key(int(Control::Left))), "A");
    // KEYS AND RULES names them.
    const QString keysPage =
        QString::fromStdString(helpPageText(HelpHost::Desktop, 1, w.mainWindow.keyBindings()));
    QVERIFY2(keysPage.contains(
                 "LEFT A RIGHT RIGHT ARROW\nUP UP ARROW DOWN DOWN ARROW\nBOMB Z START SPACE\n"),
             qPrintable(keysPage));
    w.help.showPage(1);
    Surface expected(HelpWidth, HelpHeight);
    drawHelpPage(expected, 1, w.game().spriteSheet, w.editor.paletteStrip());
    QVERIFY(std::equal(expected.data(), expected.data() + HelpWidth * HelpHeight,
                       w.help.picture.data()));
    startGame(w);
    Game& g = w.game();
    const int startX = g.Player.x;
    hold(w, Qt::Key_Left, 4); // no longer LEFT
    QCOMPARE(g.Player.x, startX);
    QCOMPARE(g.KeyState.left, 0);
    hold(w, Qt::Key_Shift, 2); // no longer BOMB
    QVERIFY(!bombDropped(g));
    hold(w, Qt::Key_A, 4);
    QVERIFY2(g.Player.x < startX, "A walks her left");
    QCOMPARE(g.KeyState.left, 0); // and lets go
    hold(w, Qt::Key_Z, 1);
    QVERIFY2(bombDropped(g), "Z drops a bomb");
}

void ControlsTest::refusals_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("the key of another control") << int(Control::Right) << int(Qt::Key_Shift)
                                                << "SHIFT is already the key of BOMB: it cannot be "
                                                   "the key of RIGHT too.";
    QTest::newRow("a key bound a moment ago") << int(Control::Up) << int(Qt::Key_A)
                                              << "A is already the key of LEFT: it cannot be the "
                                                 "key of UP too.";
    QTest::newRow("F5") << int(Control::Up) << int(Qt::Key_F5)
                        << "F5 belongs to the menus (F1 to F12 and Esc cannot be bound): choose "
                           "another key for UP.";
    QTest::newRow("F12") << int(Control::Bomb) << int(Qt::Key_F12)
                         << "F12 belongs to the menus (F1 to F12 and Esc cannot be bound): choose "
                            "another key for BOMB.";
    QTest::newRow("Esc") << int(Control::Start) << int(Qt::Key_Escape)
                         << "ESC belongs to the menus (F1 to F12 and Esc cannot be bound): choose "
                            "another key for START.";
}

// A refused key changes nothing, and the dialog stays open (even for Esc).
void ControlsTest::refusals() {
    QFETCH(int, control);
    QFETCH(int, key);
    QFETCH(QString, message);
    Windows w;
    QString said;
    QStringList shown;
    bool open = false;
    QVERIFY(runControls(w, [&](ControlsDialog* d) {
        press(d, Control::Left, Qt::Key_A);
        said = press(d, Control(control), Qt::Key(key));
        open = d->isVisible();
        for (QPushButton* b : d->keyButtons) shown << b->text();
        d->okButton->click();
    }));
    QCOMPARE(said, message);
    QVERIFY(open);
    QCOMPARE(shown, QStringList({"A", "RIGHT ARROW", "UP ARROW", "DOWN ARROW", "SHIFT", "SPACE",
                                 "BACKSPACE"}));
    QCOMPARE(w.settings->value("controls/left"), QStringLiteral("A"));
    QCOMPARE(w.settings->value(QStringLiteral("controls/") + controlInfo(control).id),
             QString::fromLatin1(controlInfo(control).defaultKey));
}

void ControlsTest::restoreDefaultsAndCancel() {
    Windows w;
    w.settings->setValue("controls/left", "A");
    w.settings->setValue("controls/start", "Return");
    Windows again(true, 0, w.settings);
    QVERIFY(!again.mainWindow.keyBindings().isDefault());
    // CANCEL drops a change.
    QVERIFY(runControls(again, [](ControlsDialog* d) {
        press(d, Control::Down, Qt::Key_S);
        d->cancelButton->click();
    }));
    QCOMPARE(w.settings->value("controls/down"), QString());
    QCOMPARE(again.mainWindow.gameKeyOf(Qt::Key_S), int('S'));
    // RESTORE DEFAULTS and OK: the arrows, SHIFT and SPACE again.
    QVERIFY(runControls(again, [](ControlsDialog* d) {
        d->restoreButton->click();
        d->okButton->click();
    }));
    QVERIFY(again.mainWindow.keyBindings().isDefault());
    QCOMPARE(w.settings->value("controls/left"), QStringLiteral("Left"));
    QCOMPARE(again.mainWindow.gameKeyOf(Qt::Key_Left), int(VkLeft));
    QCOMPARE(again.mainWindow.gameKeyOf(Qt::Key_A), int('A'));
    QCOMPARE(again.mainWindow.gameKeyOf(Qt::Key_Return), int(VkReturn));
}

void ControlsTest::keptKeysThatCannotBeBound_data() {
    QTest::addColumn<QStringList>("kept"); // control id, key, ...
    QTest::addColumn<QStringList>("keys"); // what LEFT, RIGHT and BOMB are then
    QTest::newRow("swapped arrows")
        << QStringList{"left", "Right", "right", "Left"} << QStringList{"Right", "Left", "Shift"};
    QTest::newRow("a menu key") << QStringList{"left", "F3", "bomb", "Z"}
                                << QStringList{"Left", "Right", "Shift"};
    QTest::newRow("one key twice")
        << QStringList{"left", "Z", "bomb", "Z"} << QStringList{"Left", "Right", "Shift"};
    QTest::newRow("blank") << QStringList{"left", "  ", "bomb", "X"}
                           << QStringList{"Left", "Right", "X"};
}

// A settings file edited by hand never leaves the game without its controls.
void ControlsTest::keptKeysThatCannotBeBound() {
    QFETCH(QStringList, kept);
    QFETCH(QStringList, keys);
    auto settings = std::make_shared<SettingsDir>();
    for (int i = 0; i + 1 < kept.size(); i += 2)
        settings->setValue(QStringLiteral("controls/") + kept[i], kept[i + 1]);
    Windows w(true, 0, settings);
    const KeyBindings& b = w.mainWindow.keyBindings();
    QCOMPARE((QStringList{QString::fromStdString(b.key(int(Control::Left))),
                          QString::fromStdString(b.key(int(Control::Right))),
                          QString::fromStdString(b.key(int(Control::Bomb)))}),
             keys);
}

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
