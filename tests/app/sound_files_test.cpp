// The wave files as the game's player meets them: every file the game names
// lies beside the executable and decodes in QSoundEffect, which takes plain
// PCM only (a float or an unreadable file ends in QSoundEffect::Error).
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

QTEST_MAIN(SoundFilesTest)
#include "sound_files_test.moc"
