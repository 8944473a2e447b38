// --scale N: the playfield, the status bar and the editor's views drawn N
// times larger, each game pixel a crisp N x N square, the windows placed by
// their size, and the editor's mouse mapped back to room cells and strip
// slots. Run a second time with QT_SCALE_FACTOR=2, as on a high-DPI screen.
#include "tests/app/windows.h"
#include "tests/widgets/screen_probe.h"

#include "game/sprite_sheet.h"
#include "widgets/surface_view.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

namespace {

QWidget* child(QWidget& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

void pressRoom(EditorWindow& editor, Qt::MouseButton button, QPoint at) {
    QTest::mousePress(child(editor, "roomView"), button, {}, at);
    QTest::mouseRelease(child(editor, "roomView"), button, {}, at);
}

void moveOverRoom(EditorWindow& editor, Qt::MouseButtons held, QPoint at) {
    QWidget* view = child(editor, "roomView");
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton,
                     held, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

std::uint8_t cell(EditorWindow& editor, int row, int column) {
    return editor.roomSet()[row * RoomColumns + column];
}

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT
  private slots:
    void windowsAreNTimesLarger_data();
    void windowsAreNTimesLarger();
    void partRepaintsDrawWholePixels();
    void playRepaintsWhatChanged_data();
    void playRepaintsWhatChanged();
    void editorMouseFindsTheCell_data();
    void editorMouseFindsTheCell();
};

void ScaleTest::windowsAreNTimesLarger_data() {
    QTest::addColumn<int>("scale");
    for (int n = 1; n <= 4; ++n) QTest::addRow("x%d", n) << n;
}

void ScaleTest::windowsAreNTimesLarger() {
    QFETCH(int, scale);
    Windows w(true, scale);
    w.game().startGame();
    w.tick(3);
    QCOMPARE(w.mainWindow.centralWidget()->size(), QSize(512, 416) * scale);
    QCOMPARE(child(w.mainWindow, "playfieldView")->geometry(),
             QRect(0, 0, 512 * scale, 384 * scale));
    QCOMPARE(child(w.mainWindow, "statusBarView")->geometry(),
             QRect(0, 384 * scale, 512 * scale, 32 * scale));
    QVERIFY(viewShows(child(w.mainWindow, "playfieldView"), w.game().playfield, scale));
    QVERIFY(viewShows(child(w.mainWindow, "statusBarView"), w.game().statusBar, scale));

    w.mainWindow.onEditMode();
    EditorWindow& e = w.editor;
    QCOMPARE(child(e, "roomView")->geometry(), QRect(0, 0, 512 * scale, 384 * scale));
    QCOMPARE(child(e, "paletteView")->geometry(), QRect(0, 384 * scale, 512 * scale, 32 * scale));
    QCOMPARE(e.size(), QSize(512 * scale, 416 * scale + e.menuBar()->sizeHint().height()));
    QVERIFY(viewShows(child(e, "roomView"), e.roomImage(), scale));
    QVERIFY(viewShows(child(e, "paletteView"), e.paletteStrip(), scale));

    // Centred by the same rule as at scale 1, the editor 8 N pixels further right.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int top = qMax(0, screen.height() / 2 - 240 * scale);
    QCOMPARE(w.mainWindow.frameGeometry().topLeft(), QPoint(screen.width() / 2 - 256 * scale, top));
    QCOMPARE(e.frameGeometry().topLeft(), QPoint(screen.width() / 2 - 248 * scale, top));
}

// A repaint of a few screen pixels that cut through game pixels still draws
// whole game pixels, each where it belongs.
void ScaleTest::partRepaintsDrawWholePixels() {
    Windows w(true, 3);
    w.game().startGame();
    w.tick();
    QWidget* view = child(w.mainWindow, "playfieldView");
    const Surface& surface = w.game().playfield;
    constexpr QRgb Unpainted = 0xFFFF00FF;
    for (const QRect part : {QRect(1, 2, 4, 5), QRect(95, 95, 2, 2), QRect(700, 400, 31, 17),
                             QRect(1533, 1149, 3, 3)}) {
        QImage image(view->size(), QImage::Format_RGB32);
        image.fill(Unpainted);
        view->render(&image, part.topLeft(), QRegion(part), QWidget::RenderFlags());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const QRgb wanted = surface.at(x / 3, y / 3) | 0xFF000000u;
                if (part.contains(x, y) || pixel != Unpainted)
                    QVERIFY2(pixel == wanted,
                             qPrintable(QStringLiteral("(%1, %2) in %3,%4 %5x%6: %7, not %8")
                                            .arg(x)
                                            .arg(y)
                                            .arg(part.x())
                                            .arg(part.y())
                                            .arg(part.width())
                                            .arg(part.height())
                                            .arg(pixel, 0, 16)
                                            .arg(wanted, 0, 16)));
            }
    }
}

void ScaleTest::playRepaintsWhatChanged_data() {
    QTest::addColumn<int>("scale");
    for (int n = 1; n <= 4; ++n) QTest::addRow("x%d", n) << n;
}

// Each tick of play repaints what changed of the playfield, and
// the status bar only when its line changes; the screen is the game's frame.
void ScaleTest::playRepaintsWhatChanged() {
    QFETCH(int, scale);
    Windows w(true, scale);
    QVERIFY(QTest::qWaitForWindowExposed(&w.mainWindow));
    QWidget* playfield = child(w.mainWindow, "playfieldView");
    QWidget* statusBar = child(w.mainWindow, "statusBarView");
    Game& game = w.game();
    game.startGame();
    PaintLog playfieldLog(playfield), statusLog(statusBar);
    w.mainWindow.keyDown(VkRight);
    int statusChanges = 0;
    for (int t = 0; t < 30; ++t) {
        const Surface before = game.playfield, statusBefore = game.statusBar;
        playfieldLog.clear();
        statusLog.clear();
        w.tick();
        QCOMPARE(repaintDiffers(playfieldLog.painted, before, game.playfield, scale), QString());
        QCOMPARE(repaintDiffers(statusLog.painted, statusBefore, game.statusBar, scale), QString());
        statusChanges += !statusLog.painted.isEmpty();
    }
    QVERIFY(statusChanges > 0); // she took an apple
    QCOMPARE(screenDiffers(playfield, game.playfield, scale), QString());
    QCOMPARE(screenDiffers(statusBar, game.statusBar, scale), QString());
}

void ScaleTest::editorMouseFindsTheCell_data() {
    QTest::addColumn<int>("scale");
    for (int n : {1, 2, 4}) QTest::addRow("x%d", n) << n;
}

void ScaleTest::editorMouseFindsTheCell() {
    QFETCH(int, scale);
    Windows w(true, scale);
    w.mainWindow.onEditMode();
    EditorWindow& e = w.editor;
    const int n = scale;

    // The strip: the last screen pixel of a slot still picks that slot.
    QWidget* strip = child(e, "paletteView");
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(4 * 32 * n - 1, 16 * n));
    QCOMPARE(e.pickedTile(), 3);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(4 * 32 * n, 31 * n));
    QCOMPARE(e.pickedTile(), 4);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip::SlotCount * 32 * n, 0));
    QCOMPARE(e.pickedTile(), 4); // right of the slots: no change

    // The room: the first and the last screen pixel of a cell.
    pressRoom(e, Qt::LeftButton, QPoint(5 * 32 * n, 4 * 32 * n));
    QCOMPARE(cell(e, 4, 5), CodeStone);
    pressRoom(e, Qt::LeftButton, QPoint(7 * 32 * n - 1, 3 * 32 * n - 1));
    QCOMPARE(cell(e, 2, 6), CodeStone);
    QCOMPARE(cell(e, 3, 7), CodeEmpty);
    // Painting while the button is held, erasing with the right one.
    moveOverRoom(e, Qt::LeftButton, QPoint(9 * 32 * n + n / 2, 6 * 32 * n));
    QCOMPARE(cell(e, 6, 9), CodeStone);
    moveOverRoom(e, Qt::RightButton, QPoint(5 * 32 * n + 31 * n, 4 * 32 * n + 31 * n));
    QCOMPARE(cell(e, 4, 5), CodeEmpty);
    QVERIFY(viewShows(child(e, "roomView"), e.roomImage(), scale));

    // Outside the editable cells nothing changes: the wall columns and the
    // bottom row, also one screen pixel short of them.
    const RoomSet before = e.roomSet();
    pressRoom(e, Qt::LeftButton, QPoint(32 * n - 1, 5 * 32 * n));
    pressRoom(e, Qt::LeftButton, QPoint(15 * 32 * n, 5 * 32 * n));
    pressRoom(e, Qt::LeftButton, QPoint(5 * 32 * n, 11 * 32 * n));
    moveOverRoom(e, Qt::LeftButton, QPoint(5 * 32 * n, -1)); // above row 0
    QCOMPARE(e.roomSet(), before);
}

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
