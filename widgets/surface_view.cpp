#include "widgets/surface_view.h"

#include <QHelpEvent>
#include <QPaintEngine>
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

// `count` surface pixels from `in`, each `Scale` times side by side at
// `out`, opaque.
template <int Scale> void widen(const Pixel* in, Pixel* out, int count) {
    for (int x = 0; x < count; ++x, out += Scale)
        for (int k = 0; k < Scale; ++k) out[k] = in[x] | Black;
}

void widenRow(const Pixel* in, Pixel* out, int count, int scale) {
    switch (scale) {
    case 1:
        return widen<1>(in, out, count);
    case 2:
        return widen<2>(in, out, count);
    case 3:
        return widen<3>(in, out, count);
    case 4:
        return widen<4>(in, out, count);
    default:
        for (int x = 0; x < count; ++x)
            for (int k = 0; k < scale; ++k) *out++ = in[x] | Black;
    }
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
        const QRect touched = QRect(QPoint(r.left() / scale_, r.top() / scale_),
                                    QPoint(r.right() / scale_, r.bottom() / scale_))
                                  .intersected(image_.rect());
        if (touched.isEmpty()) continue;
        const QRect squares(touched.topLeft() * scale_, touched.size() * scale_);
        if (squares != r || !writePixels(painter, touched))
            painter.drawImage(squares, image_, touched);
        // The painter keeps to the region: a square it cuts now shows part
        // old, part new, and only the pixels drawn whole are shown as they are.
        const QRect whole(QPoint((r.left() + scale_ - 1) / scale_, (r.top() + scale_ - 1) / scale_),
                          QPoint((r.right() + 1) / scale_ - 1, (r.bottom() + 1) / scale_ - 1));
        if (whole != touched)
            shown_.forget({touched.x(), touched.y(), touched.width(), touched.height()});
        shown_.noteShown(surface_, {whole.x(), whole.y(), whole.width(), whole.height()});
    }
}

// The view writes the squares into the window's pixels itself where it can:
// several times quicker than the painter's scaling, which on larger areas
// also hands the work to other threads. That takes Qt's raster engine on a
// 32-bit image with one device pixel per widget pixel, the view placed by a
// whole-pixel offset, and the squares wholly inside the image; the caller
// makes sure they are all the painter may draw.
bool SurfaceView::writePixels(QPainter& painter, const QRect& touched) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    auto* window = dynamic_cast<QImage*>(engine->paintDevice());
    if (!window || window->depth() != 32 || window->devicePixelRatio() != 1.0 ||
        !window->isDetached())
        return false;
    const QImage::Format format = window->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform place = painter.deviceTransform();
    const QPoint origin(qRound(place.dx()), qRound(place.dy()));
    if (place.type() > QTransform::TxTranslate ||
        QPointF(origin) != QPointF(place.dx(), place.dy()))
        return false;
    const QRect target =
        QRect(touched.topLeft() * scale_, touched.size() * scale_).translated(origin);
    if (!window->rect().contains(target)) return false;

    uchar* bits = window->bits();
    const qsizetype stride = window->bytesPerLine();
    const std::size_t lineBytes = std::size_t(target.width()) * sizeof(Pixel);
    for (int y = touched.top(); y <= touched.bottom(); ++y) {
        uchar* first = bits + (target.top() + (y - touched.top()) * scale_) * stride +
                       target.left() * sizeof(Pixel);
        widenRow(surface_.row(y) + touched.left(), reinterpret_cast<Pixel*>(first), touched.width(),
                 scale_);
        for (int k = 1; k < scale_; ++k) std::memcpy(first + k * stride, first, lineBytes);
    }
    return true;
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
