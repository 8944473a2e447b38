#include "widgets/surface_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

#include <cmath>
#include <cstring>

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
        // The surface pixels the rectangle touches, each drawn as a whole square.
        const QRect touched = QRect(QPoint(r.left() / scale_, r.top() / scale_),
                                    QPoint(r.right() / scale_, r.bottom() / scale_))
                                  .intersected(image_.rect());
        if (touched.isEmpty()) continue;
        painter.setClipRect(r);
        drawPixels(painter, touched);
        // The painter keeps to the region: a square it cuts now shows part
        // old, part new, and only the pixels drawn whole are shown as they are.
        const QRect whole(QPoint((r.left() + scale_ - 1) / scale_, (r.top() + scale_ - 1) / scale_),
                          QPoint((r.right() + 1) / scale_ - 1, (r.bottom() + 1) / scale_ - 1));
        if (whole != touched)
            shown_.forget({touched.x(), touched.y(), touched.width(), touched.height()});
        shown_.noteShown(surface_, {whole.x(), whole.y(), whole.width(), whole.height()});
    }
}

// At 1x, and on a screen whose device pixels are not the widget's, the
// painter copies the nearest pixel (SmoothPixmapTransform is off). Larger,
// the view makes each square itself, a band of rows at a time, and the
// painter only copies the band: several times quicker than the painter's
// own scaling, which on larger areas also hands the work to other threads.
void SurfaceView::drawPixels(QPainter& painter, const QRect& touched) {
    if (scale_ == 1 || devicePixelRatioF() != 1.0) {
        painter.drawImage(QRect(touched.topLeft() * scale_, touched.size() * scale_), image_,
                          touched);
        return;
    }
    const int width = surface_.width() * scale_;
    if (band_.width() != width || band_.height() != BandRows * scale_)
        band_ = QImage(width, BandRows * scale_, QImage::Format_RGB32);
    const std::size_t lineBytes = std::size_t(touched.width()) * scale_ * sizeof(Pixel);
    for (int top = touched.top(); top <= touched.bottom(); top += BandRows) {
        const int rows = qMin(BandRows, touched.bottom() + 1 - top);
        for (int y = 0; y < rows; ++y) {
            const Pixel* in = surface_.row(top + y) + touched.left();
            auto* line = reinterpret_cast<Pixel*>(band_.scanLine(y * scale_));
            Pixel* out = line;
            for (int x = 0; x < touched.width(); ++x)
                for (int k = 0; k < scale_; ++k) *out++ = in[x];
            for (int k = 1; k < scale_; ++k)
                std::memcpy(band_.scanLine(y * scale_ + k), line, lineBytes);
        }
        painter.drawImage(QPoint(touched.left() * scale_, top * scale_), band_,
                          QRect(0, 0, touched.width() * scale_, rows * scale_));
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
