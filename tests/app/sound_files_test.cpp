// The wave files as the game's player meets them: every file the game names
// lies beside the executable and decodes in QSoundEffect, which takes plain
// PCM only (a float or an unreadable file ends in QSoundEffect::Error); and
// the game's sound player brings them all up in its own thread, through the
// sound module beside the executable, once it is started.
#include "app/sound_player.h"
#include "game/sounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTest>
#include <QUrl>

class SoundFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void everyFileLoads_data();
    void everyFileLoads();
    void thePlayerLoadsThemAllInItsThread();
};

void SoundFilesTest::everyFileLoads_data() {
    QTest::addColumn<QString>("file");
    for (const char* name : SoundFileNames) QTest::newRow(name) << QString::fromLatin1(name);
}

void SoundFilesTest::everyFileLoads() {
    QFETCH(QString, file);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(file);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path + " is missing"));
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(
        effect.status() == QSoundEffect::Ready || effect.status() == QSoundEffect::Error, 10000);
    QCOMPARE(effect.status(), QSoundEffect::Ready);
}

void SoundFilesTest::thePlayerLoadsThemAllInItsThread() {
    SoundPlayer player(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    player.play(SoundBurst); // not started: nothing to play yet
    QVERIFY(!player.started());
    player.start();
    // Asked for while the sounds come up: played once they are.
    player.play(SoundBurst);
    QTRY_COMPARE_WITH_TIMEOUT(player.loaded(), int(SoundCount), 10000);
    for (int id = 0; id < SoundCount; ++id) player.play(id);
}

QTEST_MAIN(SoundFilesTest)
#include "sound_files_test.moc"
