// What a view has put on the screen, for the tests of repainting: the areas
// of its paint events, and the pixels its window's backing store holds (what
// Qt shows on the screen).
#pragma once

#include "game/surface.h"
#include "session/shown_frame.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QStringList>
#include <QWidget>

// Collects the areas `view` paints, in its own pixels.
class PaintLog : public QObject {
  public:
    explicit PaintLog(QWidget* view) { view->installEventFilter(this); }

    QRegion painted;
    int paints = 0;
    void clear() {
        painted = QRegion();
        paints = 0;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

// Whether two regions cover the same pixels (QRegion's == also compares how
// they are cut into rectangles): empty when they do, else both described.
inline QString regionDiffers(const QRegion& actual, const QRegion& expected) {
    if ((actual ^ expected).isEmpty()) return {};
    const auto describe = [](const QRegion& region) {
        QStringList rects;
        for (const QRect& r : region)
            rects << QStringLiteral("%1,%2 %3x%4")
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
        return rects.isEmpty() ? QStringLiteral("nothing") : rects.join(QStringLiteral(" + "));
    };
    return QStringLiteral("%1, not %2").arg(describe(actual), describe(expected));
}

// The blocks of ShownFrame::BlockSize pixels (in surface pixels) where two
// frames of one size differ, and all of them times `scale`.
inline QRegion changedBlocks(const Surface& before, const Surface& after, int scale = 1) {
    constexpr int B = ShownFrame::BlockSize;
    QRegion changed;
    for (int y = 0; y < after.height(); y += B)
        for (int x = 0; x < after.width(); x += B) {
            const int w = qMin(B, after.width() - x), h = qMin(B, after.height() - y);
            bool differs = false;
            for (int yy = y; yy < y + h && !differs; ++yy)
                for (int xx = x; xx < x + w; ++xx)
                    differs = differs || after.at(xx, yy) != before.at(xx, yy);
            if (differs) changed += QRect(x * scale, y * scale, w * scale, h * scale);
        }
    return changed;
}

// The pixels where two frames of one size differ, times `scale`.
inline QRegion changedPixels(const Surface& before, const Surface& after, int scale = 1) {
    QRegion changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width();) {
            if (after.at(x, y) == before.at(x, y)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < after.width() && after.at(end, y) != before.at(end, y)) ++end;
            changed += QRect(x * scale, y * scale, (end - x) * scale, scale);
            x = end;
        }
    return changed;
}

// Whether `painted` is a right repaint of the change from `before` to
// `after` at `scale`: every pixel that changed, and only blocks that changed.
// Empty when it is, else what is wrong.
inline QString repaintDiffers(const QRegion& painted, const Surface& before, const Surface& after,
                              int scale) {
    const QRegion missed = changedPixels(before, after, scale) - painted;
    if (!missed.isEmpty())
        return QStringLiteral("not repainted: ") + regionDiffers(missed, QRegion());
    const QRegion extra = painted - changedBlocks(before, after, scale);
    if (!extra.isEmpty())
        return QStringLiteral("repainted but unchanged: ") + regionDiffers(extra, QRegion());
    return {};
}

// The pixels of `view` as its window last drew them for the screen, in
// device pixels: its part of the window's backing store, from which Qt
// puts the window on the screen.
inline QImage onScreen(QWidget* view) {
    QWidget* window = view->window();
    auto* store = window->backingStore()
                      ? dynamic_cast<QImage*>(window->backingStore()->paintDevice())
                      : nullptr;
    if (!store) return {};
    const qreal ratio = store->devicePixelRatio();
    const QRect area(view->mapTo(window, QPoint()) * ratio, view->size() * ratio);
    return store->copy(area).convertToFormat(QImage::Format_RGB32);
}

// Where the screen shows `view` other than `surface` with each pixel a
// `scale` x `scale` square (times the screen's device pixel ratio): the
// first wrong pixel, or an empty text when all are right.
inline QString screenDiffers(QWidget* view, const Surface& surface, int scale) {
    const QImage shown = onScreen(view);
    const qreal ratio = view->devicePixelRatioF();
    const QSize wanted = QSize(surface.width(), surface.height()) * scale * ratio;
    if (shown.size() != wanted)
        return QStringLiteral("the screen shows %1 x %2 pixels, not %3 x %4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(wanted.width())
            .arg(wanted.height());
    const double step = scale * ratio;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const Pixel* row = surface.row(int(y / step));
        for (int x = 0; x < shown.width(); ++x)
            if (line[x] != (row[int(x / step)] | Black))
                return QStringLiteral("screen pixel %1, %2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(line[x], 8, 16, QLatin1Char('0'))
                    .arg(row[int(x / step)] | Black, 8, 16, QLatin1Char('0'));
    }
    return {};
}
