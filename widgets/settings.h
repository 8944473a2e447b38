// What the game remembers across runs (the zoom, the rooms reached): an INI
// file in the user's configuration directory, zommel/zommel.conf under
// $XDG_CONFIG_HOME (~/.config by default). A file that is missing, unreadable
// or edited by hand never stops the game: a value that is not a number in
// its range reads as the default, and a file that cannot be written is left
// as it is.
#pragma once

#include <QString>

// The whole number stored under `key` when it lies in [low, high], else `fallback`.
int readSetting(const QString& key, int low, int high, int fallback);
void writeSetting(const QString& key, int value);

// The text stored under `key`, trimmed; empty when none is.
QString readTextSetting(const QString& key);
void writeTextSetting(const QString& key, const QString& value);
