/*
 * Fills the RECORDS dialog from a RecordsStore. fillSets lists the sets in the chooser and calls
 * showSet, which builds both tables for the chosen set and keeps roomKeys_ in row order, so
 * chosenRecord can map a selected row back to its best record. WATCH BEST copies that record into
 * watched_ before accepting. Export and import report into the notice label, and an import refills
 * the chooser because it can bring new sets.
 */
#include "app/records_dialog.h"

#include "session/room_sets.h"
#include "solver/solutions.h"
#include "widgets/records_store.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A date as the table shows it: 2026-12-13 09:30.
QString dateText(const std::string& date) {
    // The 'T' between date and time becomes a space and everything past the minutes is cut off; a
    // shorter text is kept whole.
    QString text = fromStd(date);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return text.left(16);
}

// Rows are added later by the callers; the table is read-only, selects one whole row at a time and
// stretches its last column to the width.
QTableWidget* makeTable(QWidget* parent, const QStringList& headers, const char* name) {
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void setRow(QTableWidget* table, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) table->setItem(row, c, new QTableWidgetItem(cells[c]));
}

} // namespace

// Room numbers here count from 1 while shippedSolution takes an index from 0, so room 1 asks for
// index 0; a room without a committed solution gives 0, which showSet prints as "-".
std::int64_t RecordsDialog::parTicks(const std::string& setId, int room) {
    Script script;
    return shippedSolution(setId, room - 1, script) ? script.ticks : 0;
}

// The seconds are ticks times DefaultTickMs divided by 1000, printed with two decimals.
QString RecordsDialog::ticksText(std::int64_t ticks) {
    return QStringLiteral("%1 TICKS (%2 S)")
        .arg(ticks)
        .arg(double(ticks) * DefaultTickMs / 1000.0, 0, 'f', 2);
}

RecordsDialog::RecordsDialog(RecordsStore& store, const std::string& setKey,
                             const QStringList& notices, QWidget* parent)
    : QDialog(parent), store_(store) {
    setWindowTitle(QStringLiteral("RECORDS"));
    auto* setLabel = new QLabel(QStringLiteral("&SET:"), this);
    setChooser = new QComboBox(this);
    setChooser->setObjectName(QStringLiteral("setChooser"));
    setLabel->setBuddy(setChooser);
    roomTable = makeTable(this, {"ROOM", "BEST", "BOMBS", "DATE", "PAR", "WITH HINT"}, "roomTable");
    scoreTable = makeTable(this, {"", "NAME", "SCORE", "ROOMS", "DATE"}, "scoreTable");
    noticeLabel = new QLabel(this);
    noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    noticeLabel->setWordWrap(true);
    noticeLabel->setTextFormat(Qt::PlainText);
    noticeLabel->setText(notices.join(QLatin1Char('\n')));
    noticeLabel->setVisible(!notices.isEmpty());

    watchButton = new QPushButton(QStringLiteral("&WATCH BEST"), this);
    exportButton = new QPushButton(QStringLiteral("&EXPORT RECORDS..."), this);
    importButton = new QPushButton(QStringLiteral("&IMPORT RECORDS..."), this);
    closeButton = new QPushButton(QStringLiteral("CLOSE"), this);
    watchButton->setDefault(true);

    // Changing the set rebuilds both tables; fillSets blocks this signal while it refills the
    // chooser.
    connect(setChooser, &QComboBox::currentIndexChanged, this, &RecordsDialog::showSet);
    // WATCH BEST is usable only while the chosen row has a record, assisted or not.
    connect(roomTable, &QTableWidget::itemSelectionChanged, this,
            [this] { watchButton->setEnabled(chosenRecord() != nullptr); });
    // The record is copied before accept(), so watched() still holds it after exec() returns,
    // although the row's pointer belongs to the store.
    auto watch = [this] {
        if (const RoomRecord* r = chosenRecord()) {
            watched_ = *r;
            accept();
        }
    };
    connect(watchButton, &QPushButton::clicked, this, watch);
    connect(roomTable, &QTableWidget::itemActivated, this, watch);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("EXPORT RECORDS"),
                                                          QStringLiteral("zommel-records.json"),
                                                          QStringLiteral("Records (*.json)"));
        if (!file.isEmpty()) exportTo(file);
    });
    connect(importButton, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QStringLiteral("IMPORT RECORDS"), QString(), QStringLiteral("Records (*.json)"));
        if (!file.isEmpty()) importFrom(file);
    });

    auto* top = new QHBoxLayout;
    top->addWidget(setLabel);
    top->addWidget(setChooser, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(watchButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(importButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(roomTable, 3);
    layout->addWidget(new QLabel(QStringLiteral("TEN BEST GAMES"), this));
    layout->addWidget(scoreTable, 2);
    layout->addWidget(noticeLabel);
    layout->addLayout(buttons);
    resize(760, 600);

    // Called last because showSet fills the tables and enables watchButton, all of which must
    // exist by then.
    fillSets(setKey);
}

// The shipped sets first, then every other set the records know.
void RecordsDialog::fillSets(const std::string& setKey) {
    // Without the blocker each clear() and addItem() could run showSet on a half-filled chooser;
    // showSet runs once at the end instead.
    const QSignalBlocker quiet(setChooser);
    setChooser->clear();
    for (const ShippedSet& set : shippedSets())
        setChooser->addItem(set.id == OriginalSetId ? QStringLiteral("THE TEN ROOMS")
                                                    : fromStd(set.name),
                            fromStd(set.id));
    // A set counts as known when an item already carries its key as data, so shipped sets are
    // never listed twice.
    auto known = [this](const std::string& key) { return setChooser->findData(fromStd(key)) >= 0; };
    const Records& records = store_.records();
    std::vector<std::string> others;
    for (const RoomRecord& r : records.rooms)
        if (!r.set.empty() && !known(r.set)) others.push_back(r.set);
    for (const ScoreEntry& e : records.scores)
        if (!e.set.empty() && !known(e.set)) others.push_back(e.set);
    // Keys can come from many room records and score entries; sorting and then unique leaves each
    // key once, in key order.
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    for (const std::string& key : others)
        setChooser->addItem(QStringLiteral("ROOM SET %1").arg(fromStd(key).mid(4, 8).toUpper()),
                            fromStd(key));
    const int at = setChooser->findData(fromStd(setKey));
    // An unknown setKey falls back to the first shipped set.
    setChooser->setCurrentIndex(at >= 0 ? at : 0);
    showSet();
}

void RecordsDialog::showSet() {
    const std::string key = setChooser->currentData().toString().toStdString();
    const Records& records = store_.records();
    roomKeys_.clear();
    std::vector<int> numbers;
    // A shipped set shows all its rooms, whether they have records or not. Each room's key comes
    // from its RoomBytes-long slice of the set's bytes, with room r starting at r times RoomBytes.
    if (const ShippedSet* set = findShippedSet(key)) {
        for (int room = 0; room < RoomsPerSet; ++room) {
            Room cells{};
            std::copy_n(set->rooms.begin() + RoomBytes * room, RoomBytes, cells.begin());
            roomKeys_.push_back(roomKey(cells));
            numbers.push_back(room + 1);
        }
    } else {
        std::vector<const RoomRecord*> rooms;
        // Unassisted clears come first. An assisted clear is added only for a room with no
        // unassisted best, so a room known only from helped clears still gets a row.
        for (const RoomRecord& r : records.rooms)
            if (r.set == key && !r.assisted) rooms.push_back(&r);
        for (const RoomRecord& r : records.rooms)
            if (r.set == key && r.assisted && !records.best(r.room())) rooms.push_back(&r);
        std::sort(rooms.begin(), rooms.end(),
                  [](auto* a, auto* b) { return a->number() < b->number(); });
        for (const RoomRecord* r : rooms) {
            roomKeys_.push_back(r->room());
            numbers.push_back(r->number());
        }
    }

    roomTable->setRowCount(int(roomKeys_.size()));
    for (std::size_t i = 0; i < roomKeys_.size(); ++i) {
        const RoomRecord* best = records.best(roomKeys_[i]);
        const RoomRecord* helped = records.best(roomKeys_[i], true);
        const std::int64_t par = parTicks(key, numbers[i]);
        // Columns follow the headers: number, best ticks, bombs, date, par, and the best helped
        // clear under WITH HINT. A room without an unassisted best shows "-" and blanks.
        setRow(roomTable, int(i),
               {QString::number(numbers[i]), best ? ticksText(best->ticks) : QStringLiteral("-"),
                best ? QString::number(best->bombs) : QString(),
                best ? dateText(best->date) : QString(),
                par ? QString::number(par) : QStringLiteral("-"),
                helped ? ticksText(helped->ticks) : QString()});
    }
    roomTable->clearSelection();
    // The first row with any record is selected, so WATCH BEST is ready at once; if no row has
    // one, nothing stays selected.
    const auto first = std::find_if(roomKeys_.begin(), roomKeys_.end(), [&](const std::string& k) {
        return records.best(k) || records.best(k, true);
    });
    if (first != roomKeys_.end()) roomTable->selectRow(int(first - roomKeys_.begin()));
    watchButton->setEnabled(chosenRecord() != nullptr);

    const std::vector<ScoreEntry> table = records.table(key);
    scoreTable->setRowCount(int(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i)
        setRow(scoreTable, int(i),
               {QString::number(i + 1), fromStd(table[i].name), QString::number(table[i].score),
                QString::number(table[i].rooms), dateText(table[i].date)});
}

const RoomRecord* RecordsDialog::chosenRecord() const {
    const QList<QTableWidgetItem*> chosen = roomTable->selectedItems();
    if (chosen.isEmpty()) return nullptr;
    const int row = chosen.first()->row();
    if (row < 0 || row >= int(roomKeys_.size())) return nullptr;
    const RoomRecord* best = store_.records().best(roomKeys_[std::size_t(row)]);
    // The unassisted best is preferred and the helped one is the fallback, matching the rows
    // showSet lists.
    return best ? best : store_.records().best(roomKeys_[std::size_t(row)], true);
}

void RecordsDialog::exportTo(const QString& file) {
    QString error;
    // Success or failure replaces whatever the notice label showed, and the label is shown even if
    // it started hidden.
    noticeLabel->setText(store_.exportTo(file, error)
                             ? QStringLiteral("The records are exported to %1.").arg(file)
                             : QStringLiteral("The records cannot be exported: %1").arg(error));
    noticeLabel->show();
}

void RecordsDialog::importFrom(const QString& file) {
    int taken = 0;
    const QStringList told = store_.import(file, taken);
    noticeLabel->setText(told.join(QLatin1Char('\n')));
    noticeLabel->show();
    // The chooser is refilled with the shown set kept, because an import can add records of sets
    // not yet listed.
    fillSets(setChooser->currentData().toString().toStdString());
}
