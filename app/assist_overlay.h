// What REWIND, HINT and the room-lost warning show over the playfield, drawn
// by the window and never into the game's frames: a bar of text at the top
// (a room lost, a hint looked for or not found, REWIND at work) and the
// hint's ghost, a see-through heroine walking the next stretch of the way.
#pragma once

#include "game/surface.h"

#include <QString>
#include <QWidget>

class SurfaceView;

class AssistOverlay : public QWidget {
  public:
    // Lies over `playfield` (a view of the game's playfield) and follows it;
    // the ghost's frames are cut from `sheet`.
    AssistOverlay(SurfaceView* playfield, const Surface& sheet);

    // The bar's text; none hides it. `warning` shows it in red.
    void setMessage(const QString& text, bool warning);
    QString message() const { return message_; }
    // The ghost at (x, y) in playfield pixels with the heroine's `frame`,
    // or none.
    void showGhost(int x, int y, int frame);
    void hideGhost();
    bool ghostShown() const { return ghostShown_; }
    QPoint ghostAt() const { return ghostAt_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow();
    QImage ghostFrame(int frame) const;

    SurfaceView* playfield_;
    const Surface& sheet_;
    QString message_;
    bool warning_ = false;
    bool ghostShown_ = false;
    QPoint ghostAt_;
    int ghostFrame_ = 0;
};
