// The editor's file commands, unsaved changes, and leaving the editor.
#include "editor/check_report.h"
#include "editor/editor_window.h"
#include "session/room_set_file.h"
#include "widgets/room_file_dialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString Caption = QStringLiteral("EDIT MODE");

} // namespace

// ---- unsaved changes ----

// What the set was when it was last opened, saved or created.
RoomSet EditorWindow::baseline() const {
    // A set with no file, whether new or the built-in template, compares against what it was
    // created as.
    if (file_.path.isEmpty()) return file_.createdAs;
    const auto known = filesOnDisk_.find(file_.path);
    // A path with no recorded contents also falls back to createdAs.
    return known != filesOnDisk_.end() ? known->second : file_.createdAs;
}

bool EditorWindow::hasUnsavedChanges() const {
    // The comparison covers the whole set, so undoing back to the baseline clears the unsaved
    // mark.
    return EditorRoomSet != baseline();
}

// "EDIT MODE - castle.zom", with " *" while something is unsaved.
void EditorWindow::refreshCaption() {
    QString caption = Caption;
    if (!file_.path.isEmpty()) caption += " - " + QFileInfo(file_.path).fileName();
    if (hasUnsavedChanges()) caption += QStringLiteral(" *");
    setWindowTitle(caption);
}

EditorWindow::Unsaved EditorWindow::settleUnsavedChanges(const QString& before,
                                                         const QString& plainQuestion) {
    commitStroke();
    if (!hasUnsavedChanges()) {
        // An empty plainQuestion means going on without asking when nothing is unsaved.
        if (plainQuestion.isEmpty()) return Unsaved::Proceed;
        return QMessageBox::question(this, Caption, plainQuestion,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                   ? Unsaved::Proceed
                   : Unsaved::Stop;
    }
    const QString what =
        file_.path.isEmpty() ? QStringLiteral("the rooms") : QFileInfo(file_.path).fileName();
    QMessageBox box(QMessageBox::Warning, Caption,
                    QStringLiteral("Save the changes to %1 %2?").arg(what, before),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsavedChangesBox"));
    box.setInformativeText(QStringLiteral("Changes that are not saved are lost."));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        // If saving stops at the checks warning, the file dialog or a write error, the action that
        // asked stops as well.
        return save() ? Unsaved::Proceed : Unsaved::Stop;
    case QMessageBox::Discard:
        return Unsaved::Proceed;
    // Cancel and Esc both land here.
    default:
        return Unsaved::Stop;
    }
}

// ---- leaving ----

void EditorWindow::onQuit() {
    if (settleUnsavedChanges(QStringLiteral("before quitting"), QStringLiteral("Quit?")) !=
        Unsaved::Proceed)
        return;
    leave();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // The event is ignored so the window is not closed; if onQuit goes ahead, it hides the window
    // through leave().
    event->ignore(); // the editor is only ever hidden
    onQuit();
}

void EditorWindow::confirmProgramQuit() {
    // With nothing unsaved, quitting the program goes ahead without a question.
    if (settleUnsavedChanges(QStringLiteral("before quitting"), QString()) != Unsaved::Proceed)
        return;
    emit programQuitConfirmed();
}

// Changes given up are gone: the next EDIT MODE shows the set as it was
// last opened, saved or created.
void EditorWindow::leave() {
    // The history is cleared too, so undo cannot bring back what was given up.
    EditorRoomSet = baseline();
    history_.clear();
    showEditorRoom();
    hide();
    emit closed();
}

// ---- the set as a whole ----

void EditorWindow::replaceSet(const QString& stepName, const RoomSet& rooms,
                              const EditorFile& file) {
    EditorSnapshot after;
    after.rooms = rooms;
    // Replacing the whole set always shows the first room.
    after.room = 0;
    after.file = file;
    // The before snapshot carries the file, so undoing NEW or OPEN also restores the previous file
    // name and baseline.
    history_.push(new EditorStep(stepName, snapshot(true), after,
                                 [this](const EditorSnapshot& s) { apply(s); }));
}

void EditorWindow::onNew() {
    if (settleUnsavedChanges(QStringLiteral("before starting new rooms"), QStringLiteral("New?")) !=
        Unsaved::Proceed)
        return;
    EditorFile empty;
    empty.proposedName = roomFileMask();
    // createdAs is the baseline while there is no path, so a fresh empty set counts as having
    // nothing unsaved.
    empty.createdAs = emptyRoomSet();
    replaceSet(QStringLiteral("NEW"), empty.createdAs, empty);
    EditorTile = 0;
    showPreview();
    SkipNextClick = true;
}

void EditorWindow::onOpenBuiltIn() {
    if (settleUnsavedChanges(QStringLiteral("before opening the built-in rooms"), QString()) !=
        Unsaved::Proceed)
        return;
    // A template: it has no file, and nothing is unsaved until it is changed.
    EditorFile builtIn;
    builtIn.proposedName = roomFileMask();
    builtIn.createdAs = BuiltInRoomSet;
    replaceSet(QStringLiteral("OPEN BUILT-IN ROOMS"), BuiltInRoomSet, builtIn);
}

void EditorWindow::onOpen() {
    if (settleUnsavedChanges(QStringLiteral("before opening another file"), QString()) !=
        Unsaved::Proceed)
        return;
    RoomFileDialog dialog(this, RoomFileDialog::Open);
    dialog.selectFile(roomFileMask());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    // A short file replaces only the rooms it holds.
    RoomSet rooms = EditorRoomSet;
    std::string error;
    // On failure the editor is untouched, because `rooms` is only a copy.
    if (!readRoomSet(QFile::encodeName(path).toStdString(), rooms, error)) {
        fileError(QStringLiteral("OPEN"), QFile::decodeName(error.c_str()));
        return;
    }
    // What was read becomes this path's on-disk contents, which baseline() compares against from
    // now on.
    filesOnDisk_[path] = rooms;
    EditorFile opened;
    opened.path = path;
    opened.proposedName = path;
    opened.createdAs = rooms;
    replaceSet(QStringLiteral("OPEN"), rooms, opened);
    SkipNextClick = true;
}

void EditorWindow::onSave() {
    save();
}

bool EditorWindow::save() {
    commitStroke();
    // The checks run before the file dialog, so going back at the warning asks for no name.
    const QList<CheckLine> problems = checkRoomSet(EditorRoomSet);
    if (!problems.isEmpty() &&
        !goOnDespiteProblems(this, problems, QStringLiteral("SAVE"), QStringLiteral("Save Anyway"),
                             QStringLiteral("Go Back"), QStringLiteral("save")))
        return false;

    RoomFileDialog dialog(this, RoomFileDialog::Save);
    dialog.selectFile(
        file_.proposedName); // empty at start, the file opened or saved, "*.zom" after NEW
    // Cancelling the dialog returns false, so the change of set that asked for the save stops.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString path = dialog.selectedFiles().constFirst();
    std::string error;
    if (!writeRoomSet(QFile::encodeName(path).toStdString(), EditorRoomSet, error)) {
        // Nothing changes: the set stays marked, SAVE proposes the same name.
        fileError(QStringLiteral("SAVE"), QFile::decodeName(error.c_str()));
        return false;
    }
    // Recording what was written makes hasUnsavedChanges false for this path; the new path is set
    // directly, not as a history step.
    filesOnDisk_[path] = EditorRoomSet;
    file_.path = path;
    file_.proposedName = path;
    refreshCaption();
    SkipNextClick = true;
    return true;
}

void EditorWindow::fileError(const QString& title, const QString& message) {
    QMessageBox::warning(this, title, message);
}
