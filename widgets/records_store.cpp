/*
 * Keeps the player's records in memory and in one file. load() reads and proves the file;
 * addClear, addGame and import change the records in memory and then call save(); exportTo()
 * writes a copy elsewhere. A file that cannot be trusted is renamed aside with a UTC time stamp,
 * and the proven records are written in its place. When the file can neither be read nor renamed,
 * fileHeld_ stays set, and each save() tries the rename again before writing. Failures reach the
 * caller as texts for the player.
 */
#include "widgets/records_store.h"

#include "session/records_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Reads `file` and proves its records. `problem` says why it cannot be read
// at all; `refused` lists the records refused.
RecordsReport readFile(const QString& file, Records& records, bool& missing) {
    // An unreadable file gives an Unreadable report carrying the read error. Otherwise the report
    // is whatever readRecords finds in the text.
    std::string text, error;
    RecordsReport report;
    if (!readRecordsFileText(file.toStdString(), text, missing, error)) {
        report.outcome = RecordsReadOutcome::Unreadable;
        report.problem = error;
        return report;
    }
    return readRecords(text, records);
}

} // namespace

// QSaveFile writes into a separate file, and commit() puts it in place of `file`, so the old file
// stays whole unless every byte was written. A short write, with fewer bytes than text.size(),
// fails just as an error does.
bool writeWholeFile(const QString& file, const std::string& text, QString& error) {
    QSaveFile out(file);
    // Unbuffered, so that a full disk fails the write itself: a buffered
    // write's failure at commit is not always reported, and the cut file
    // would replace the whole one.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = out.errorString();
        return false;
    }
    if (out.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !out.commit()) {
        error = out.errorString();
        out.cancelWriting();
        return false;
    }
    return true;
}

QString RecordsStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/zommel/records.json";
}

RecordsStore::RecordsStore(QString path) : path_(std::move(path)) {}

QStringList RecordsStore::load() {
    QStringList told;
    // Starts from no records and no held file, so a second load() keeps nothing from the first.
    records_ = {};
    fileHeld_ = false;
    std::string text, error;
    bool missing = false;
    if (!readRecordsFileText(path_.toStdString(), text, missing, error)) {
        // A missing file is not a problem: the records stay empty, nothing is said, and the first
        // save() creates the file.
        if (missing) return told;
        // A file that cannot be read now may be whole: it is left alone.
        fileHeld_ = true;
        told << fromStd(error) << "No record is saved until it can be read.";
        return told;
    }
    // records_ keeps whatever readRecords proved, even when the outcome is not Whole, and play
    // goes on with those records.
    const RecordsReport report = readRecords(text, records_);
    if (report.outcome == RecordsReadOutcome::Whole) return told;

    const QString name = QFileInfo(path_).fileName();
    if (report.outcome == RecordsReadOutcome::SomeRefused) {
        told << QString("Some records in %1 are refused and kept aside:").arg(name);
        for (const std::string& line : report.refused) told << fromStd(line);
    } else {
        told << QString("The records file %1 cannot be used: %2.")
                    .arg(name, fromStd(report.problem));
    }
    // The file as it was goes aside; what was proven is written afresh.
    const QString aside =
        path_ + ".refused-" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss");
    // The rename must succeed before save(). Writing first would replace the untrusted file with
    // only the proven records.
    if (QFile::rename(path_, aside)) {
        told << QString("It is kept as %1.").arg(QFileInfo(aside).fileName());
        QString why;
        // A failed save leaves the proven records in memory; the player is told, and each later
        // save tries again.
        if (!save(why)) told << QString("The records cannot be saved: %1").arg(why);
    } else {
        fileHeld_ = true;
        told << QString("It cannot be moved aside, so it is left as it is and no record is "
                        "saved until it can be.");
    }
    return told;
}

bool RecordsStore::save(QString& error) {
    if (fileHeld_) {
        // Try again to move the file that was not trusted aside before writing.
        const QString aside =
            path_ + ".refused-" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss");
        // If the held file has meanwhile disappeared, there is nothing to move. Only a failed
        // rename of a file that still exists stops the save.
        if (QFileInfo::exists(path_) && !QFile::rename(path_, aside)) {
            error = "the file that could not be trusted cannot be moved aside";
            return false;
        }
        fileHeld_ = false;
    }
    // mkpath also succeeds when the folder already exists. It is needed for the first save, before
    // the zommel folder exists.
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        error = "cannot make the folder " + QFileInfo(path_).absolutePath();
        return false;
    }
    return writeWholeFile(path_, writeRecords(records_), error);
}

// Returns false with a message for a refused clear. Returns false with the message untouched when
// addRecord does not keep the clear. Once the clear is kept, it returns true even if saving fails,
// and the failure is then in message.
bool RecordsStore::addClear(RoomRecord clear, QString& message) {
    const std::string why = proveRecord(clear);
    if (!why.empty()) {
        message = fromStd(describeRecord(clear) + " is not kept: " + why);
        return false;
    }
    if (!addRecord(records_, std::move(clear))) return false;
    QString error;
    if (!save(error)) message = "The records cannot be saved: " + error;
    return true;
}

// A negative place from addScore means the game does not enter its table, and nothing is saved.
int RecordsStore::addGame(ScoreEntry game, QString& message) {
    const int place = addScore(records_, std::move(game));
    if (place < 0) return place;
    QString error;
    if (!save(error)) message = "The records cannot be saved: " + error;
    return place;
}

QStringList RecordsStore::import(const QString& file, int& taken) {
    QStringList told;
    taken = 0;
    Records read;
    bool missing = false;
    // The file is read into a separate Records, so records_ changes only through mergeRecords.
    const RecordsReport report = readFile(file, read, missing);
    const QString name = QFileInfo(file).fileName();
    // A newer file is refused whole. Any other readable outcome goes on to merge what was proven,
    // with each refused record listed.
    if (report.outcome == RecordsReadOutcome::Unreadable ||
        report.outcome == RecordsReadOutcome::Newer) {
        told << QString("%1 cannot be imported: %2.").arg(name, fromStd(report.problem));
        return told;
    }
    for (const std::string& line : report.refused) told << fromStd(line);
    taken = mergeRecords(records_, read);
    // prepend puts the count above the refusal lines already added. Example: 3 taken from a file
    // with 2 refused gives the count line, then the two refusals.
    told.prepend(
        QString("%1 of the records in %2 are new or better and are kept.").arg(taken).arg(name));
    // Nothing taken means nothing changed, so the file is not rewritten.
    if (taken > 0) {
        QString error;
        if (!save(error)) told << "The records cannot be saved: " + error;
    }
    return told;
}

// Writes the records held in memory rather than copying the file on disk.
bool RecordsStore::exportTo(const QString& file, QString& error) const {
    return writeWholeFile(file, writeRecords(records_), error);
}
