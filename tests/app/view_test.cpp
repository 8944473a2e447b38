// The VIEW menu: ZOOM IN, ZOOM OUT and ACTUAL SIZE between 1x and what fits
// the screen, remembered across runs and overridden by --scale; FULL SCREEN
// with the game centred on black at the largest whole scale that fits, Esc
// leaving it; the main window and the editor alike, the editor's mouse kept
// exact. Run on three screens: a 1920 x 1200 desktop, a 2560 x 2048 one with
// room for 4x, and an 800 x 800 one too small for 2x.
#include "tests/app/windows.h"

#include "game/sprite_sheet.h"

#include <QMenuBar>
#include <QScreen>

namespace {

QWidget* child(QWidget& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

QRect screenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The largest zoom whose window fits each test screen, and the scale full
// screen shows the game at there.
int largestWindowZoom() {
    const QString name = QGuiApplication::primaryScreen()->name();
    return name == "large" ? 4 : name == "desktop" ? 2 : 1;
}
int fullScreenScale() {
    const QString name = QGuiApplication::primaryScreen()->name();
    return name == "large" ? 4 : name == "desktop" ? 2 : 1;
}

void key(QWidget& window, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&window, k, modifiers);
}

// The main window shows the game at `scale`, in a window of just that size
// that lies on the screen.
bool mainWindowAt(Windows& w, int scale) {
    MainWindow& m = w.mainWindow;
    return m.scale() == scale && m.centralWidget()->size() == QSize(512, 416) * scale &&
           child(m, "playfieldView")->geometry() == QRect(0, 0, 512 * scale, 384 * scale) &&
           child(m, "statusBarView")->geometry() ==
               QRect(0, 384 * scale, 512 * scale, 32 * scale) &&
           viewShows(child(m, "playfieldView"), w.game().playfield, scale) &&
           viewShows(child(m, "statusBarView"), w.game().statusBar, scale) &&
           m.minimumSize() == m.maximumSize() && !m.isFullScreen() && m.menuBar()->isVisible();
}

bool onScreen(QWidget& window) {
    return screenArea().contains(window.frameGeometry());
}

// The views of `window` centred on its screen at `scale`, the rest black.
bool fillsTheScreen(QWidget& window, const char* topView, int scale) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint origin((screen.width() - 512 * scale) / 2, (screen.height() - 416 * scale) / 2);
    auto* stage = qobject_cast<QWidget*>(child(window, topView)->parent());
    return window.isFullScreen() && window.geometry() == screen &&
           stage->geometry() == window.rect() &&
           child(window, topView)->geometry() == QRect(origin, QSize(512, 384) * scale) &&
           !static_cast<QMainWindow&>(window).menuBar()->isVisible();
}

} // namespace

class ViewTest : public QObject {
    Q_OBJECT
  private slots:
    void zoomCommands();
    void zoomIsSharedWithTheEditor();
    void rememberedZoom_data();
    void rememberedZoom();
    void commandLineOverridesForOneRun();
    void fullScreen();
    void fullScreenInTheEditor();
    void zoomFromAnotherWindow();
};

void ViewTest::zoomCommands() {
    Windows w;
    w.game().startGame();
    w.tick(2);
    MainWindow& m = w.mainWindow;
    QVERIFY(activate(&m));
    QVERIFY(mainWindowAt(w, 1));
    QVERIFY(!m.viewMenu()->zoomOutAction->isEnabled());

    // Up to the largest zoom that fits, by both keys, each time about the
    // same centre and on the screen.
    const int largest = largestWindowZoom();
    for (int scale = 2; scale <= largest; ++scale) {
        const QPoint centre = m.frameGeometry().center();
        key(m, scale % 2 ? Qt::Key_Equal : Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(mainWindowAt(w, scale));
        QVERIFY(onScreen(m));
        const QRect frame = m.frameGeometry(), area = screenArea();
        const bool atAnEdge = frame.left() == area.left() || frame.top() == area.top() ||
                              frame.right() == area.right() || frame.bottom() == area.bottom();
        QVERIFY(atAnEdge || (frame.center() - centre).manhattanLength() <= 2);
        QCOMPARE(w.settings->value("view/zoom"), QString::number(scale));
    }
    // No further: the window would not fit.
    QVERIFY(!m.viewMenu()->zoomInAction->isEnabled());
    key(m, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(mainWindowAt(w, largest));

    if (largest > 1) {
        key(m, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(mainWindowAt(w, largest - 1));
        key(m, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(mainWindowAt(w, 1));
        QVERIFY(onScreen(m));
        QCOMPARE(w.settings->value("view/zoom"), QStringLiteral("1"));
    }
    // The game went on being drawn: a tick at the new size shows the new frame.
    w.tick();
    QVERIFY(mainWindowAt(w, 1));
}

// One zoom for both windows; the editor's mouse finds the cell at every zoom.
void ViewTest::zoomIsSharedWithTheEditor() {
    if (largestWindowZoom() < 2) QSKIP("no room for 2x on this screen");
    Windows w;
    MainWindow& m = w.mainWindow;
    EditorWindow& e = w.editor;
    QVERIFY(activate(&m));
    key(m, Qt::Key_Plus, Qt::ControlModifier);
    key(m, Qt::Key_F2);
    QVERIFY(activate(&e));
    QCOMPARE(child(e, "roomView")->geometry(), QRect(0, 0, 1024, 768));
    QCOMPARE(child(e, "paletteView")->geometry(), QRect(0, 768, 1024, 64));
    QCOMPARE(e.size(), QSize(1024, 832 + e.menuBar()->sizeHint().height()));
    QVERIFY(viewShows(child(e, "roomView"), e.roomImage(), 2));

    QTest::mouseClick(child(e, "paletteView"), Qt::LeftButton, {}, QPoint(3 * 64 + 63, 10));
    QCOMPARE(e.pickedTile(), CodeBrick);
    QTest::mouseClick(child(e, "roomView"), Qt::LeftButton, {}, QPoint(5 * 64 + 63, 4 * 64));
    QCOMPARE(e.roomSet()[4 * RoomColumns + 5], CodeBrick);

    // ACTUAL SIZE in the editor: both windows at 1x, the mouse exact again.
    key(e, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(child(e, "roomView")->geometry(), QRect(0, 0, 512, 384));
    QCOMPARE(e.size(), QSize(512, 416 + e.menuBar()->sizeHint().height()));
    QTest::mouseClick(child(e, "roomView"), Qt::RightButton, {}, QPoint(5 * 32 + 31, 4 * 32 + 31));
    QCOMPARE(e.roomSet()[4 * RoomColumns + 5], CodeEmpty);
    QTest::mouseClick(child(e, "roomView"), Qt::LeftButton, {}, QPoint(6 * 32, 4 * 32));
    QCOMPARE(e.roomSet()[4 * RoomColumns + 6], CodeBrick);
    QVERIFY(viewShows(child(e, "roomView"), e.roomImage(), 1));
    QCOMPARE(w.settings->value("view/zoom"), QStringLiteral("1"));

    // The set was painted on: QUIT asks about the changes.
    auto box = answerBox(QMessageBox::Discard, QStringLiteral("Save the changes"));
    key(e, Qt::Key_Escape);
    QVERIFY(box->opened);
    QVERIFY(m.isVisible());
    QVERIFY(mainWindowAt(w, 1));
}

void ViewTest::rememberedZoom_data() {
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<int>("scale");
    QTest::newRow("nothing") << QString() << 1;
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("%d, as far as it fits", n)
            << QString::number(n) << qMin(n, largestWindowZoom());
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("5") << "5" << 1;
    QTest::newRow("-2") << "-2" << 1;
    QTest::newRow("two") << "two" << 1;
    QTest::newRow("2.5") << "2.5" << 1;
}

// A restart opens at the zoom last chosen, or at 1x when nothing sensible is
// remembered. A zoom too large for this screen is brought down for the run.
void ViewTest::rememberedZoom() {
    QFETCH(QString, remembered);
    QFETCH(int, scale);
    auto settings = std::make_shared<SettingsDir>();
    if (!remembered.isNull()) settings->setValue("view/zoom", remembered);
    {
        Windows w(true, 0, settings);
        QVERIFY(mainWindowAt(w, scale));
        QCOMPARE(child(w.editor, "roomView")->width() / 512, scale);
        // Placed on the screen by the usual rule, at that size.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(
            w.mainWindow.frameGeometry().topLeft(),
            QPoint(screen.width() / 2 - 256 * scale, qMax(0, screen.height() / 2 - 240 * scale)));
    }
    // Opening it changed nothing that is remembered.
    QCOMPARE(settings->value("view/zoom"), remembered.isNull() ? QString() : remembered);

    // A zoom chosen in one run opens the next.
    if (largestWindowZoom() < 2) return;
    {
        Windows w(true, 0, settings);
        QVERIFY(activate(&w.mainWindow));
        key(w.mainWindow, Qt::Key_0, Qt::ControlModifier);
        key(w.mainWindow, Qt::Key_Plus, Qt::ControlModifier);
    }
    Windows again(true, 0, settings);
    QVERIFY(mainWindowAt(again, 2));
}

void ViewTest::commandLineOverridesForOneRun() {
    auto settings = std::make_shared<SettingsDir>();
    settings->setValue("view/zoom", "2");
    {
        // --scale 3 is kept even where 3x does not fit.
        Windows w(true, 3, settings);
        QVERIFY(mainWindowAt(w, 3));
        QCOMPARE(child(w.editor, "roomView")->width() / 512, 3);
    }
    QCOMPARE(settings->value("view/zoom"), QStringLiteral("2"));
    {
        // A zoom chosen in the menu during such a run is remembered.
        Windows w(true, 1, settings);
        QVERIFY(activate(&w.mainWindow));
        key(w.mainWindow, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(mainWindowAt(w, 1));
        QCOMPARE(settings->value("view/zoom"), QStringLiteral("2"));
        key(w.mainWindow, Qt::Key_0, Qt::ControlModifier); // already 1x: nothing to do
        QCOMPARE(settings->value("view/zoom"), QStringLiteral("2"));
        if (largestWindowZoom() >= 2) {
            key(w.mainWindow, Qt::Key_Plus, Qt::ControlModifier);
            key(w.mainWindow, Qt::Key_Minus, Qt::ControlModifier);
            QCOMPARE(settings->value("view/zoom"), QStringLiteral("1"));
        }
    }
}

void ViewTest::fullScreen() {
    Windows w;
    MainWindow& m = w.mainWindow;
    w.game().startGame();
    w.tick(3);
    QVERIFY(activate(&m));
    const QRect windowed = m.geometry();

    key(m, Qt::Key_F11);
    const int fit = fullScreenScale();
    QTRY_VERIFY(fillsTheScreen(m, "playfieldView", fit));
    QCOMPARE(m.scale(), fit);
    QVERIFY(viewShows(child(m, "playfieldView"), w.game().playfield, fit));
    QVERIFY(viewShows(child(m, "statusBarView"), w.game().statusBar, fit));
    QVERIFY(m.viewMenu()->fullScreenAction->isChecked());

    // The menus' keys still act while the menu bar is hidden.
    key(m, Qt::Key_F4);
    QVERIFY(m.pauseAction->isChecked());
    key(m, Qt::Key_F4);
    QVERIFY(!m.pauseAction->isChecked());

    // The zoom keys choose a smaller scale for full screen only.
    if (fit > 1) {
        key(m, Qt::Key_Minus, Qt::ControlModifier);
        QTRY_VERIFY(fillsTheScreen(m, "playfieldView", fit - 1));
        key(m, Qt::Key_Plus, Qt::ControlModifier);
        QTRY_VERIFY(fillsTheScreen(m, "playfieldView", fit));
        key(m, Qt::Key_0, Qt::ControlModifier);
        QTRY_VERIFY(fillsTheScreen(m, "playfieldView", 1));
        QVERIFY(viewShows(child(m, "playfieldView"), w.game().playfield, 1));
    }
    QCOMPARE(w.settings->value("view/zoom"), QString());

    // Esc leaves full screen, and nothing else: the program goes on.
    QVERIFY(!endsTheProgram([&] { key(m, Qt::Key_Escape); }));
    QVERIFY(mainWindowAt(w, 1));
    QTRY_COMPARE(m.geometry(), windowed);
    QCOMPARE(w.game().KeyState.any, 0);

    // F11 twice: in and out; full screen starts at the largest scale again.
    key(m, Qt::Key_F11);
    QTRY_VERIFY(fillsTheScreen(m, "playfieldView", fit));
    key(m, Qt::Key_F11);
    QVERIFY(mainWindowAt(w, 1));
    QTRY_COMPARE(m.geometry(), windowed);
    QVERIFY(!m.viewMenu()->fullScreenAction->isChecked());

    // Out of full screen, Esc is QUIT again.
    QVERIFY(endsTheProgram([&] { key(m, Qt::Key_Escape); }));
}

// The editor shows the room full screen too when the game was, with its
// mouse mapped to the centred room; Esc there leaves full screen, not the editor.
void ViewTest::fullScreenInTheEditor() {
    Windows w;
    MainWindow& m = w.mainWindow;
    EditorWindow& e = w.editor;
    QVERIFY(activate(&m));
    key(m, Qt::Key_F11);
    key(m, Qt::Key_F2);
    QVERIFY(activate(&e));
    const int fit = fullScreenScale();
    QTRY_VERIFY(fillsTheScreen(e, "roomView", fit));
    QVERIFY(viewShows(child(e, "roomView"), e.roomImage(), fit));

    // Mouse positions on the views, which moved to the middle of the screen.
    QTest::mouseClick(child(e, "paletteView"), Qt::LeftButton, {}, QPoint(6 * 32 * fit, 0));
    QCOMPARE(e.pickedTile(), CodeApple);
    QTest::mouseClick(child(e, "roomView"), Qt::LeftButton, {},
                      QPoint(14 * 32 * fit + 32 * fit - 1, 10 * 32 * fit + 32 * fit - 1));
    QCOMPARE(e.roomSet()[10 * RoomColumns + 14], CodeApple);
    QTest::mouseClick(child(e, "roomView"), Qt::LeftButton, {}, QPoint(32 * fit - 1, 0));
    QCOMPARE(e.roomSet()[1], CodeEmpty); // the stone column stays

    {
        auto box = answerBox(QMessageBox::No);
        key(e, Qt::Key_Escape);
        QVERIFY(!box->opened);
    }
    QVERIFY(!e.isFullScreen());
    QVERIFY(e.menuBar()->isVisible());
    QCOMPARE(child(e, "roomView")->geometry(), QRect(0, 0, 512, 384));
    QVERIFY(e.isVisible());

    // Now Esc is the editor's QUIT, and the game's window comes back windowed,
    // asking about the changes painted.
    auto box = answerBox(QMessageBox::Discard, QStringLiteral("Save the changes"));
    key(e, Qt::Key_Escape);
    QVERIFY(box->opened);
    QVERIFY(m.isVisible());
    QVERIFY(mainWindowAt(w, 1));
}

// The main menu's zoom keys act from a window without them, as every main
// menu shortcut does.
void ViewTest::zoomFromAnotherWindow() {
    if (largestWindowZoom() < 2) QSKIP("no room for 2x on this screen");
    Windows w;
    w.mainWindow.onWait();
    QVERIFY(activate(&w.waitDialog));
    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(mainWindowAt(w, 2));
    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(mainWindowAt(w, 1));
    // Ctrl++ typed as most keyboards type it, with Shift.
    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_Plus,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(mainWindowAt(w, 2));
    // Shift with an F-key makes another key.
    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(w.game().SoundOn, 1);
}

QTEST_MAIN(ViewTest)
#include "view_test.moc"
