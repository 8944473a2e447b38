// The steps of the editor's undo history.
//
// A step keeps the whole set before and after it (1920 bytes each, so even
// a long history stays small) and the room shown with each, so that undoing
// a step in another room shows that room. Steps that replace the whole set
// (NEW, OPEN, OPEN BUILT-IN ROOMS) keep which file the set belonged to as
// well: undoing OPEN goes back to the set, and the file, that was open.
#pragma once

#include "game/rooms.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <optional>

// The file a set belongs to.
struct EditorFile {
    QString path;         // full path; empty for a set that has no file yet
    QString proposedName; // what SAVE proposes
    RoomSet createdAs{};  // for a set with no file: what it was created as
};

struct EditorSnapshot {
    RoomSet rooms{};
    int room = 0; // the room shown
    std::optional<EditorFile> file;
};

class EditorStep : public QUndoCommand {
  public:
    using Apply = std::function<void(const EditorSnapshot&)>;
    // `name` is shown in the EDIT menu ("PAINT": "UNDO PAINT"). The step is
    // applied by `apply`, with `after` when it is done or redone and with
    // `before` when it is undone.
    EditorStep(const QString& name, EditorSnapshot before, EditorSnapshot after, Apply apply);

    void undo() override;
    void redo() override;

  private:
    EditorSnapshot before_, after_;
    Apply apply_;
};
