// zommel-gen-art: draws the game's pictures from their text sources.
//
//   zommel-gen-art <source-dir> <output-dir>
//       writes <output-dir>/sheet.png, palette.png, icons/zommel-<size>.png and
//       the browser page's icons/web/zommel-<name>.png
//   zommel-gen-art --compare <dir-a> <dir-b>
//       exits 0 when both directories hold the same pictures, pixel for pixel
#include "artgen/art_source.h"
#include "artgen/compose.h"

#include <QDir>
#include <QImage>
#include <QPoint>
#include <QStringList>

#include <cstdio>

namespace {

// Lists the paths, relative to each directory, that --compare checks; they are built from
// art::iconSizes() and art::webIconNames() with the same patterns generate() writes, so comparing
// needs no source directory and draws nothing.
QStringList pictureFiles() {
    QStringList files{"sheet.png", "palette.png"};
    for (int size : art::iconSizes()) files << QString("icons/zommel-%1.png").arg(size);
    for (const std::string& name : art::webIconNames())
        files << QString("icons/web/zommel-%1.png").arg(QString::fromStdString(name));
    return files;
}

// The image is converted to the requested format before saving, so the PNG keeps alpha only when
// asked for; a failed write is reported with its path and returns false instead of stopping the
// run.
bool save(const QImage& image, const QString& path, QImage::Format format) {
    if (image.convertToFormat(format).save(path, "PNG")) return true;
    std::fprintf(stderr, "zommel-gen-art: cannot write %s\n", qPrintable(path));
    return false;
}

int generate(const QString& sourceDir, const QString& outDir) {
    // drawArtwork() may throw art::SourceError, which only main() catches, so a bad source stops
    // the program before any file is written.
    const art::Artwork art = art::drawArtwork(sourceDir);
    // mkpath() also creates outDir and icons on the way, so one call covers every directory the
    // files below go into.
    if (!QDir().mkpath(outDir + "/icons/web")) {
        std::fprintf(stderr, "zommel-gen-art: cannot create %s/icons/web\n", qPrintable(outDir));
        return 1;
    }
    bool ok = save(art.sheet, outDir + "/sheet.png", QImage::Format_RGB32);
    // The save comes before "&& ok" so that every file is still written after an earlier one
    // failed; the other order would short-circuit and skip the rest.
    ok = save(art.strip, outDir + "/palette.png", QImage::Format_RGB32) && ok;
    for (const art::Icon& icon : art.icons) {
        const QString path = outDir + QString("/icons/zommel-%1.png").arg(icon.size);
        // Icons keep ARGB32 so their transparent surround survives, while the sheet and palette
        // above are written opaque as RGB32.
        ok = save(icon.image, path, QImage::Format_ARGB32) && ok;
    }
    for (const art::WebIcon& icon : art.webIcons) {
        const QString path =
            outDir + QString("/icons/web/zommel-%1.png").arg(QString::fromStdString(icon.name));
        ok = save(icon.image, path, QImage::Format_ARGB32) && ok;
    }
    return ok ? 0 : 1;
}

// Pixels are compared with their transparency, so an icon that lost its
// transparent surround counts as changed.
bool samePicture(const QString& a, const QString& b) {
    const QImage left(a), right(b);
    if (left.isNull() || right.isNull()) {
        std::fprintf(stderr, "missing or unreadable: %s\n", qPrintable(left.isNull() ? a : b));
        return false;
    }
    // Sizes are checked first because the pixel loop reads both images at the same coordinates.
    if (left.size() != right.size()) {
        std::fprintf(stderr, "%s: %dx%d against %dx%d\n", qPrintable(b), left.width(),
                     left.height(), right.width(), right.height());
        return false;
    }
    // Both are converted to ARGB32 so that files stored in different formats compare by colour and
    // alpha rather than by their stored layout.
    const QImage l = left.convertToFormat(QImage::Format_ARGB32);
    const QImage r = right.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    QPoint first;
    for (int y = 0; y < l.height(); ++y) {
        for (int x = 0; x < l.width(); ++x) {
            if (l.pixel(x, y) == r.pixel(x, y)) continue;
            // Only the first mismatch in row order is kept: mismatches at (3, 0) and (1, 2) report
            // (3, 0), with a count of 2.
            if (differing++ == 0) first = QPoint(x, y);
        }
    }
    if (differing)
        std::fprintf(stderr, "%s: %d pixels differ, the first at (%d, %d)\n", qPrintable(b),
                     differing, first.x(), first.y());
    return differing == 0;
}

int compare(const QString& dirA, const QString& dirB, const QStringList& files) {
    bool same = true;
    for (const QString& file : files)
        same = samePicture(dirA + "/" + file, dirB + "/" + file) && same;
    return same ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Four arguments starting with --compare compare, three generate, and anything else falls
        // through to the usage text with exit code 2.
        if (argc == 4 && QString(argv[1]) == "--compare")
            return compare(argv[2], argv[3], pictureFiles());
        if (argc == 3) return generate(argv[1], argv[2]);
    } catch (const art::SourceError& error) {
        std::fprintf(stderr, "zommel-gen-art: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: zommel-gen-art <source-dir> <output-dir>\n"
                         "       zommel-gen-art --compare <dir-a> <dir-b>\n");
    return 2;
}
