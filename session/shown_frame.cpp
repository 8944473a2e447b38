#include "session/shown_frame.h"

#include <algorithm>
#include <cassert>
#include <cstring>

ShownFrame::ShownFrame(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      blocksAcross_((width_ + BlockSize - 1) / BlockSize),
      blocksDown_((height_ + BlockSize - 1) / BlockSize),
      shown_(static_cast<std::size_t>(width_) * height_),
      unknown_(static_cast<std::size_t>(blocksAcross_) * blocksDown_, 1), changed_(blocksAcross_) {
    // Room for the most rectangles there can be, one per block, so that
    // nothing is allocated while the game plays.
    rects_.reserve(static_cast<std::size_t>(blocksAcross_) * blocksDown_);
    rectUnknown_.reserve(rects_.capacity());
    open_.reserve(blocksAcross_);
    stillOpen_.reserve(blocksAcross_);
}

const std::vector<PixelRect>& ShownFrame::changes(const Surface& now) {
    assert(now.width() == width_ && now.height() == height_);
    rects_.clear();
    rectUnknown_.clear();
    open_.clear();
    for (int blockRow = 0; blockRow < blocksDown_; ++blockRow) {
        findChangedBlocks(now, blockRow);
        mergeRow(blockRow);
    }
    for (std::size_t i = 0; i < rects_.size(); ++i)
        if (!rectUnknown_[i]) trim(now, rects_[i]);
    return rects_;
}

// Row by row through one row of blocks, comparing each run of blocks not yet
// found changed in one go, and block by block only where a run differs: most
// rows are equal all along, and a changed block is not looked at again.
void ShownFrame::findChangedBlocks(const Surface& now, int blockRow) {
    const std::uint8_t* unknown = &unknown_[static_cast<std::size_t>(blockRow) * blocksAcross_];
    int unchanged = 0;
    for (int b = 0; b < blocksAcross_; ++b) {
        changed_[b] = unknown[b];
        unchanged += !unknown[b];
    }
    const int top = blockRow * BlockSize;
    const int bottom = std::min(top + BlockSize, height_);
    const auto differ = [](const Pixel* a, const Pixel* b, int from, int to) {
        return std::memcmp(a + from, b + from, (to - from) * sizeof(Pixel)) != 0;
    };
    for (int y = top; y < bottom && unchanged > 0; ++y) {
        const Pixel* live = now.row(y);
        const Pixel* shown = &shown_[static_cast<std::size_t>(y) * width_];
        for (int b = 0; b < blocksAcross_;) {
            if (changed_[b]) {
                ++b;
                continue;
            }
            int end = b + 1;
            while (end < blocksAcross_ && !changed_[end]) ++end;
            if (differ(live, shown, b * BlockSize, std::min(end * BlockSize, width_))) {
                for (int k = b; k < end; ++k) {
                    if (differ(live, shown, k * BlockSize, std::min((k + 1) * BlockSize, width_))) {
                        changed_[k] = 1;
                        --unchanged;
                    }
                }
            }
            b = end;
        }
    }
}

// Runs of changed blocks side by side become one rectangle, which grows
// downwards while the next row of blocks has a run of exactly its columns.
void ShownFrame::mergeRow(int blockRow) {
    const int top = blockRow * BlockSize;
    const int height = std::min(BlockSize, height_ - top);
    stillOpen_.clear();
    std::size_t above = 0; // open_ is ordered by x
    for (int b = 0; b < blocksAcross_;) {
        if (!changed_[b]) {
            ++b;
            continue;
        }
        int end = b + 1;
        while (end < blocksAcross_ && changed_[end]) ++end;
        const int x = b * BlockSize;
        const int width = std::min(end * BlockSize, width_) - x;
        std::uint8_t unknown = 0;
        for (int k = b; k < end; ++k)
            unknown |= unknown_[static_cast<std::size_t>(blockRow) * blocksAcross_ + k];
        while (above < open_.size() && rects_[open_[above]].x < x) ++above;
        if (above < open_.size() && rects_[open_[above]].x == x &&
            rects_[open_[above]].width == width) {
            rects_[open_[above]].height += height;
            rectUnknown_[open_[above]] |= unknown;
            stillOpen_.push_back(open_[above]);
        } else {
            rects_.push_back({x, top, width, height});
            rectUnknown_.push_back(unknown);
            stillOpen_.push_back(static_cast<int>(rects_.size()) - 1);
        }
        b = end;
    }
    open_.swap(stillOpen_);
}

// Rows, then columns, that equal what is shown are taken off the edges of a
// rectangle of changed blocks; some pixel of it differs, so something is left.
void ShownFrame::trim(const Surface& now, PixelRect& r) const {
    const auto rowEqual = [&](int y) {
        return std::memcmp(now.row(y) + r.x, &shown_[static_cast<std::size_t>(y) * width_ + r.x],
                           r.width * sizeof(Pixel)) == 0;
    };
    while (r.height > 1 && rowEqual(r.y)) {
        ++r.y;
        --r.height;
    }
    while (r.height > 1 && rowEqual(r.y + r.height - 1)) --r.height;
    const auto columnEqual = [&](int x) {
        for (int y = r.y; y < r.y + r.height; ++y)
            if (now.row(y)[x] != shown_[static_cast<std::size_t>(y) * width_ + x]) return false;
        return true;
    };
    while (r.width > 1 && columnEqual(r.x)) {
        ++r.x;
        --r.width;
    }
    while (r.width > 1 && columnEqual(r.x + r.width - 1)) --r.width;
}

bool ShownFrame::clip(PixelRect& area) const {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, width_);
    const int bottom = std::min(area.y + area.height, height_);
    if (right <= left || bottom <= top) return false;
    area = {left, top, right - left, bottom - top};
    return true;
}

void ShownFrame::noteShown(const Surface& now, PixelRect area) {
    assert(now.width() == width_ && now.height() == height_);
    if (!clip(area)) return;
    for (int y = area.y; y < area.y + area.height; ++y)
        std::memcpy(&shown_[static_cast<std::size_t>(y) * width_ + area.x], now.row(y) + area.x,
                    area.width * sizeof(Pixel));
    // The blocks that lie wholly inside the area are known from now on; the
    // last block of a row or column may be cut short by the surface's edge.
    const auto firstWhole = [](int from) { return (from + BlockSize - 1) / BlockSize; };
    const auto endWhole = [](int to, int limit, int blocks) {
        return to == limit ? blocks : to / BlockSize;
    };
    const int left = firstWhole(area.x);
    const int right = endWhole(area.x + area.width, width_, blocksAcross_);
    const int top = firstWhole(area.y);
    const int bottom = endWhole(area.y + area.height, height_, blocksDown_);
    for (int by = top; by < bottom; ++by)
        for (int bx = left; bx < right; ++bx)
            unknown_[static_cast<std::size_t>(by) * blocksAcross_ + bx] = 0;
}

void ShownFrame::forget(PixelRect area) {
    if (!clip(area)) return;
    for (int by = area.y / BlockSize; by <= (area.y + area.height - 1) / BlockSize; ++by)
        for (int bx = area.x / BlockSize; bx <= (area.x + area.width - 1) / BlockSize; ++bx)
            unknown_[static_cast<std::size_t>(by) * blocksAcross_ + bx] = 1;
}
