// The open and save dialogs of room-set files, shared by the editor and the
// main window's PLAY EDIT.
#pragma once

#include <QFileDialog>
#include <QString>

// Qt's own dialog (the same on every desktop), titled "OPEN" or "SAVE", one
// filter "*.zom", ".zom" added to a name typed without extension. OPEN takes
// only an existing file; SAVE asks before overwriting one. A name with
// wildcards ("*.zom", as preset) is not a file: accepting it lists the files
// it matches instead.
class RoomFileDialog : public QFileDialog {
  public:
    enum Kind { Open, Save };
    RoomFileDialog(QWidget* parent, Kind kind);

    // The text of the file-name box.
    QString typedName() const;

  protected:
    void accept() override;
};

// The room-set file mask as a QString.
QString roomFileMask();
