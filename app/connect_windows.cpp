/*
 * Wires each signal of one window to a slot of the other, so neither window holds a pointer to its
 * partner.
 */
#include "app/connect_windows.h"

#include "app/main_window.h"
#include "editor/editor_window.h"

void connectWindows(MainWindow& mainWindow, EditorWindow& editor) {
    QObject::connect(&mainWindow, &MainWindow::editModeRequested, &editor,
                     &EditorWindow::openFromGame);
    QObject::connect(&mainWindow, &MainWindow::testPlayEnded, &editor,
                     &EditorWindow::returnFromTestPlay);
    QObject::connect(&editor, &EditorWindow::testPlayRequested, &mainWindow,
                     &MainWindow::startTestPlay);
    QObject::connect(&editor, &EditorWindow::solutionDemoRequested, &mainWindow,
                     &MainWindow::startSolutionDemo);
    QObject::connect(&editor, &EditorWindow::closed, &mainWindow, &MainWindow::editorClosed);
    // A round trip: the editor settles its unsaved changes, then answers with
    // programQuitConfirmed, which ends the program below.
    QObject::connect(&mainWindow, &MainWindow::quitWhileEditing, &editor,
                     &EditorWindow::confirmProgramQuit);
    QObject::connect(&editor, &EditorWindow::programQuitConfirmed, &mainWindow,
                     &MainWindow::endProgram);
}
