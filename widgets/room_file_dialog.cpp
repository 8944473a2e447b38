/*
 * Sets up Qt's widget file dialog for room-set files. It also overrides accept(), so a typed
 * wildcard pattern refilters the listing instead of closing the dialog.
 */
#include "widgets/room_file_dialog.h"

#include "session/room_set_file.h"

#include <QLineEdit>

QString roomFileMask() {
    return QString::fromLatin1(RoomFileMask);
}

RoomFileDialog::RoomFileDialog(QWidget* parent, Kind kind)
    : QFileDialog(parent, kind == Open ? QStringLiteral("OPEN") : QStringLiteral("SAVE")) {
    setOption(QFileDialog::DontUseNativeDialog);
    setNameFilter(roomFileMask());
    setDefaultSuffix(QStringLiteral("zom"));
    if (kind == Open) {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
    } else {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontConfirmOverwrite, false);
    }
}

QString RoomFileDialog::typedName() const {
    // Looks the box up by its object name among the dialog's children. With no such child the text
    // is empty, and accept() goes ahead as usual.
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text() : QString();
}

void RoomFileDialog::accept() {
    const QString typed = typedName();
    // Example: typing "a?.zom" makes it the filter and keeps the dialog open on the files it
    // matches.
    if (typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('?'))) {
        setNameFilter(typed);
        return;
    }
    QFileDialog::accept();
}
