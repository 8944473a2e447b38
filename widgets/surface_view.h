// A widget that shows one of the engine's surfaces, each surface pixel a
// square of `scale` x `scale` screen pixels, copied and never smoothed.
//
// The view keeps what it last drew of the surface (a ShownFrame), so that
// showChanges() repaints only the blocks that differ from it: after a tick of
// play a few percent of the pixels, at any scale. Whatever Qt paints by
// itself (a window shown or resized, a new scale, an update()) is drawn from
// the surface as it is and noted as shown, so the screen always ends up
// exactly the surface.
#pragma once

#include "game/surface.h"
#include "session/shown_frame.h"

#include <QImage>
#include <QWidget>

#include <functional>

class SurfaceView : public QWidget {
  public:
    SurfaceView(Surface& surface, QWidget* parent, int scale = 1);

    // Repaints at once what differs from what the view last drew, and
    // nothing when nothing does: for the engine's requests to show a surface
    // and for the editor's edits.
    void showChanges();

    int scale() const { return scale_; }
    // Shows the surface `scale` times larger from now on; the view takes the
    // new size and is drawn again in full.
    void setScale(int scale);
    // The surface pixel under a widget position (outside the surface for a
    // position outside the view).
    QPoint pixelAt(const QPointF& position) const;

    // Mouse presses, moves and releases, for the editor's views.
    std::function<void(QMouseEvent*)> onMousePress, onMouseMove, onMouseRelease;
    // The tooltip for the surface pixel under the mouse, and the part of the
    // surface (`area`, in surface pixels) it holds for; none when it returns
    // an empty text or is not set.
    std::function<QString(QPoint pixel, QRect& area)> toolTipAt;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // Writes the surface pixels `touched` as squares of scale x scale into
    // the pixels of the window under `painter`; false, with nothing written,
    // where it cannot.
    bool writePixels(QPainter& painter, const QRect& touched);

    Surface& surface_;
    QImage image_; // shares the surface's pixels
    ShownFrame shown_;
    int scale_;
};
