// The game's sound effects, made by the sound module (zommel-sounds.so) with
// Qt Multimedia. The module lies beside the executable, as the wave files
// do, and the sound player loads it in a thread of its own once the window is
// on the screen: Qt Multimedia and the libraries below it are not even
// loaded before the first frame.
#pragma once

#include <QObject>
#include <QString>

class SoundEffects : public QObject {
  public:
    using QObject::QObject;
    // Loads the wave files of game/sounds.h from `programDir`, which ends
    // with a separator. A missing file is silent.
    virtual void load(const QString& programDir) = 0;
    // Starts effect `id` and returns at once, cutting off the one playing.
    virtual void play(int id) = 0;
    // How many effects have loaded their file so far; any thread may ask.
    virtual int loaded() const = 0;
};

// The file of the module, and its one entry point: a new set of effects,
// owned by `parent`, living in the thread that calls it.
#define ZOMMEL_SOUND_MODULE "zommel-sounds.so"
extern "C" SoundEffects* zommelMakeSoundEffects(QObject* parent);
using MakeSoundEffects = SoundEffects* (*)(QObject* parent);
