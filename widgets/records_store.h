// Where the desktop keeps its records (session/records.h): one file,
// records.json in zommel/ under $XDG_DATA_HOME (~/.local/share by default),
// written whole under another name and renamed over the old one (QSaveFile),
// so a crash, a full disk or a read-only folder leaves the last good file.
//
// A file that is damaged, cut short, of a newer version or holds a record
// that is refused is never trusted and never written over: it is renamed
// aside (records.json.refused-DATE) before anything is written, the player
// is told what was found, and the game goes on with the records it proved.
#pragma once

#include "session/records.h"

#include <QString>
#include <QStringList>

class RecordsStore {
  public:
    // The file of this user's records.
    static QString defaultPath();

    explicit RecordsStore(QString path = defaultPath());

    const QString& path() const { return path_; }
    const Records& records() const { return records_; }

    // Reads the file, proving every record. Returns what the player should
    // be told (nothing when the file is missing or wholly proven).
    QStringList load();

    // A clear made in play: proven, kept when it is a best and saved.
    // `message` says why it was not kept or saved, if it was not.
    bool addClear(RoomRecord clear, QString& message);
    // A finished game: its place in its set's table (-1: it does not enter), saved.
    int addGame(ScoreEntry game, QString& message);

    // IMPORT RECORDS: every record of `file` proven and merged. Returns what
    // the player should be told; `taken` counts the records and entries taken.
    QStringList import(const QString& file, int& taken);
    // EXPORT RECORDS: the records as one file. False with the reason.
    bool exportTo(const QString& file, QString& error) const;

    // Writes the records. False with the reason; the file is then as it was.
    bool save(QString& error);

  private:
    QString path_;
    Records records_;
    // The file on disk cannot be trusted and could not be moved aside: it
    // is not written over until it can be.
    bool fileHeld_ = false;
};

// Writes `text` to `file` atomically. False with the reason.
bool writeWholeFile(const QString& file, const std::string& text, QString& error);
