/*
 * Runs REWIND, HINT and the room-lost warning over a Game, drawing on an overlay above the
 * playfield. Around each game tick the window calls beforeTick() and afterTick(), or
 * rewindInsteadOfTick() in place of the tick. rewind_ keeps and steps back through past positions,
 * watch_ judges whether the room can still be cleared, and showWarning() and moveGhost() put the
 * result on the overlay. HINT stops the game's timer and searches a copy of the position on its
 * own thread. The answer comes back through the event loop to hintFound(), which turns the timer
 * back on if it was on and starts the ghost; stop() halts all of it until restarted().
 */
#include "app/play_assist.h"

#include "app/assist_overlay.h"
#include "widgets/surface_view.h"

#include <QMetaObject>
#include <QPointer>

#include <cstdlib>

namespace {

// Ghost steps within this many pixels of her count as her following it.
constexpr int GhostNear = CellSize;

// The script keys (ScriptKey bits) the game holds now.
std::uint8_t scriptKeysHeld(const KeyStateRecord& keys) {
    // Packs the held flags into ScriptKey bits for the search; for example, up with shift held
    // gives KeyUp | KeyShift.
    return static_cast<std::uint8_t>((keys.up ? KeyUp : 0) | (keys.down ? KeyDown : 0) |
                                     (keys.left ? KeyLeft : 0) | (keys.right ? KeyRight : 0) |
                                     (keys.shift ? KeyShift : 0));
}

} // namespace

// One search on threads of its own; the window hears of its answer through
// its event loop.
struct PlayAssist::Search {
    // findHint is given this flag's address; it is set only by the destructor.
    std::atomic<bool> cancel{false};
    // Lets hintFound() tell this search's answer from that of a search given up and replaced
    // since.
    int number = 0; // which search of the window's it is
    Hint answer;
    std::thread thread;
    // Destroying a Search blocks until its thread returns, so resetting searching_ both cancels
    // and waits.
    ~Search() {
        cancel = true;
        if (thread.joinable()) thread.join();
    }
};

PlayAssist::PlayAssist(Game& game, SurfaceView* playfield, QObject* parent)
    : QObject(parent), game_(game), overlay_(new AssistOverlay(playfield, game.spriteSheet)) {}

// Joins any running search thread before the members it reaches go away.
PlayAssist::~PlayAssist() {
    stopSearch();
}

bool PlayAssist::rewindAvailable() const {
    // A rewind already under way stays available even when rewind_ would not start a new one.
    return !stopped_ && !searching_ && (rewind_.rewinding() || rewind_.available(game_));
}

bool PlayAssist::rewindInsteadOfTick() {
    // Returns true when this tick was spent rewinding, so the game's own tick must not run.
    if (!rewindHeld_ || !rewindAvailable()) return false;
    // The hint's ghost belongs to a position that rewinding leaves behind.
    dropHint();
    for (int i = 0; i < RewindStepsPerTick; ++i)
        if (!rewind_.stepBack(game_)) break;
    watch_.look(game_);
    showWarning();
    return true;
}

void PlayAssist::setRewindHeld(bool held, const KeyStateRecord& arrows) {
    rewindHeld_ = held;
    arrows_ = arrows;
    // Letting go mid-rewind resumes play from the rewound position, with the arrows held at that
    // moment.
    if (!held && rewind_.rewinding()) {
        rewind_.resume(game_, arrows_);
        watch_.look(game_);
        showWarning();
    }
}

void PlayAssist::beforeTick() {
    if (stopped_) return;
    // Noted so that afterTick() can see the game enter StatePlay.
    stateBefore_ = game_.GameState;
    rewind_.beforeTick(game_);
}

void PlayAssist::afterTick() {
    if (stopped_) return;
    rewind_.afterTick(game_);
    // Any entry into StatePlay from another state counts as a new room, so HINT is no longer
    // counted as used.
    if (stateBefore_ != StatePlay && game_.GameState == StatePlay) hintUsed_ = false; // a new room
    // Outside play and game over, no hint or loss watch is kept.
    if (game_.GameState != StatePlay && game_.GameState != StateGameOver) {
        dropHint();
        watch_.clear();
    } else {
        watch_.look(game_);
    }
    showWarning();
    moveGhost();
}

// The room starts again: stopped_ is lifted and every assist starts afresh from the new position.
void PlayAssist::restarted() {
    stopped_ = false;
    stopSearch();
    dropHint();
    hintUsed_ = false;
    rewindHeld_ = false;
    rewind_.restarted(game_);
    watch_.clear();
    watch_.look(game_);
    showWarning();
}

void PlayAssist::stop() {
    stopped_ = true;
    stopSearch();
    dropHint();
    rewind_.clear();
    watch_.clear();
    showWarning();
}

void PlayAssist::setRewindKeyLabel(const QString& label) {
    rewindKey_ = label;
    showWarning();
}

void PlayAssist::showWarning() {
    if (watch_.lost()) {
        overlay_->setMessage(
            QString::fromStdString(watch_.message()) +
                QStringLiteral(" Hold %1 to rewind, or F1 to reset.").arg(rewindKey_),
            true);
    } else if (!searching_ && overlay_->message().startsWith(QLatin1String("This room"))) {
        overlay_->setMessage(QString(), false);
    }
}

// ---- HINT ----

bool PlayAssist::hintAvailable() const {
    return !stopped_ && !searching_ && !rewind_.rewinding() && game_.GameState == StatePlay &&
           game_.DyingCounter == 0;
}

void PlayAssist::requestHint() {
    if (!hintAvailable()) return;
    dropHint();
    hintUsed_ = true;
    // The game waits for the answer: the position must not move under the search.
    timerWasOn_ = game_.TimerOn;
    game_.setTimerEnabled(false);
    overlay_->setMessage(QStringLiteral("HINT: looking for the way on..."), false);
    searching_ = std::make_unique<Search>();
    Search* search = searching_.get();
    search->number = ++searches_;
    const int number = search->number;
    const EngineState position = game_.state();
    const std::uint8_t held = scriptKeysHeld(game_.KeyState);
    // The queued call checks this pointer, so no answer reaches a PlayAssist that has been
    // destroyed.
    QPointer<PlayAssist> self(this);
    const double seconds = hintSeconds_;
    search->thread = std::thread([search, position, held, self, seconds, number] {
        HintSettings settings;
        settings.seconds = seconds;
        settings.searches = 2;
        settings.ghostTicks = GhostTicks;
        search->answer = findHint(position, held, settings, &search->cancel);
        // A cancelled search posts nothing.
        if (search->cancel) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, number] {
                if (self) self->hintFound(number);
            },
            Qt::QueuedConnection);
    });
}

void PlayAssist::hintFound(int number) {
    if (!searching_ || searching_->number != number) return; // a search given up since
    // The thread has already posted and is ending, so this join is short.
    if (searching_->thread.joinable()) searching_->thread.join();
    hint_ = std::move(searching_->answer);
    searching_.reset();
    if (timerWasOn_) game_.setTimerEnabled(true);
    switch (hint_.outcome) {
    case HintOutcome::Found:
        overlay_->setMessage(QString(), false);
        ghostTick_ = 0;
        moveGhost();
        break;
    case HintOutcome::Lost:
        overlay_->setMessage(QStringLiteral("HINT: this room can no longer be cleared: ") +
                                 QString::fromStdString(hint_.reason) + QLatin1Char('.'),
                             true);
        break;
    case HintOutcome::NotFound:
        overlay_->setMessage(QStringLiteral("HINT: no way on found within a second."), false);
        break;
    case HintOutcome::NotInPlay:
    case HintOutcome::Cancelled:
        overlay_->setMessage(QString(), false);
        break;
    }
    emit hintAnswered();
}

void PlayAssist::stopSearch() {
    if (!searching_) return;
    searching_.reset(); // cancels and waits for the thread
    if (timerWasOn_) game_.setTimerEnabled(true);
    overlay_->setMessage(QString(), false);
}

void PlayAssist::dropHint() {
    // -1 means no ghost is shown; moveGhost() then does nothing.
    ghostTick_ = -1;
    overlay_->hideGhost();
    if (!searching_ && overlay_->message().startsWith(QLatin1String("HINT")))
        overlay_->setMessage(QString(), false);
}

// One tick of the ghost: it walks the stretch, rests a moment at its end
// and walks it again; once she stands on its last step, or far from every
// step of it, it goes.
void PlayAssist::moveGhost() {
    if (ghostTick_ < 0 || hint_.ghost.empty()) return;
    const GhostStep& last = hint_.ghost.back();
    const PlayerRecord& she = game_.Player;
    bool near = false;
    for (const GhostStep& g : hint_.ghost)
        near = near || (std::abs(g.x - she.x) <= GhostNear && std::abs(g.y - she.y) <= GhostNear);
    if ((she.x == last.x && she.y == last.y) || !near) {
        dropHint();
        return;
    }
    const int steps = static_cast<int>(hint_.ghost.size());
    // Ticks past the last step hold the ghost there for the rest; with 10 steps and a rest of 4,
    // ticks 0–9 walk, ticks 10–13 show step 9, then the walk begins again at 0.
    const GhostStep& at = hint_.ghost[static_cast<std::size_t>(std::min(ghostTick_, steps - 1))];
    overlay_->showGhost(at.x, at.y, at.frame);
    ghostTick_ = (ghostTick_ + 1) % (steps + GhostRest);
}
