// Room-set files: the editor's NEW, SAVE and OPEN, the main window's PLAY
// EDIT, their dialogs, and what a file that cannot be used changes.
#include "tests/editor/editor_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const RoomSet& set) {
    // The raw bytes of a set, RoomSetBytes long. The file tests compare this against files byte
    // for byte, and a saved file holds 1920 bytes.
    return QByteArray(reinterpret_cast<const char*>(set.data()), RoomSetBytes);
}

// A set in which every byte differs from its neighbours: 0 to 10 over and over.
RoomSet patternSet(int offset = 0) {
    RoomSet set{};
    // The offset moves where the cycle starts. With offset 3, byte 0 holds 3, byte 7 holds 10 and
    // byte 8 holds 0 again. Sets with different offsets differ at every byte, and every code stays
    // within 0 to 10.
    for (int i = 0; i < RoomSetBytes; ++i) set[i] = static_cast<std::uint8_t>((i + offset) % 11);
    return set;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Each write is checked to report all bytes written. A failure ends this helper, not the
    // calling test.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a comparison fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that exists but cannot be opened for reading, even by root: a socket.
struct SocketFile {
    // Binding a Unix stream socket to the path creates a directory entry that exists but is no
    // regular file. The name must leave room in sun_path for the terminating zero that the
    // zero-initialised address supplies. If the socket cannot be made or the name is too long,
    // bound stays false and the test skips.
    explicit SocketFile(const QString& path) {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd < 0 || name.size() >= int(sizeof address.sun_path)) return;
        std::copy(name.begin(), name.end(), address.sun_path);
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Only the descriptor is closed. The socket's entry in the directory stays where bind put it.
    ~SocketFile() {
        if (fd >= 0) ::close(fd);
    }
    int fd = -1;
    bool bound = false;
};

// Ends a file that grows past `bytes` with an error, as a full disk would.
struct FileSizeLimit {
    // Lowering RLIMIT_FSIZE makes writes past `bytes` fail. Ignoring SIGXFSZ keeps the kernel from
    // ending the process for such a write, so the write returns an error instead.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The destructor restores both the limit and the old SIGXFSZ handler, so the limit lasts only
    // as long as this object.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);
    }
    rlimit old{};
    void (*previousHandler)(int) = nullptr;
};

// A room that is cleared in four ticks: she walks left onto the ladder
// and climbs out through the top.
Room quickRoom() {
    // Row 0 holds a ladder in column 1 and the heroine in column 2, and row 1 gets stone across
    // columns 1 to 14 to stand on. The heroine's start, column 2, is the x = 64 the play tests
    // expect (2 * 32).
    Room room{};
    makeEmptyRoom(room.data());
    room[1] = CodeLadder;
    room[2] = CodeHeroine;
    for (int c = 1; c < 15; ++c) room[16 + c] = CodeStone;
    return room;
}

} // namespace

class RoomFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void dialogs();
    void aWildcardNameIsNoFile();
    void saveThenOpenByteForByte();
    void overwriting();
    void skipNextClickAfterFileCommands_data();
    void skipNextClickAfterFileCommands();
    void filesThatCannotBeUsed_data();
    void filesThatCannotBeUsed();
    void aFailedSaveKeepsTheOldFile();
    void playEditRunsTheGameBehindItsDialog();
    void playEditPlaysTheSetToItsEnd();
    void playEditWarnsOfRoomsThatCannotBeCleared();

  private:
    // One temporary directory serves every test function of a run, so files written by earlier
    // tests are still there later.
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

void RoomFilesTest::initTestCase() {
    // Runs once before the tests. Without a usable directory, no path() below could be written.
    QVERIFY(dir_.isValid());
}

void RoomFilesTest::dialogs() {
    Windows w;
    writeFile(path("one.zom"), bytesOf(patternSet()));
    // "other" gives SAVE a second directory, so the test can see the proposed directory follow the
    // last save.
    QDir(dir_.path()).mkdir("other");
    w.mainWindow.onEditMode();

    // Every file dialog must show its title, the single filter "*.zom", the suffix "zom" and Qt's
    // own non-native dialog. SAVE dialogs must also confirm overwriting, and OPEN dialogs must
    // accept only existing files.
    auto checkFileDialog = [](const ModalSeen& seen, const char* title, bool save) {
        QVERIFY(seen.opened);
        QCOMPARE(seen.title, QString::fromLatin1(title));
        QCOMPARE(seen.nameFilters, QStringList{"*.zom"});
        QCOMPARE(seen.defaultSuffix, QStringLiteral("zom"));
        QVERIFY(seen.nonNative);
        QCOMPARE(seen.save, save);
        if (save)
            QVERIFY(seen.confirmsOverwrite);
        else
            QVERIFY(seen.existingOnly);
    };

    auto anyway = answerSaveWarning(true); // empty rooms: nothing to clear
    // An empty choice cancels the dialog. It serves here only to record what the dialog proposed.
    auto firstSave = chooseFile(QString());
    w.editor.onSave();
    QVERIFY(anyway->opened);
    checkFileDialog(*firstSave, "SAVE", true);
    QCOMPARE(firstSave->typedName, QString()); // nothing at first

    // The chosen name "one" has no extension. The dialog's default suffix turns it into one.zom,
    // which the loaded set then matches.
    auto open = chooseFile(path("one")); // the extension is added
    w.editor.onOpen();
    checkFileDialog(*open, "OPEN", false);
    QCOMPARE(open->typedName, QStringLiteral("*.zom"));
    QCOMPARE(w.editor.roomSet(), patternSet());

    anyway = answerSaveWarning(true);
    auto afterOpen = chooseFile(path("other/two"));
    w.editor.onSave();
    // After an OPEN, SAVE proposes the opened file's name in that file's directory. Choosing
    // other/two writes other/two.zom.
    QCOMPARE(afterOpen->typedName, QStringLiteral("one.zom"));
    QCOMPARE(afterOpen->directory, dir_.path());
    QVERIFY(QFileInfo::exists(path("other/two.zom")));

    anyway = answerSaveWarning(true);
    auto afterSave = chooseFile(QString());
    w.editor.onSave();
    // After a SAVE, the next SAVE proposes the name and directory just saved to.
    QCOMPARE(afterSave->typedName, QStringLiteral("two.zom"));
    QCOMPARE(afterSave->directory, path("other"));

    auto openAgain = chooseFile(QString());
    w.editor.onOpen();
    // OPEN proposes the wildcard again here, even after a file was opened and saved.
    QCOMPARE(openAgain->typedName, QStringLiteral("*.zom"));

    auto yes = answerBox(QMessageBox::Yes);
    w.editor.onNew();
    QVERIFY(yes->opened);
    anyway = answerSaveWarning(true);
    auto afterNew = chooseFile(QString());
    w.editor.onSave();
    // After NEW, SAVE goes back to proposing the wildcard.
    QCOMPARE(afterNew->typedName, QStringLiteral("*.zom"));

    auto play = chooseFile(QString());
    // PLAY EDIT in the main window uses an OPEN dialog with the same properties.
    w.mainWindow.onPlayEdit();
    checkFileDialog(*play, "OPEN", false);
    QCOMPARE(play->typedName, QStringLiteral("*.zom"));
}

void RoomFilesTest::aWildcardNameIsNoFile() {
    Windows w;
    w.mainWindow.onEditMode();
    // Making the temporary directory current lets a relative "*.zom" land there, where the check
    // below looks for it.
    QDir::setCurrent(dir_.path());
    // A name with '*' or '?' keeps the SAVE dialog open. No file is written, the title stays the
    // same, and the next click is not skipped.
    for (const QString& typed : {QStringLiteral("*.zom"), path("x?.zom")}) {
        auto anyway = answerSaveWarning(true);
        auto save = chooseFile(typed);
        w.editor.onSave();
        QVERIFY(save->stayedOpen);
        QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE"));
        QVERIFY(!w.editor.skipsNextClick());
    }
    const QStringList entries = QDir(dir_.path()).entryList(QDir::Files);
    QVERIFY2(!entries.contains("*.zom") && !entries.contains("x?.zom"),
             qPrintable(entries.join(' ')));
}

void RoomFilesTest::saveThenOpenByteForByte() {
    Windows w;
    w.mainWindow.onEditMode();
    w.editor.setRoomSet(patternSet(3));
    w.editor.onRoom(4);

    auto anyway = answerSaveWarning(true);
    auto save = chooseFile(path("rooms"));
    w.editor.onSave();
    QVERIFY(save->opened);
    QCOMPARE(readFile(path("rooms.zom")), bytesOf(patternSet(3)));
    // 1920 bytes: 10 rooms of 16 by 12 cells, one byte each.
    QCOMPARE(QFileInfo(path("rooms.zom")).size(), 1920);
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - rooms.zom"));
    // Saving keeps the shown room, 4 here.
    QCOMPARE(w.editor.shownRoom(), 4);

    auto yes = answerBox(QMessageBox::Yes);
    w.editor.onNew();
    QCOMPARE(w.editor.roomSet(), emptyRoomSet());
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE"));

    // Tile 5 is picked and room 6 shown before OPEN. OPEN then shows room 0 but keeps the picked
    // tile.
    w.editor.onPalettePress(5 * 32);
    w.editor.onRoom(6);
    auto open = chooseFile(path("rooms.zom"));
    w.editor.onOpen();
    QCOMPARE(w.editor.roomSet(), patternSet(3));
    QCOMPARE(w.editor.shownRoom(), 0);
    QVERIFY(roomItem(w.editor, 0)->isChecked());
    QCOMPARE(w.editor.pickedTile(), 5);
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - rooms.zom"));

    auto play = chooseFile(path("rooms.zom"));
    // If PLAY EDIT warns about the rooms, the warning is answered by playing anyway.
    auto playAnyway = answerRoomsWarning(QStringLiteral("playEdit"), true);
    w.mainWindow.onPlayEdit();
    QCOMPARE(w.game().LoadedRoomSet, patternSet(3));
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX - rooms.zom"));
}

void RoomFilesTest::overwriting() {
    Windows w;
    w.mainWindow.onEditMode();
    writeFile(path("old.zom"), bytesOf(patternSet(1)));
    w.editor.setRoomSet(patternSet(2));

    auto anyway = answerSaveWarning(true);
    // The second argument answers the dialog's "already exists" question. No keeps the dialog open
    // and the old file as it was.
    auto refused = chooseFile(path("old.zom"), QMessageBox::No);
    w.editor.onSave();
    QVERIFY2(refused->text.contains("already exists"), qPrintable(refused->text));
    QVERIFY(refused->stayedOpen);
    QCOMPARE(readFile(path("old.zom")), bytesOf(patternSet(1)));
    // The rooms came from setRoomSet and were never saved, so the title keeps " *".
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE *"));
    QVERIFY(!w.editor.skipsNextClick());

    anyway = answerSaveWarning(true);
    auto taken = chooseFile(path("old.zom"), QMessageBox::Yes);
    w.editor.onSave();
    QVERIFY(taken->text.contains("already exists"));
    QVERIFY(!taken->stayedOpen);
    QCOMPARE(readFile(path("old.zom")), bytesOf(patternSet(2)));
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - old.zom"));
}

void RoomFilesTest::skipNextClickAfterFileCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("completed");
    // Each of NEW, SAVE and OPEN gets one row that completes and one that is cancelled.
    for (const char* command : {"NEW", "SAVE", "OPEN"}) {
        QTest::addRow("%s", command) << command << true;
        QTest::addRow("%s cancelled", command) << command << false;
    }
}

void RoomFilesTest::skipNextClickAfterFileCommands() {
    QFETCH(QString, command);
    QFETCH(bool, completed);
    Windows w;
    writeFile(path("skip.zom"), bytesOf(emptyRoomSet()));
    w.mainWindow.onEditMode();
    w.editor.onPalettePress(CodeBrick * 32); // the preview shows a brick
    // The title is set by hand so a cancelled command can be shown to leave it unchanged.
    w.editor.setWindowTitle(QStringLiteral("EDIT MODE - before.zom"));
    const RoomSet rooms = w.editor.roomSet();

    // Yes completes NEW and No cancels it. SAVE and OPEN complete when the dialog is given
    // skip.zom and cancel when it is given an empty choice. The Yes passed to chooseFile answers
    // SAVE's overwrite question for the existing skip.zom.
    auto box = answerBox(completed ? QMessageBox::Yes : QMessageBox::No, QStringLiteral("New?"));
    auto anyway = answerSaveWarning(true);
    auto dialog = chooseFile(completed ? path("skip.zom") : QString(), QMessageBox::Yes);
    if (command == "NEW") w.editor.onNew();
    if (command == "SAVE") w.editor.onSave();
    if (command == "OPEN") w.editor.onOpen();
    QVERIFY(command == "NEW" ? box->opened : dialog->opened);
    QCOMPARE(w.editor.skipsNextClick(), completed);
    if (!completed) {
        QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - before.zom"));
        QCOMPARE(w.editor.roomSet(), rooms);
    }

    // The first press after a completed command does nothing, the next one works.
    const int tile = command == "NEW" && completed ? CodeEmpty : CodeBrick;
    // Cell 2 * 16 + 2 is room 0, row 2, column 2, which is under pixel (64,64).
    setEditorCell(w.editor, 2 * 16 + 2, CodeLadder);
    w.editor.onRoomPress(Qt::LeftButton, 64, 64);
    // After a completed command the first press is swallowed and the ladder stays. After a
    // cancelled one, it paints at once.
    QCOMPARE(w.editor.roomSet()[2 * 16 + 2], completed ? CodeLadder : tile);
    w.editor.onRoomPress(Qt::LeftButton, 64, 64);
    // The second press always paints and clears the skip flag.
    QCOMPARE(w.editor.roomSet()[2 * 16 + 2], tile);
    QVERIFY(!w.editor.skipsNextClick());
}

void RoomFilesTest::filesThatCannotBeUsed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("playEdit");
    QTest::addColumn<int>("bytesRead");  // -1: the file is refused
    QTest::addColumn<QString>("reason"); // in the message box

    for (bool playEdit : {false, true}) {
        const char* where = playEdit ? "PLAY EDIT" : "OPEN";
        // Rows with an empty reason check only that the box names the file.
        QTest::addRow("%s: missing", where) << "missing" << playEdit << -1 << "";
        QTest::addRow("%s: cannot be opened", where) << "socket" << playEdit << -1 << "";
        QTest::addRow("%s: cannot be read", where) << "unreadable" << playEdit << -1 << "";
        QTest::addRow("%s: empty", where) << "empty" << playEdit << -1 << "empty";
        // Files of 192 and 1919 bytes are accepted. Only their bytes replace the start of the old
        // set, and the rest of the old set stays.
        QTest::addRow("%s: 192 bytes", where) << "192" << playEdit << 192 << "";
        QTest::addRow("%s: 1919 bytes", where) << "1919" << playEdit << 1919 << "";
        // Of 1921 bytes, the first 1920 are used and the extra byte is ignored.
        QTest::addRow("%s: 1921 bytes", where) << "1921" << playEdit << 1920 << "";
        // Code 11 is written at 2 * 192 + 4 * 16 + 5: room index 2, row index 4, column index 5.
        // The message counts from 1, giving room 3, row 5, column 6.
        QTest::addRow("%s: code 11", where)
            << "code 11" << playEdit << -1 << "Room 3, row 5, column 6 holds the code 11";
        QTest::addRow("%s: code 255", where)
            << "code 255" << playEdit << -1 << "Room 1, row 1, column 1 holds the code 255";
    }
}

void RoomFilesTest::filesThatCannotBeUsed() {
    QFETCH(QString, kind);
    QFETCH(bool, playEdit);
    QFETCH(int, bytesRead);
    QFETCH(QString, reason);

    const QString file =
        path(QStringLiteral("case-%1.zom").arg(QString(QTest::currentDataTag()).replace(':', '-')));
    // A file of the same name left by an earlier run is removed first.
    QFile::remove(file);
    std::unique_ptr<SocketFile> socket;
    QByteArray content = bytesOf(patternSet(5));
    if (kind == "socket") {
        socket = std::make_unique<SocketFile>(file);
        if (!socket->bound) QSKIP("no socket file could be made here");
    } else if (kind == "unreadable") {
        // A link to /proc/self/mem opens, but reading it from offset 0 fails because that address
        // is not mapped in this process.
        if (!QFile::exists("/proc/self/mem")) QSKIP("no /proc/self/mem here");
        QVERIFY(QFile::link("/proc/self/mem", file));
    } else if (kind != "missing") {
        if (kind == "empty") content.clear();
        if (kind == "192" || kind == "1919") content.truncate(kind.toInt());
        // The extra 1921st byte is a stone, itself a valid code, so only the length is wrong.
        if (kind == "1921") content.append(char(CodeStone));
        if (kind == "code 11") content[2 * 192 + 4 * 16 + 5] = 11;
        if (kind == "code 255") content[0] = char(255);
        writeFile(file, content);
    }

    Windows w;
    // The state a refused file must leave alone: a file opened, room 5 shown.
    w.mainWindow.onEditMode();
    // The editor first opens before.zom and shows room index 4. The refused load must leave that
    // file, that room and that picture alone.
    writeFile(path("before.zom"), bytesOf(patternSet(7)));
    auto before = chooseFile(path("before.zom"));
    w.editor.onOpen();
    QVERIFY(before->opened);
    QCOMPARE(w.editor.roomSet(), patternSet(7));
    w.editor.onRoom(4);
    // This swallows the press that follows OPEN, so skipsNextClick starts false and a refused OPEN
    // must leave it false.
    w.editor.onRoomPress(Qt::LeftButton, 0, 0); // the press after OPEN does nothing
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - before.zom"));
    const Surface roomShown = w.editor.roomImage();
    // For PLAY EDIT the editor is closed, Yes answering its question. A built-in game then starts
    // at room index 2 with score 12 and runs three ticks, giving a game in progress that must
    // survive a refused file.
    if (playEdit) {
        auto yes = answerBox(QMessageBox::Yes);
        w.editor.onQuit();
        w.game().LoadedRoomSet = patternSet(7);
        w.game().startGame(2);
        w.game().Score = 12;
        w.tick(3);
    }
    // The set, caption and player are kept from before the load, for both outcomes.
    const RoomSet setBefore = playEdit ? w.game().LoadedRoomSet : w.editor.roomSet();
    const QString caption = playEdit ? w.mainWindow.windowTitle() : w.editor.windowTitle();
    const PlayerRecord player = w.game().Player;

    auto box = answerBox(QMessageBox::Ok, QDir::toNativeSeparators(file));
    auto dialog = chooseFile(file);
    auto anyway = answerRoomsWarning(QStringLiteral("playEdit"), true); // none of them clears
    if (playEdit)
        w.mainWindow.onPlayEdit();
    else
        w.editor.onOpen();
    QVERIFY(dialog->opened);
    // A reference, so `after` reads the set as it stands once the load has finished.
    const RoomSet& after = playEdit ? w.game().LoadedRoomSet : w.editor.roomSet();

    if (bytesRead >= 0) {
        QVERIFY(!box->opened);
        // The expected set is the old set with the file's first bytesRead bytes copied over it,
        // e.g. 192 bytes replace only room 1.
        RoomSet expected = setBefore;
        std::copy(content.begin(), content.begin() + bytesRead, expected.begin());
        QCOMPARE(after, expected);
        const QString name = QFileInfo(file).fileName();
        if (playEdit) {
            // An accepted PLAY EDIT starts the file's game from room index 0 with score 0 and 5
            // lives.
            QCOMPARE(w.mainWindow.windowTitle(), "ZOMMEL & VRIX - " + name);
            QCOMPARE(w.game().PlayMode, ModeLoadedSet);
            QCOMPARE(w.game().RoomIndex, 0);
            QCOMPARE(w.game().Score, 0);
            QCOMPARE(w.game().Lives, 5);
        } else {
            QCOMPARE(w.editor.windowTitle(), "EDIT MODE - " + name);
            QCOMPARE(w.editor.shownRoom(), 0);
            QVERIFY(w.editor.skipsNextClick());
            QCOMPARE(w.editor.proposedFileName(), file);
        }
        return;
    }

    // Refused: a message box names the file and the reason; nothing changes.
    if (kind == "missing") {
        // A missing file is refused by the OPEN dialog itself, which only accepts existing files,
        // so the dialog stays open and no message box opens.
        QVERIFY(dialog->stayedOpen); // the dialog's own refusal
        QVERIFY2(dialog->text.contains("not found"), qPrintable(dialog->text));
    } else {
        QVERIFY(box->opened);
        QCOMPARE(box->title, playEdit ? QStringLiteral("PLAY EDIT") : QStringLiteral("OPEN"));
        QVERIFY2(box->text.contains(QDir::toNativeSeparators(file)), qPrintable(box->text));
        QVERIFY2(box->text.contains(reason), qPrintable(box->text));
        // The box puts the file and the reason on separate lines.
        QVERIFY(box->text.count('\n') >= 1);
    }
    QCOMPARE(after, setBefore);
    // The game goes on untouched: same mode, room, score, state, player position, and a running
    // timer.
    if (playEdit) {
        QCOMPARE(w.mainWindow.windowTitle(), caption);
        QCOMPARE(w.game().PlayMode, ModeBuiltIn);
        QCOMPARE(w.game().RoomIndex, 2);
        QCOMPARE(w.game().Score, 12);
        QCOMPARE(w.game().GameState, StatePlay);
        QCOMPARE(w.game().Player.x, player.x);
        QCOMPARE(w.game().Player.y, player.y);
        QVERIFY(w.mainWindow.tickTimer().isActive());
    } else {
        QCOMPARE(w.editor.windowTitle(), caption);
        QCOMPARE(w.editor.shownRoom(), 4);
        QVERIFY(!w.editor.skipsNextClick());
        QCOMPARE(w.editor.proposedFileName(), path("before.zom"));
        QVERIFY(w.editor.roomImage().data() != roomShown.data());
        // 512 by 384 pixels is 16 by 12 cells of 32 pixels. Every pixel must match the picture
        // from before the refusal.
        QVERIFY(std::equal(roomShown.data(), roomShown.data() + 512 * 384,
                           w.editor.roomImage().data()));
    }
}

void RoomFilesTest::aFailedSaveKeepsTheOldFile() {
    Windows w;
    w.mainWindow.onEditMode();
    writeFile(path("keep.zom"), bytesOf(patternSet(1)));
    w.editor.setRoomSet(patternSet(2));

    {
        // The disk fills up half-way through the new file.
        FileSizeLimit limit(1000);
        auto anyway = answerSaveWarning(true);
        auto dialog = chooseFile(path("keep.zom"), QMessageBox::Yes);
        auto error = answerBox(QMessageBox::Ok, path("keep.zom"));
        w.editor.onSave();
        QVERIFY(dialog->text.contains("already exists"));
        QVERIFY(error->opened);
        QCOMPARE(error->title, QStringLiteral("SAVE"));
        QVERIFY2(error->text.contains(path("keep.zom")), qPrintable(error->text));
    }
    // Nothing changes: the rooms are still unsaved, SAVE proposes what it did.
    QCOMPARE(readFile(path("keep.zom")), bytesOf(patternSet(1)));
    // Only keep.zom matches "keep*": no partly written file is left beside it.
    QCOMPARE(QDir(dir_.path()).entryList({"keep*"}, QDir::Files), QStringList{"keep.zom"});
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE *"));
    // The rooms came from setRoomSet, not a file, and a failed save leaves SAVE with nothing to
    // propose.
    QCOMPARE(w.editor.proposedFileName(), QString());
    QVERIFY(!w.editor.skipsNextClick());

    // A directory that does not exist.
    auto anyway = answerSaveWarning(true);
    auto error = answerBox(QMessageBox::Ok, path("no-such-dir"));
    auto dialog = chooseFile(path("no-such-dir/new.zom"));
    w.editor.onSave();
    // If no error box appeared, the failure message shows the dialog's own text and whether it
    // stayed open.
    QVERIFY2(error->opened, qPrintable(dialog->text + (dialog->stayedOpen ? " stayed" : "")));
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE *"));
    QCOMPARE(w.editor.proposedFileName(), QString());
    QVERIFY(!QFileInfo::exists(path("no-such-dir")));
}

void RoomFilesTest::playEditRunsTheGameBehindItsDialog() {
    Room room = quickRoom();
    RoomSet set = emptyRoomSet();
    std::copy(room.begin(), room.end(), set.begin());
    writeFile(path("quick.zom"), bytesOf(set));

    for (bool choose : {false, true}) {
        // A 5 ms tick and a spy on the timer's timeouts let the dialog handler count ticks while
        // it waits.
        Windows w(false);
        w.mainWindow.tickTimer().setInterval(5);
        w.game().startGame(1);
        w.game().Score = 9;
        QSignalSpy ticks(&w.mainWindow.tickTimer(), &QTimer::timeout);
        int ticksBehindTheDialog = 0;
        auto dialog = whenModal<QFileDialog>([&](QFileDialog* dialog, ModalSeen&) {
            // The handler waits 100 ms while the dialog is open. Any ticks counted in that time
            // show the game running behind the dialog.
            QTest::qWait(100);
            ticksBehindTheDialog = ticks.count();
            if (!choose) {
                dialog->reject();
                return;
            }
            // Qt's non-native file dialog names its name field "fileNameEdit". The path is typed
            // there before accepting.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path("quick.zom"));
            static_cast<QDialog*>(dialog)->accept();
        });
        auto anyway = answerRoomsWarning(QStringLiteral("playEdit"), true); // no apples
        w.mainWindow.onPlayEdit();
        QVERIFY(dialog->opened);
        QVERIFY(ticksBehindTheDialog > 0);
        if (!choose) {
            // A rejected dialog leaves the built-in game at room index 1 with its score of 9.
            QCOMPARE(w.game().PlayMode, ModeBuiltIn);
            QCOMPARE(w.game().RoomIndex, 1);
            QCOMPARE(w.game().Score, 9);
            QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX"));
            QVERIFY(w.mainWindow.tickTimer().isActive());
            continue;
        }
        QCOMPARE(w.game().PlayMode, ModeLoadedSet);
        QCOMPARE(w.game().RoomIndex, 0);
        QCOMPARE(w.game().Score, 0);
        QCOMPARE(w.game().Lives, 5);
        QCOMPARE(w.game().GameState, StatePlay);
        // x = 64 is column 2, where quickRoom places the heroine. y = 0 is row 0.
        QCOMPARE(w.game().Player.x, 64); // room 1 of the file
        QCOMPARE(w.game().Player.y, 0);
        QVERIFY(w.mainWindow.tickTimer().isActive());
        QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX - quick.zom"));
    }
}

void RoomFilesTest::playEditPlaysTheSetToItsEnd() {
    Room room = quickRoom();
    RoomSet set{};
    for (int n = 0; n < RoomsPerSet; ++n)
        std::copy(room.begin(), room.end(), set.begin() + n * 192);
    writeFile(path("ten.zom"), bytesOf(set));

    Windows w;
    auto dialog = chooseFile(path("ten.zom"));
    auto anyway = answerRoomsWarning(QStringLiteral("playEdit"), true); // no apples
    w.mainWindow.onPlayEdit();
    for (int n = 0; n < RoomsPerSet; ++n) {
        QCOMPARE(w.game().RoomIndex, n);
        QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX - ten.zom"));
        // Two ticks walking left reach the ladder, and two ticks climbing up leave the room.
        w.game().keyDown(VkLeft);
        w.tick(2);
        w.game().keyUp(VkLeft);
        w.game().keyDown(VkUp);
        w.tick(2);
        // Each room must be cleared on its fourth tick, and the loop checks that the next room
        // index follows.
        QCOMPARE(w.game().GameState, StateClearPause); // cleared
        w.tick(6);                                     // the pause, then the held key
        w.game().keyUp(VkUp);
    }
    // After the last room the game returns to the title, in built-in mode, and the file's name
    // leaves the title.
    QCOMPARE(w.game().GameState, StateTitle);
    QCOMPARE(w.game().PlayMode, ModeBuiltIn);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX"));
}

// A set the room checks find fault with plays only after the warning SAVE
// gives; a set whose rooms all pass plays without a question.
void RoomFilesTest::playEditWarnsOfRoomsThatCannotBeCleared() {
    RoomSet stone;
    // An all-stone set has no heroine start in any room, so every room is faulted.
    stone.fill(CodeStone);
    writeFile(path("stone.zom"), bytesOf(stone));
    writeFile(path("builtin.zom"), bytesOf(BuiltInRoomSet));

    Windows w;
    w.game().startGame(1);
    w.tick(3);
    // The player's position after three ticks is kept to show that refusing the warning moves
    // nothing.
    const PlayerRecord player = w.game().Player;
    auto dialog = chooseFile(path("stone.zom"));
    // false answers the warning by going back.
    auto back = answerRoomsWarning(QStringLiteral("playEdit"), false);
    w.mainWindow.onPlayEdit();
    QVERIFY(back->opened);
    QCOMPARE(back->title, QStringLiteral("PLAY EDIT"));
    QVERIFY2(back->text.contains("Rooms 1 to 10: no heroine start"), qPrintable(back->text));
    // Called off: the game goes on as it was.
    QCOMPARE(w.game().PlayMode, ModeBuiltIn);
    QCOMPARE(w.game().RoomIndex, 1);
    QCOMPARE(w.game().Player.x, player.x);
    QCOMPARE(w.game().Player.y, player.y);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX"));
    QVERIFY(w.mainWindow.tickTimer().isActive());

    dialog = chooseFile(path("stone.zom"));
    auto anyway = answerRoomsWarning(QStringLiteral("playEdit"), true);
    w.mainWindow.onPlayEdit();
    // Answering true plays the all-stone set despite the warning.
    QVERIFY(anyway->opened);
    QCOMPARE(w.game().PlayMode, ModeLoadedSet);
    QCOMPARE(w.game().LoadedRoomSet, stone);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX - stone.zom"));

    dialog = chooseFile(path("builtin.zom"));
    auto none = answerRoomsWarning(QStringLiteral("playEdit"), false);
    w.mainWindow.onPlayEdit();
    QVERIFY(dialog->opened);
    // The built-in set passes the room checks, so no warning opens and it plays at once.
    QVERIFY(!none->opened);
    QCOMPARE(w.game().LoadedRoomSet, BuiltInRoomSet);
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX - builtin.zom"));
}

QTEST_MAIN(RoomFilesTest)
#include "room_files_test.moc"
