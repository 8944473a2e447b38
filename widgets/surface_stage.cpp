/*
 * Keeps every surface view at one common scale and moves the views again whenever the scale, the
 * centring or the stage size changes.
 */
#include "widgets/surface_stage.h"

#include "widgets/surface_view.h"

SurfaceStage::SurfaceStage(QSize size, QWidget* parent) : QWidget(parent), gameSize_(size) {
    QPalette black = palette(); // black around and between the surfaces
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

SurfaceView* SurfaceStage::addView(Surface& surface, QPoint at) {
    auto* view = new SurfaceView(surface, this, scale_);
    views_.push_back({view, at});
    view->move(origin_ + at * scale_);
    return view;
}

void SurfaceStage::setScale(int scale) {
    // Scales below 1 are ignored, and so is the current scale, so no view is resized for nothing.
    if (scale < 1 || scale == scale_) return;
    scale_ = scale;
    for (const Placed& p : views_) p.view->setScale(scale_);
    // sizeHint() follows the scale, so layouts are told it changed.
    updateGeometry();
    place();
}

void SurfaceStage::setCentred(bool centred) {
    if (centred == centred_) return;
    centred_ = centred;
    place();
}

void SurfaceStage::resizeEvent(QResizeEvent*) {
    place();
}

void SurfaceStage::place() {
    const QSize room = size() - shownSize();
    // Example: a 1000x700 stage showing 320x200 at scale 3 (960x600) leaves 40x100, so the origin
    // is (20, 50). A stage smaller than what it shows clamps to (0, 0).
    origin_ = centred_ ? QPoint(qMax(0, room.width() / 2), qMax(0, room.height() / 2)) : QPoint();
    for (const Placed& p : views_) p.view->move(origin_ + p.at * scale_);
    update();
}
