// SOLVE: the solver run on the room shown, in a thread of its own behind a
// progress dialog that shows how the search goes and can cancel it. The
// editor's rooms are never touched: the search plays a copy of the room.
#include "editor/editor_window.h"

#include "game/engine.h"
#include "solver/solver.h"

#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// What the search thread tells the dialog.
struct SharedProgress {
    // Guards latest: the search thread writes it from its progress callback and the GUI timer
    // reads it, both while holding this mutex.
    std::mutex lock;
    SolverProgress latest;
};

// Builds the dialog text; room is the 1-based number shown to the designer, and the tick count is
// formatted in the C locale so the text does not depend on the user's locale.
QString describe(const SolverProgress& p, int room) {
    return QStringLiteral("Searching for a way through room %1...\n\n"
                          "%2 s, %3 ticks played, at most %4 of %5 apples taken")
        .arg(room)
        .arg(static_cast<int>(p.seconds))
        .arg(QLocale::c().toString(static_cast<qulonglong>(p.ticks)))
        .arg(p.applesTaken)
        .arg(p.applesTotal);
}

} // namespace

void EditorWindow::onSolve() {
    commitStroke();
    const int index = EditorRoom;
    const int number = index + 1;
    Room room;
    // Copies only the shown room's RoomBytes bytes; for room index 2 the copy starts at byte 2 *
    // RoomBytes of the set.
    std::copy_n(EditorRoomSet.data() + index * RoomBytes, RoomBytes, room.begin());

    // A game with drawing off, used only to build the starting state of the copied room.
    Game game(nullptr, Drawing::Off);
    game.startTestPlay(room.data(), index);
    // The state is taken before the search begins; its ApplesLeft is the apple total shown before
    // any progress arrives.
    const EngineState start = game.state();
    SolverSettings settings;
    settings.seconds = solveSeconds_;

    QProgressDialog dialog(this);
    dialog.setObjectName(QStringLiteral("solveProgress"));
    dialog.setWindowTitle(QStringLiteral("SOLVE"));
    SolverProgress none;
    none.applesTotal = start.ApplesLeft;
    dialog.setLabelText(describe(none, number));
    // A 0..0 range shows a busy indicator; with auto close and reset off, the dialog ends only
    // through accept() or cancel.
    dialog.setRange(0, 0);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);

    SharedProgress shared;
    shared.latest = none;
    std::atomic<bool> cancel{false}, done{false};
    SolveResult result;
    // The lambda captures locals by reference; they stay alive because search.join() runs before
    // this function returns.
    std::thread search([&] {
        result = solveRoom(
            start, settings,
            [&shared](const SolverProgress& p) {
                const std::lock_guard<std::mutex> guard(shared.lock);
                shared.latest = p;
            },
            &cancel);
        done = true;
    });
    QTimer poll;
    // Every 100 ms the timer either ends exec() once the search is done or copies the latest
    // progress, under the lock, into the label.
    connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (done) {
            dialog.accept();
            return;
        }
        const std::lock_guard<std::mutex> guard(shared.lock);
        dialog.setLabelText(describe(shared.latest, number));
    });
    connect(&dialog, &QProgressDialog::canceled, &dialog, [&] { cancel = true; });
    poll.start(100);
    // A search that finished before the loop starts skips the dialog.
    if (!done) dialog.exec();
    // However the dialog closed, this stops a search still running so that join() returns; a
    // finished search ignores it.
    cancel = true;
    search.join();
    poll.stop();

    switch (result.outcome) {
    // The designer cancelled, so nothing more is shown.
    case SolveOutcome::Cancelled:
        return;
    case SolveOutcome::Impossible:
        QMessageBox::warning(this, QStringLiteral("SOLVE"),
                             QStringLiteral("Room %1 cannot be cleared: %2.")
                                 .arg(number)
                                 .arg(QString::fromStdString(result.reason)));
        return;
    case SolveOutcome::NotFound:
        QMessageBox::information(this, QStringLiteral("SOLVE"),
                                 QStringLiteral("No way through room %1 was found in %2 seconds "
                                                "(at most %3 of %4 apples taken).")
                                     .arg(number)
                                     .arg(solveSeconds_)
                                     .arg(result.progress.applesTaken)
                                     .arg(result.progress.applesTotal));
        return;
    case SolveOutcome::Solved:
        break;
    }
    // Seconds of play are ticks * DefaultTickMs / 1000 with one decimal; were DefaultTickMs 50,
    // 300 ticks would show 15.0.
    const int ticks = static_cast<int>(result.ticks.size());
    if (QMessageBox::question(
            this, QStringLiteral("SOLVE"),
            QStringLiteral("Room %1 can be cleared in %2 ticks (%3 seconds of play) with no "
                           "life lost.\n\nWatch it?")
                .arg(number)
                .arg(ticks)
                .arg(ticks * DefaultTickMs / 1000.0, 0, 'f', 1),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    hide();
    // The room pointer goes into EditorRoomSet, not the local copy, so it stays valid after this
    // function returns.
    emit solutionDemoRequested(EditorRoomSet.data() + index * RoomBytes, index,
                               solutionScript(result.ticks));
}
