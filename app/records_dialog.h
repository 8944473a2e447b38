// RECORDS...: a set's rooms with each one's best clear (its ticks, bombs and
// date, a clear helped by REWIND or HINT beside it) and the par of the rooms
// that come with the game (the ticks of the solution SHOW SOLUTION plays);
// below them the set's ten best games. WATCH BEST plays the best clear of the
// room chosen; EXPORT RECORDS and IMPORT RECORDS move every record as one
// file, an import proving each record it takes.
#pragma once

#include "session/records.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class RecordsStore;

class RecordsDialog : public QDialog {
    Q_OBJECT
  public:
    // Shows `setKey`'s records at first (a shipped set's id, or the key of
    // another set); `notices` are what the records have to tell the player.
    RecordsDialog(RecordsStore& store, const std::string& setKey, const QStringList& notices,
                  QWidget* parent = nullptr);

    // The record WATCH BEST chose, once the dialog is accepted.
    const std::optional<RoomRecord>& watched() const { return watched_; }

    // The ticks of a shipped room's committed solution, 0 when it has none.
    static std::int64_t parTicks(const std::string& setId, int room);
    // Ticks as a player reads them: "301 TICKS (15.05 S)".
    static QString ticksText(std::int64_t ticks);

    // EXPORT RECORDS and IMPORT RECORDS to and from `file`, what they say
    // shown in the dialog. The buttons ask for the file first.
    void exportTo(const QString& file);
    void importFrom(const QString& file);

    QComboBox* setChooser;
    QTableWidget* roomTable;
    QTableWidget* scoreTable;
    QLabel* noticeLabel;
    QPushButton *watchButton, *exportButton, *importButton, *closeButton;

  private:
    void fillSets(const std::string& setKey);
    void showSet();
    // The record of the room in the chosen row, nullptr if none.
    const RoomRecord* chosenRecord() const;

    RecordsStore& store_;
    std::vector<std::string> roomKeys_; // of the rows shown
    std::optional<RoomRecord> watched_;
};
