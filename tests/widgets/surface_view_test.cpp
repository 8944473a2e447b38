// SurfaceView on its own: showChanges() repaints only the blocks that
// changed, scaled, and whatever paints the view (a show, a new scale, an
// update(), a repaint of a few screen pixels) the screen ends up exactly the
// surface at every scale.
#include "tests/widgets/screen_probe.h"

#include "session/shown_frame.h"
#include "widgets/surface_view.h"

#include <QTest>

#include <memory>
#include <random>

namespace {

constexpr int B = ShownFrame::BlockSize;

// A playfield-sized surface with a different colour in every pixel.
void drawBackground(Surface& s) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) s.set(x, y, static_cast<Pixel>(x * 5 + y * 3000));
}

void fill(Surface& s, QRect r, Pixel colour) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) s.set(x, y, colour);
}

// A view of `surface` alone in a shown window, drawn once in full.
struct Shown {
    Shown(Surface& surface, int scale)
        : window(std::make_unique<QWidget>()), view(new SurfaceView(surface, window.get(), scale)),
          log(view) {
        window->setFixedSize(view->size());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window is never shown");
        log.clear();
    }
    std::unique_ptr<QWidget> window;
    SurfaceView* view;
    PaintLog log;
};

QRegion scaled(const QRegion& region, int scale) {
    QRegion out;
    for (const QRect& r : region) out += QRect(r.topLeft() * scale, r.size() * scale);
    return out;
}

} // namespace

class SurfaceViewTest : public QObject {
    Q_OBJECT
  private slots:
    void repaintsOnlyWhatChanged_data();
    void repaintsOnlyWhatChanged();
    void framesOfMovingSpritesEndOnTheSurface_data();
    void framesOfMovingSpritesEndOnTheSurface();
    void otherPaintsKeepTheScreenRight_data();
    void otherPaintsKeepTheScreenRight();
};

void SurfaceViewTest::repaintsOnlyWhatChanged_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QList<QRect>>("drawn"); // in surface pixels
    QTest::addColumn<QRegion>("repainted");  // in surface pixels
    const QList<std::pair<const char*, std::pair<QList<QRect>, QRegion>>> cases = {
        {"nothing", {{}, QRegion()}},
        {"one pixel in the first corner", {{QRect(0, 0, 1, 1)}, QRegion(0, 0, 1, 1)}},
        {"one pixel in the last corner", {{QRect(511, 383, 1, 1)}, QRegion(511, 383, 1, 1)}},
        {"a sprite off the grid", {{QRect(40, 20, 32, 32)}, QRegion(40, 20, 32, 32)}},
        {"two sprites",
         {{QRect(0, 100, 32, 32), QRect(300, 300, 32, 32)},
          QRegion(0, 100, 32, 32) + QRegion(300, 300, 32, 32)}},
        {"a whole row", {{QRect(0, 200, 512, 1)}, QRegion(0, 200, 512, 1)}},
        // Pixels in blocks side by side: the rectangle around them.
        {"two pixels in neighbouring blocks",
         {{QRect(10, 5, 1, 1), QRect(20, 9, 1, 1)}, QRegion(10, 5, 11, 5)}},
    };
    for (int scale = 1; scale <= 4; ++scale)
        for (const auto& [name, c] : cases)
            QTest::addRow("x%d %s", scale, name) << scale << c.first << c.second;
}

void SurfaceViewTest::repaintsOnlyWhatChanged() {
    QFETCH(int, scale);
    QFETCH(QList<QRect>, drawn);
    QFETCH(QRegion, repainted);
    Surface surface(512, 384);
    drawBackground(surface);
    Shown shown(surface, scale);

    shown.view->showChanges(); // all of it is on the screen already
    QCOMPARE(shown.log.paints, 0);
    for (const QRect& r : drawn) fill(surface, r, 0x00FF00);
    shown.view->showChanges();
    QCOMPARE(shown.log.paints, repainted.isEmpty() ? 0 : 1);
    QCOMPARE(regionDiffers(shown.log.painted, scaled(repainted, scale)), QString());
    QCOMPARE(screenDiffers(shown.view, surface, scale), QString());
}

void SurfaceViewTest::framesOfMovingSpritesEndOnTheSurface_data() {
    QTest::addColumn<int>("scale");
    for (int scale = 1; scale <= 4; ++scale) QTest::addRow("x%d", scale) << scale;
}

// Sprites walking over a background, drawn as the engine draws a tick: the
// background copied back in full, then the sprites at their new places.
void SurfaceViewTest::framesOfMovingSpritesEndOnTheSurface() {
    QFETCH(int, scale);
    Surface background(512, 384);
    drawBackground(background);
    Surface surface = background;
    Shown shown(surface, scale);
    std::mt19937 random(scale);
    QPoint sprites[5];
    for (QPoint& p : sprites) p = QPoint(random() % 480, random() % 352);
    for (int frame = 0; frame < 30; ++frame) {
        const Surface before = surface;
        surface.blit(0, 0, 512, 384, background, 0, 0, Rop::Copy);
        for (QPoint& p : sprites) {
            p += QPoint(int(random() % 17) - 8, int(random() % 17) - 8);
            p = QPoint(qBound(0, p.x(), 480), qBound(0, p.y(), 352));
            fill(surface, QRect(p, QSize(32, 32)), 0x0000FF + frame);
        }
        // Where the sprites were and where they are now, and no more.
        shown.log.clear();
        shown.view->showChanges();
        QCOMPARE(shown.log.paints, 1);
        QCOMPARE(repaintDiffers(shown.log.painted, before, surface, scale), QString());
        if (frame % 10 == 9) QCOMPARE(screenDiffers(shown.view, surface, scale), QString());
    }
}

void SurfaceViewTest::otherPaintsKeepTheScreenRight_data() {
    QTest::addColumn<int>("scale");
    for (int scale = 1; scale <= 4; ++scale) QTest::addRow("x%d", scale) << scale;
}

void SurfaceViewTest::otherPaintsKeepTheScreenRight() {
    QFETCH(int, scale);
    Surface surface(512, 384);
    drawBackground(surface);
    Shown shown(surface, scale);
    SurfaceView* view = shown.view;

    // A repaint of a screen pixel draws a changed pixel (at scale 2 and
    // more, a part of its square); the pixel then goes back to what was
    // shown before, and is repainted: at 1x alone, else with its whole block,
    // whose squares are no longer known.
    const Pixel old = surface.at(10, 10);
    surface.set(10, 10, 0xFF0000);
    view->repaint(QRect(10 * scale + scale / 2, 10 * scale, 1, 1));
    surface.set(10, 10, old);
    shown.log.clear();
    view->showChanges();
    QCOMPARE(regionDiffers(shown.log.painted,
                           scaled(scale == 1 ? QRegion(10, 10, 1, 1) : QRegion(0, 0, B, B), scale)),
             QString());
    QCOMPARE(screenDiffers(view, surface, scale), QString());

    // Hidden, nothing is drawn; shown again, all of it is, and no more after.
    shown.window->hide();
    fill(surface, QRect(100, 100, 50, 50), 0x00FFFF);
    view->showChanges();
    shown.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    QTRY_COMPARE(screenDiffers(view, surface, scale), QString());
    shown.log.clear();
    view->showChanges();
    QCOMPARE(shown.log.paints, 0);

    // A change shown through update(), as the help window shows its pages.
    fill(surface, QRect(200, 10, 8, 8), 0xFFFF00);
    view->update();
    QTRY_COMPARE(screenDiffers(view, surface, scale), QString());
    shown.log.clear();
    view->showChanges();
    QCOMPARE(shown.log.paints, 0);

    // Another scale: all of it drawn again, larger or smaller.
    const int other = scale % 4 + 1;
    fill(surface, QRect(300, 300, 8, 8), 0xFF00FF);
    view->setScale(other);
    shown.window->setFixedSize(view->size());
    QTRY_COMPARE(screenDiffers(view, surface, other), QString());
    fill(surface, QRect(0, 0, 1, 1), 0x808080);
    shown.log.clear();
    view->showChanges();
    QCOMPARE(regionDiffers(shown.log.painted, scaled(QRegion(0, 0, 1, 1), other)), QString());
    QCOMPARE(screenDiffers(view, surface, other), QString());
}

QTEST_MAIN(SurfaceViewTest)
#include "surface_view_test.moc"
