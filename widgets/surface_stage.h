// A black area that shows surfaces at one whole-number scale, each at its
// place in game pixels times the scale. Where the stage is larger than what
// it shows (full screen), the surfaces sit in its middle, or at its top-left
// corner when it is not centred (a resizable window keeps them in place).
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <vector>

class Surface;
class SurfaceView;

class SurfaceStage : public QWidget {
  public:
    // `size`: the area the surfaces cover, in game pixels.
    explicit SurfaceStage(QSize size, QWidget* parent = nullptr);

    // A view of `surface` with its top-left corner at `at`, in game pixels.
    SurfaceView* addView(Surface& surface, QPoint at);

    int scale() const { return scale_; }
    void setScale(int scale);
    // The area the surfaces cover: in game pixels, and on the screen.
    QSize gameSize() const { return gameSize_; }
    QSize shownSize() const { return gameSize_ * scale_; }
    void setCentred(bool centred);
    bool centred() const { return centred_; }
    // Where the surfaces' top-left corner is in the stage.
    QPoint origin() const { return origin_; }

    QSize sizeHint() const override { return shownSize(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();

    struct Placed {
        SurfaceView* view;
        QPoint at;
    };
    QSize gameSize_;
    int scale_ = 1;
    bool centred_ = false;
    QPoint origin_;
    std::vector<Placed> views_;
};
