/*
 * Lies over the playfield view as its sibling, so copying the view's geometry puts it exactly on
 * top, and an event filter repeats that copy on each move or resize. The setters only store state,
 * keep the widget shown while a message or the ghost is up, and ask for a repaint. paintEvent
 * draws both in game pixels and cuts the ghost's frame from the sheet on each paint.
 */
#include "app/assist_overlay.h"

#include "game/sprite_sheet.h"
#include "widgets/surface_view.h"

#include <QEvent>
#include <QPainter>

namespace {

// How much of the ghost shows through: enough to follow, never mistaken for her.
constexpr double GhostOpacity = 0.45;
// The bar: its height in game pixels, and its colours.
constexpr int BarHeight = 20;
const QColor WarningBar(160, 0, 0, 220);
const QColor NoticeBar(0, 0, 0, 200);

} // namespace

AssistOverlay::AssistOverlay(SurfaceView* playfield, const Surface& sheet)
    : QWidget(playfield->parentWidget()), playfield_(playfield), sheet_(sheet) {
    setObjectName(QStringLiteral("assistOverlay"));
    // Clicks go through to the playfield underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    playfield_->installEventFilter(this);
    follow();
    hide();
}

void AssistOverlay::follow() {
    setGeometry(playfield_->geometry());
    raise();
}

bool AssistOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == playfield_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        follow();
    return false;
}

void AssistOverlay::setMessage(const QString& text, bool warning) {
    // An unchanged message asks for no repaint.
    if (text == message_ && warning == warning_) return;
    message_ = text;
    warning_ = warning;
    setVisible(!message_.isEmpty() || ghostShown_);
    update();
}

void AssistOverlay::showGhost(int x, int y, int frame) {
    if (ghostShown_ && ghostAt_ == QPoint(x, y) && ghostFrame_ == frame) return;
    ghostShown_ = true;
    ghostAt_ = QPoint(x, y);
    ghostFrame_ = frame;
    show();
    follow();
    update();
}

void AssistOverlay::hideGhost() {
    if (!ghostShown_) return;
    ghostShown_ = false;
    // Hidden only when no message is left either.
    setVisible(!message_.isEmpty());
    update();
}

// Her frame with the black around her left out.
QImage AssistOverlay::ghostFrame(int frame) const {
    QImage image(sheet::Cell, sheet::Cell, QImage::Format_ARGB32);
    for (int y = 0; y < sheet::Cell; ++y) {
        const Pixel* picture = sheet_.row(sheet::HeroineRow + y) + sheet::cellX(frame);
        const Pixel* mask = sheet_.row(sheet::HeroineMaskRow + y) + sheet::cellX(frame);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A white mask pixel, its alpha ignored, leaves the ghost clear there; every other pixel
        // takes the picture's colour, made opaque.
        for (int x = 0; x < sheet::Cell; ++x)
            out[x] = (mask[x] & 0xffffff) == 0xffffff ? 0u : (picture[x] | 0xff000000u);
    }
    return image;
}

void AssistOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int scale = playfield_->scale();
    // Everything below is in game pixels: at scale 3 a ghost at (10, 20) lands at (30, 60) on the
    // widget.
    painter.scale(scale, scale);
    // A frame outside the sheet draws no ghost, though ghostShown_ stays true.
    if (ghostShown_ && ghostFrame_ >= 0 && ghostFrame_ < sheet::FrameCount) {
        painter.setOpacity(GhostOpacity);
        painter.drawImage(ghostAt_, ghostFrame(ghostFrame_));
        painter.setOpacity(1);
    }
    if (!message_.isEmpty()) {
        // Full width in game pixels: a widget 1536 wide at scale 3 gives a bar 512 wide and 20
        // high, which is 60 on screen.
        const QRect bar(0, 0, width() / scale, BarHeight);
        painter.fillRect(bar, warning_ ? WarningBar : NoticeBar);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(bar.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextSingleLine, message_);
    }
}
