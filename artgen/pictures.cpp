/*
 * Pixel operations on ARGB32 pictures; most build a fresh picture with canvas() and fill it pixel
 * by pixel. A pixel counts as painted when its alpha is non-zero, and the shape tests and
 * recolouring go by that alone. Coordinates outside a picture count as unpainted, which lets
 * outlined look past the edges. Only over writes into an existing picture, and outlined uses it to
 * lay the original back over its border.
 */
#include "artgen/pictures.h"

namespace art {

namespace {
// Coordinates off the picture are never read and count as unpainted, so callers may test
// neighbours past an edge.
bool painted(const QImage& image, int x, int y) {
    return image.valid(x, y) && qAlpha(image.pixel(x, y)) != 0;
}
} // namespace

QImage canvas(int w, int h, QRgb fill) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Transparent source pixels leave dst as it was, and pixels falling outside dst are dropped.
void over(QImage& dst, const QImage& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx)
            if (painted(src, sx, sy) && dst.valid(x + sx, y + sy))
                dst.setPixel(x + sx, y + sy, src.pixel(sx, sy));
}

QImage mirrored(const QImage& image) {
    // Every pixel is copied, transparent ones too, so colours and alpha come through unchanged.
    QImage out = canvas(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.setPixel(image.width() - 1 - x, y, image.pixel(x, y));
    return out;
}

QImage upsideDown(const QImage& image) {
    QImage out = canvas(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.setPixel(x, image.height() - 1 - y, image.pixel(x, y));
    return out;
}

// Each output pixel reads the source pixel it falls in: with factor 3, output columns 0 to 2 read
// column 0 and columns 3 to 5 read column 1.
QImage enlarged(const QImage& image, int factor) {
    QImage out = canvas(image.width() * factor, image.height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, image.pixel(x / factor, y / factor));
    return out;
}

QImage outlined(const QImage& image, QRgb ink, bool corners) {
    // Output pixel (x, y) lies over source pixel (x - 1, y - 1); without corners only that pixel
    // and its four straight neighbours are tested.
    QImage out = canvas(image.width() + 2, image.height() + 2);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((corners || dx == 0 || dy == 0) && painted(image, x - 1 + dx, y - 1 + dy))
                        touches = true;
            if (touches) out.setPixel(x, y, ink);
        }
    }
    // The painted pixels were inked as well, since each pixel tests itself; laying the source over
    // them afterwards leaves the ink only in the border.
    over(out, image, 1, 1);
    return out;
}

QImage banded(const QImage& image, const std::vector<QRgb>& colours) {
    QImage out = canvas(image.width(), image.height());
    const int n = int(colours.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (painted(image, x, y)) out.setPixel(x, y, colours[y * n / image.height()]);
    return out;
}

QImage silhouette(const QImage& image, QRgb colour) {
    // With one colour, y * 1 / h is always 0.
    return banded(image, {colour});
}

QImage cropped(const QImage& image, const QRect& rect) {
    QImage out = canvas(rect.width(), rect.height());
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            out.setPixel(x, y, image.pixel(rect.x() + x, rect.y() + y));
    return out;
}

bool sameShape(const QImage& a, const QImage& b) {
    // Only painted or not is compared; colours may differ.
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (painted(a, x, y) != painted(b, x, y)) return false;
    return true;
}

// A picture with no pixels counts as solid.
bool solid(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!painted(image, x, y)) return false;
    return true;
}

QImage maskOf(const QImage& sheet, const QRect& region) {
    // The test ignores alpha: only the colour bits must be zero.
    QImage mask = canvas(region.width(), region.height(), 0xff000000);
    for (int y = 0; y < region.height(); ++y)
        for (int x = 0; x < region.width(); ++x)
            if ((sheet.pixel(region.x() + x, region.y() + y) & 0xffffff) == 0)
                mask.setPixel(x, y, 0xffffffff);
    return mask;
}

} // namespace art
