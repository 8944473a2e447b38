// The editor's history, rooms copied, pasted and shifted, the room checks
// and test play.
#include "editor/check_report.h"
#include "editor/editor_window.h"
#include "session/room_edits.h"
#include "session/room_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

#include <algorithm>

// ---- the history ----

EditorSnapshot EditorWindow::snapshot(bool withFile) const {
    // The file is left out unless asked for, so undoing a room edit never touches file_.
    EditorSnapshot s;
    s.rooms = EditorRoomSet;
    s.room = EditorRoom;
    if (withFile) s.file = file_;
    return s;
}

void EditorWindow::apply(const EditorSnapshot& s) {
    EditorRoomSet = s.rooms;
    EditorRoom = s.room;
    // Only snapshots that carry a file restore one; stroke and room steps leave file_ as it is.
    if (s.file) file_ = *s.file;
    showEditorRoom();
}

// The stroke under way becomes a step, if it changed anything.
void EditorWindow::commitStroke() {
    // No stroke has begun since the last commit, so there is nothing to record.
    if (!strokeBefore_) return;
    EditorSnapshot before;
    before.rooms = *strokeBefore_;
    before.room = strokeRoom_;
    // It is cleared before the comparison, so a stroke is never committed twice, even when it
    // changed nothing.
    strokeBefore_.reset();
    // A stroke that left the set as it found it, such as painting the same tiles again, makes no
    // step.
    if (before.rooms == EditorRoomSet) return;
    history_.push(new EditorStep(strokeName_, before, snapshot(false),
                                 [this](const EditorSnapshot& s) { apply(s); }));
}

void EditorWindow::onUndo() {
    // The stroke in progress becomes a step first, so undo takes it back rather than the step
    // before it.
    commitStroke();
    history_.undo();
}

void EditorWindow::onRedo() {
    commitStroke();
    history_.redo();
}

// The shown room becomes `room`, as one step.
void EditorWindow::changeShownRoom(const QString& stepName, const Room& room) {
    commitStroke();
    EditorSnapshot after = snapshot(false);
    // Only the shown room's slice of a copy is replaced; EditorRoomSet itself is changed only
    // through the step's apply.
    std::copy(room.begin(), room.end(), after.rooms.begin() + EditorRoom * RoomBytes);
    // A room identical to the shown one makes no step.
    if (after.rooms == EditorRoomSet) return;
    // snapshot(false) is still the state before, because nothing above has written EditorRoomSet.
    history_.push(new EditorStep(stepName, snapshot(false), after,
                                 [this](const EditorSnapshot& s) { apply(s); }));
}

// ---- copy, paste, shift ----

void EditorWindow::onCopy() {
    commitStroke();
    QGuiApplication::clipboard()->setText(
        QString::fromLatin1(roomToText(EditorRoomSet.data() + EditorRoom * RoomBytes)));
}

void EditorWindow::onPaste() {
    commitStroke();
    Room room{};
    std::string why;
    const QString text = QGuiApplication::clipboard()->text();
    QString refusal, rule;
    // roomFromText and hasStoneBorder both fill `why`, which becomes the first line of the box's
    // detail.
    if (!roomFromText(text.toStdString(), room, why)) {
        refusal = QStringLiteral("The clipboard holds no room, so nothing was pasted.");
        rule = QStringLiteral("A room is 12 lines of 16 characters, as COPY ROOM writes it.");
    } else if (!hasStoneBorder(room, why)) {
        // The mouse could not mend such a border afterwards.
        refusal = QStringLiteral("The room on the clipboard is open at its border, so nothing "
                                 "was pasted.");
        rule = QStringLiteral("Every room has stone down both sides and along the bottom.");
    }
    if (!refusal.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("PASTE"), refusal, QMessageBox::Ok,
                        this);
        box.setObjectName(QStringLiteral("pasteRefusedBox"));
        box.setInformativeText(QString::fromStdString(why) + "\n" + rule);
        box.exec();
        return;
    }
    changeShownRoom(QStringLiteral("PASTE"), room);
}

void EditorWindow::onShift(int columns, int rows) {
    Room room{};
    // Shifting works on a copy, so the result goes through changeShownRoom as a single step.
    std::copy_n(EditorRoomSet.begin() + EditorRoom * RoomBytes, RoomBytes, room.begin());
    shiftRoom(room.data(), columns, rows);
    // Rows are tested first, so a shift in both directions is named by its vertical part alone.
    const QString direction = rows < 0      ? QStringLiteral("UP")
                              : rows > 0    ? QStringLiteral("DOWN")
                              : columns < 0 ? QStringLiteral("LEFT")
                                            : QStringLiteral("RIGHT");
    changeShownRoom("SHIFT " + direction, room);
}

// ---- checks and test play ----

void EditorWindow::onCheck() {
    commitStroke();
    CheckDialog dialog(checkRoomSet(EditorRoomSet), this);
    dialog.exec();
    // A room is chosen only when a line was activated; Close leaves -1.
    if (dialog.chosenRoom() >= 0) onRoom(dialog.chosenRoom());
}

void EditorWindow::onTestPlay() {
    commitStroke();
    // Only the shown room is checked; other rooms without a start do not block test play.
    if (!hasHeroineStart(EditorRoomSet, EditorRoom)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("TEST PLAY"),
                        QStringLiteral("Room %1 has no heroine start, so it cannot be played.")
                            .arg(EditorRoom + 1),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("noStartBox"));
        box.setInformativeText(
            QStringLiteral("Pick HEROINE START on the palette and place it in the room first."));
        box.exec();
        return;
    }
    hide();
    // The signal passes a pointer into EditorRoomSet's storage and the room's 0-based index.
    emit testPlayRequested(EditorRoomSet.data() + EditorRoom * RoomBytes, EditorRoom);
}
