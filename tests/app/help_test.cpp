// HELP: KEYS AND RULES opens the one help window from the main window, the
// editor and the windows without a menu; it can stay open while the game
// runs, its keys turn its pages and never reach the game, Esc closes it; its
// pages are drawn with the game's font and pictures. ABOUT names the
// version, the licence and where the file format is described.
#include "tests/app/windows.h"

#include "session/version.h"
#include "widgets/help_pages.h"
#include "widgets/surface_view.h"

#include <QMenuBar>
#include <QWindow>

namespace {

bool helpShown(Windows& w) {
    return w.help.isVisible() && w.help.windowTitle() == QStringLiteral("KEYS AND RULES");
}

QAction* helpItem(QMainWindow& window, const char* name) {
    return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
  private slots:
    void opensFromEveryWindow();
    void staysOpenWhileTheGameRuns();
    void keysTurnThePages_data();
    void keysTurnThePages();
    void tabsTakeTheMouse();
    void escClosesOnlyTheHelp();
    void pagesAreDrawnInTheGamesLook();
    void followsTheZoom();
    void about();
    void placedBesideTheGame_data();
    void placedBesideTheGame();
    void opensBesideTheWindowItComesFrom();
};

void HelpTest::opensFromEveryWindow() {
    Windows w;
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_F12);
    QVERIFY(helpShown(w));
    QCOMPARE(w.help.page(), 0);
    w.help.showPage(2);
    w.help.hide();

    helpItem(w.mainWindow, "keysAndRulesAction")->trigger();
    QVERIFY(helpShown(w));
    QCOMPARE(w.help.page(), 2); // the game's help opens where it was left
    w.help.hide();

    // From the editor, by its own menu, at the editor's page.
    w.mainWindow.onEditMode();
    QVERIFY(activate(&w.editor));
    QTest::keyClick(&w.editor, Qt::Key_F12);
    QVERIFY(helpShown(w));
    QCOMPARE(w.help.page(), HelpEditorPage);
    QCOMPARE(QString::fromLatin1(helpPageName(w.help.page())), QStringLiteral("EDITOR"));
    w.help.showPage(0);
    w.help.hide();
    helpItem(w.editor, "keysAndRulesAction")->trigger();
    QVERIFY(helpShown(w));
    QCOMPARE(w.help.page(), HelpEditorPage);
    w.help.hide();

    // From the WAIT dialog, which has no menu: the main menu's key.
    w.mainWindow.onWait();
    QVERIFY(activate(&w.waitDialog));
    const QString typed = w.waitDialog.intervalEdit->text();
    QTest::keyClick(w.waitDialog.intervalEdit, Qt::Key_F12);
    QVERIFY(helpShown(w));
    QCOMPARE(w.waitDialog.intervalEdit->text(), typed);
}

// The game runs on while the help is open, and the keys typed into the help
// window never reach it.
void HelpTest::staysOpenWhileTheGameRuns() {
    Windows w;
    w.game().startGame();
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_F12);
    QVERIFY(activate(&w.help));
    QVERIFY(w.mainWindow.tickTimer().isActive());
    // A dialog of the game's window, which the window manager keeps in front
    // of it while the player plays.
    QCOMPARE(w.help.windowType(), Qt::Dialog);
    QCOMPARE(w.help.windowHandle()->transientParent(), w.mainWindow.windowHandle());
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space, Qt::Key_Shift, Qt::Key_Down,
                      Qt::Key_Up, Qt::Key_A, Qt::Key_3}) {
        QTest::keyPress(&w.help, k);
        QCOMPARE(w.game().KeyState.any, 0);
        QCOMPARE(w.game().KeyState.shift, 0);
        QTest::keyRelease(&w.help, k);
    }
    w.tick(2);
    QCOMPARE(w.game().GameState, StatePlay);
    QVERIFY(helpShown(w));

    // Back in the game, the keys are the game's again.
    QVERIFY(activate(&w.mainWindow));
    QTest::keyPress(&w.mainWindow, Qt::Key_Left);
    QCOMPARE(w.game().KeyState.left, 1);
    QTest::keyRelease(&w.mainWindow, Qt::Key_Left);
    QVERIFY(helpShown(w));
}

void HelpTest::keysTurnThePages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Right") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("Page Down") << 2 << int(Qt::Key_PageDown) << 3;
    QTest::newRow("Space") << 1 << int(Qt::Key_Space) << 2;
    QTest::newRow("Right on the last page") << 6 << int(Qt::Key_Right) << 6;
    QTest::newRow("Left") << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("Page Up") << 1 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Left on the first page") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("End") << 1 << int(Qt::Key_End) << 6;
    QTest::newRow("Home") << 3 << int(Qt::Key_Home) << 0;
    QTest::newRow("3") << 0 << int(Qt::Key_3) << 2;
    QTest::newRow("5") << 0 << int(Qt::Key_5) << 4;
    QTest::newRow("7") << 0 << int(Qt::Key_7) << 6;
    QTest::newRow("8: no such page") << 1 << int(Qt::Key_8) << 1;
}

void HelpTest::keysTurnThePages() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Windows w;
    w.help.open();
    QVERIFY(activate(&w.help));
    w.help.showPage(from);
    QTest::keyClick(&w.help, Qt::Key(key));
    QCOMPARE(w.help.page(), to);
    // What is shown is that page.
    Surface expected(HelpWidth, HelpHeight);
    drawHelpPage(expected, to, w.game().spriteSheet, w.editor.paletteStrip());
    QVERIFY(std::equal(expected.data(), expected.data() + HelpWidth * HelpHeight,
                       w.help.picture.data()));
    QVERIFY(viewShows(w.help.view, w.help.picture, w.help.view->width() / HelpWidth));
}

void HelpTest::tabsTakeTheMouse() {
    Windows w;
    w.help.open();
    for (int page : {3, 0, 4, 1}) {
        const QRect tab = helpTabRect(page);
        const int scale = w.help.view->width() / HelpWidth;
        QTest::mouseClick(w.help.view, Qt::LeftButton, {},
                          (tab.bottomRight() + QPoint(1, 1)) * scale - QPoint(1, 1));
        QCOMPARE(w.help.page(), page);
    }
    // Elsewhere a click turns no page.
    QTest::mouseClick(w.help.view, Qt::LeftButton, {}, QPoint(300, 300));
    QCOMPARE(w.help.page(), 1);
}

// Esc in the help window closes it; it is not the main menu's QUIT there.
void HelpTest::escClosesOnlyTheHelp() {
    Windows w;
    w.game().startGame();
    w.help.open();
    QVERIFY(activate(&w.help));
    QVERIFY(!endsTheProgram([&] { QTest::keyClick(&w.help, Qt::Key_Escape); }));
    QVERIFY(!w.help.isVisible());
    QCOMPARE(w.game().GameState, StatePlay);
    QCOMPARE(w.game().KeyState.any, 0);
}

// Every page is drawn with the sheet's font on black: the page names along
// the top, the current one white and the others grey; no line of text runs
// past the right-hand margin or into the line of keys at the bottom.
void HelpTest::pagesAreDrawnInTheGamesLook() {
    Windows w;
    const Surface& sheet = w.game().spriteSheet;
    std::vector<std::vector<Pixel>> pages;
    for (int page = 0; page < HelpPageCount; ++page) {
        Surface s(HelpWidth, HelpHeight);
        drawHelpPage(s, page, sheet, w.editor.paletteStrip());
        for (int y = 0; y < HelpHeight; ++y)
            for (int x = HelpWidth - 16; x < HelpWidth; ++x)
                QVERIFY2(
                    s.at(x, y) == Black,
                    qPrintable(
                        QStringLiteral("page %1 reaches the right edge at y %2").arg(page).arg(y)));
        // Nor does it run into the line at the bottom.
        for (int y = HelpHintY - 8; y < HelpHintY; ++y)
            for (int x = 0; x < HelpWidth; ++x)
                QVERIFY2(
                    s.at(x, y) == Black,
                    qPrintable(QStringLiteral("page %1 reaches down to y %2").arg(page).arg(y)));
        for (int tab = 0; tab < HelpPageCount; ++tab) {
            // The name's first letter is the sheet's glyph, white on the
            // current page's tab and grey on the others.
            const QPoint at = helpTabRect(tab).topLeft() + QPoint(0, 4);
            const int letter = helpPageName(tab)[0];
            const int gx = (letter & 15) * 16, gy = (letter / 16) * 16 - 32;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const Pixel shown = s.at(at.x() + x, at.y() + y);
                    if (sheet.at(gx + x, gy + y) == Black)
                        QCOMPARE(shown, Black);
                    else
                        QVERIFY(tab == page ? shown == White : shown != White && shown != Black);
                }
        }
        pages.emplace_back(s.data(), s.data() + HelpWidth * HelpHeight);
    }
    for (int a = 0; a < HelpPageCount; ++a)
        for (int b = a + 1; b < HelpPageCount; ++b) QVERIFY(pages[a] != pages[b]);
}

void HelpTest::followsTheZoom() {
    Windows w;
    w.help.open();
    QCOMPARE(w.help.view->size(), QSize(HelpWidth, HelpHeight));
    QCOMPARE(w.help.size(), QSize(HelpWidth, HelpHeight));
    // The help takes the windows' zoom as far as it fits the screen.
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w.mainWindow.scale(), 2);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int scale = screen.height() >= 2 * HelpHeight + 40 ? 2 : 1;
    QCOMPARE(w.help.view->size(), QSize(HelpWidth, HelpHeight) * scale);
    QCOMPARE(w.help.size(), QSize(HelpWidth, HelpHeight) * scale);
    QVERIFY(viewShows(w.help.view, w.help.picture, scale));
}

void HelpTest::about() {
    Windows w;
    QVERIFY(activate(&w.editor));
    auto box = answerBox(QMessageBox::Ok);
    helpItem(w.editor, "aboutAction")->trigger();
    QVERIFY(box->opened);
    QCOMPARE(box->title, QStringLiteral("ABOUT"));
    for (const char* words :
         {"ZOMMEL &amp; VRIX</b> " ZOMMEL_VERSION, "MIT License", "zommel-replay", "zommel-solve",
          "man zommel", "README", "Build your own rooms", "1920 bytes"})
        QVERIFY2(box->text.contains(QLatin1String(words)), words);
}

// The help opens beside the game. Where the screen has room for both side
// by side, neither covers the other: the game moves over as little as it
// must, on the side that moves it least. Where it has not, the game stays
// and the help hides as little of it as it can, never off the screen.
void HelpTest::placedBesideTheGame_data() {
    QTest::addColumn<QRect>("game");
    QTest::addColumn<QSize>("help");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("gameAt");
    QTest::addColumn<QPoint>("helpAt");
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("room on the right") << QRect(704, 300, 512, 435) << QSize(640, 480) << screen
                                       << QPoint(704, 300) << QPoint(1216, 277);
    QTest::newRow("room only on the left") << QRect(1300, 300, 512, 435) << QSize(640, 480)
                                           << screen << QPoint(1300, 300) << QPoint(660, 277);
    QTest::newRow("room only below")
        << QRect(0, 0, 1920, 500) << QSize(640, 480) << screen << QPoint(0, 0) << QPoint(639, 500);
    // The game centred on 1600 x 1200: 544 pixels on either side, 640 needed.
    QTest::newRow("room for both once the game moves over")
        << QRect(544, 360, 512, 460) << QSize(640, 480) << QRect(0, 0, 1600, 1200)
        << QPoint(448, 360) << QPoint(960, 349);
    QTest::newRow("room for both one over the other")
        << QRect(400, 100, 1100, 500) << QSize(640, 480) << QRect(0, 0, 1600, 1200)
        << QPoint(400, 100) << QPoint(629, 600);
    QTest::newRow("no room: the least covered, inside the screen")
        << QRect(128, 96, 1024, 851) << QSize(640, 480) << QRect(0, 0, 1280, 1024)
        << QPoint(128, 96) << QPoint(640, 281);
    QTest::newRow("larger than the screen: its top left corner shown")
        << QRect(0, 0, 800, 600) << QSize(1400, 900) << QRect(0, 0, 1280, 800) << QPoint(0, 0)
        << QPoint(0, 0);
}

void HelpTest::placedBesideTheGame() {
    QFETCH(QRect, game);
    QFETCH(QSize, help);
    QFETCH(QRect, screen);
    QFETCH(QPoint, gameAt);
    QFETCH(QPoint, helpAt);
    const Placed placed = placeBeside(game, help, screen);
    QCOMPARE(placed.window, gameAt);
    QCOMPARE(placed.beside, helpAt);
    const bool room = game.width() + help.width() <= screen.width() ||
                      game.height() + help.height() <= screen.height();
    if (room) QVERIFY(!QRect(placed.window, game.size()).intersects(QRect(placed.beside, help)));
}

// Opening, the help goes beside the window it is opened from, the game or
// the editor, covering none of it where the screen has room for both; once
// the player has moved it, it opens where the player put it.
void HelpTest::opensBesideTheWindowItComesFrom() {
    Windows w;
    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_F12);
    QVERIFY(helpShown(w));
    QVERIFY(!w.help.frameGeometry().intersects(w.mainWindow.frameGeometry()));
    const QPoint first = w.help.pos();
    w.help.hide();

    w.mainWindow.onEditMode();
    w.editor.move(first); // where the help was beside the game
    QVERIFY(activate(&w.editor));
    QTest::keyClick(&w.editor, Qt::Key_F12);
    QVERIFY(helpShown(w));
    QVERIFY(!w.help.frameGeometry().intersects(w.editor.frameGeometry()));

    w.help.move(300, 200); // the player's place for it
    const QPoint chosen = w.help.pos();
    w.help.hide();
    QTest::keyClick(&w.editor, Qt::Key_F12);
    QCOMPARE(w.help.pos(), chosen);
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
