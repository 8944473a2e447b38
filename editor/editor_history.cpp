/*
 * Each step holds two snapshots and one apply function: undo applies the before snapshot and redo
 * applies the after one.
 */
#include "editor/editor_history.h"

#include <utility>

EditorStep::EditorStep(const QString& name, EditorSnapshot before, EditorSnapshot after,
                       Apply apply)
    : before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)) {
    setText(name);
}

void EditorStep::undo() {
    apply_(before_);
}

void EditorStep::redo() {
    apply_(after_);
}
