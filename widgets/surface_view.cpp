#include "widgets/surface_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

#include <cmath>

namespace {

// A QImage that shares the surface's pixels, valid while the surface lives:
// a surface pixel is already what Qt's RGB32 format stores.
QImage imageView(Surface& surface) {
    return QImage(reinterpret_cast<uchar*>(surface.data()), surface.width(), surface.height(),
                  surface.width() * int(sizeof(Pixel)), QImage::Format_RGB32);
}

} // namespace

SurfaceView::SurfaceView(Surface& surface, QWidget* parent, int scale)
    : QWidget(parent), surface_(surface), image_(imageView(surface)),
      shown_(surface.width(), surface.height()), scale_(scale) {
    setFixedSize(surface.width() * scale, surface.height() * scale);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void SurfaceView::setScale(int scale) {
    if (scale == scale_) return;
    scale_ = scale;
    setFixedSize(image_.size() * scale);
    update();
}

QPoint SurfaceView::pixelAt(const QPointF& position) const {
    return {static_cast<int>(std::floor(position.x() / scale_)),
            static_cast<int>(std::floor(position.y() / scale_))};
}

void SurfaceView::showChanges() {
    QRegion changed;
    for (const PixelRect& r : shown_.changes(surface_))
        changed += QRect(r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_);
    if (!changed.isEmpty()) repaint(changed);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& r : event->region()) {
        // The surface pixels the rectangle touches, each drawn as a whole
        // square. Without SmoothPixmapTransform the painter copies the
        // nearest pixel, at any scale and on a high-DPI screen alike.
        const QRect touched(QPoint(r.left() / scale_, r.top() / scale_),
                            QPoint(r.right() / scale_, r.bottom() / scale_));
        painter.drawImage(QRect(touched.topLeft() * scale_, touched.size() * scale_), image_,
                          touched);
        // The painter keeps to the region: a square it cuts now shows part
        // old, part new, and only the pixels drawn whole are shown as they are.
        const QRect whole(QPoint((r.left() + scale_ - 1) / scale_, (r.top() + scale_ - 1) / scale_),
                          QPoint((r.right() + 1) / scale_ - 1, (r.bottom() + 1) / scale_ - 1));
        if (whole != touched)
            shown_.forget({touched.x(), touched.y(), touched.width(), touched.height()});
        shown_.noteShown(surface_, {whole.x(), whole.y(), whole.width(), whole.height()});
    }
}

void SurfaceView::mousePressEvent(QMouseEvent* event) {
    if (onMousePress) onMousePress(event);
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) onMouseMove(event);
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseRelease) onMouseRelease(event);
}

bool SurfaceView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTipAt) {
        auto* help = static_cast<QHelpEvent*>(event);
        QRect area;
        const QString text = toolTipAt(pixelAt(help->pos()), area);
        if (text.isEmpty())
            QToolTip::hideText();
        else // shown until the mouse leaves the area
            QToolTip::showText(help->globalPos(), text, this,
                               QRect(area.topLeft() * scale_, area.size() * scale_));
        return true;
    }
    return QWidget::event(event);
}
