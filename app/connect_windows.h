// How the main window and the editor reach each other: through signals only,
// connected here, where both are known.
#pragma once

class EditorWindow;
class MainWindow;

// EDIT MODE opens the editor with the rooms it was left with; TEST PLAY
// plays the editor's room in the main window; the end of a test play shows
// the editor again; QUIT in the editor brings back the main window's title;
// the main menu's QUIT while the editor is open ends the program once the
// editor has settled its unsaved changes.
void connectWindows(MainWindow& mainWindow, EditorWindow& editor);
