// What a host has put on the screen of one surface, so that after a tick it
// repaints only what changed.
//
// From one tick to the next only the sprites that moved and the cells that
// changed differ, a few percent of the pixels. A ShownFrame keeps a copy of
// the pixels last shown and compares the surface with it in blocks of
// BlockSize x BlockSize, stopping at the first difference in a block; the
// blocks that differ come back merged into few rectangles, each cut down to
// the rows and columns that differ (a sprite's blank margins are not
// repainted, which at 4x saves a quarter of the pixels). The copy changes
// only through noteShown() and forget(), which the host calls for what it has
// actually drawn, so what changes() reports always covers what differs from
// the screen, whatever else the host or its toolkit repaints.
#pragma once

#include "game/surface.h"

#include <cstdint>
#include <vector>

// A rectangle of surface pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class ShownFrame {
  public:
    static constexpr int BlockSize = 16;

    // Nothing is shown yet: every block of a `width` x `height` surface
    // counts as changed until it is noted as shown.
    ShownFrame(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // The parts of `now` that differ from what was last shown: the blocks
    // that differ (cut at the surface's edges) merged into rectangles, those
    // of one row of blocks that touch side by side into one, and rectangles
    // of the same columns in rows below each other into one; then each cut
    // down to its first and last rows and columns that differ, unless some
    // block of it is not known to be shown (that one is repainted whole).
    // Top to bottom, then left to right, none overlapping. Valid until the
    // next call. `now` has the size given above.
    const std::vector<PixelRect>& changes(const Surface& now);

    // `area` of `now` is on the screen from now on, exactly as `now` holds it
    // (cut to the surface).
    void noteShown(const Surface& now, PixelRect area);
    // What `area` shows is no longer known: it counts as changed (cut to the
    // surface).
    void forget(PixelRect area);

  private:
    bool clip(PixelRect& area) const;
    void findChangedBlocks(const Surface& now, int blockRow);
    void mergeRow(int blockRow);
    void trim(const Surface& now, PixelRect& r) const;

    int width_, height_;
    int blocksAcross_, blocksDown_;
    std::vector<Pixel> shown_;
    std::vector<std::uint8_t> unknown_; // per block: not all of it is known to be shown
    std::vector<std::uint8_t> changed_; // per block of the row of blocks being compared
    std::vector<PixelRect> rects_;
    std::vector<std::uint8_t> rectUnknown_; // per rects_: holds a block not known to be shown
    std::vector<int> open_, stillOpen_;     // rects_ that reach the row of blocks being merged
};
