/*
 * Reads and writes single values in the per-user settings file. A new QSettings is opened for each
 * call, so no state is kept between calls.
 */
#include "widgets/settings.h"

#include <QSettings>

namespace {

// The same file wherever the program is installed, and not named after the
// window caption with its ampersand and blanks.
const QString Folder = QStringLiteral("zommel");
const QString File = QStringLiteral("zommel");

} // namespace

int readSetting(const QString& key, int low, int high, int fallback) {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Folder, File);
    bool number = false;
    // The value is read as text and trimmed before conversion, so " 3 " reads as 3. "3x", an empty
    // value or a missing key fall back. With low 1 and high 4, a stored 5 falls back too.
    const int value = settings.value(key).toString().trimmed().toInt(&number);
    return number && value >= low && value <= high ? value : fallback;
}

void writeSetting(const QString& key, int value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Folder, File);
    // QSettings writes the change to disk at the latest when it is destroyed at the end of this
    // call.
    settings.setValue(key, value);
}

QString readTextSetting(const QString& key) {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Folder, File);
    return settings.value(key).toString().trimmed();
}

void writeTextSetting(const QString& key, const QString& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Folder, File);
    settings.setValue(key, value);
}
