// Plays the game's wave files, one at a time: a new effect cuts off the one
// still playing. The files lie in the program's directory.
//
// The sounds come up in a thread of their own, which start() begins once
// the window is on the screen: there the sound module (app/sound_effects.h)
// is loaded, and with it Qt Multimedia and the audio system, and the files
// are read. Neither the first frame nor a tick waits for any of it: play()
// only posts the request to that thread and returns at once; requests made
// while the sounds come up are played as soon as they are up. Without the
// module the game is silent.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

class SoundEffects;

class SoundPlayer : public QObject {
  public:
    SoundPlayer(const QString& programDir, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Brings the sounds up; the second and later calls do nothing.
    void start();
    bool started() const { return worker_ != nullptr; }
    // Starts effect `id`.
    void play(int id);
    // How many effects have loaded their file so far (for the tests).
    int loaded() const;

  private:
    QString programDir_;
    QThread thread_;
    QObject* worker_ = nullptr;                   // lives in thread_, with the effects
    std::atomic<SoundEffects*> effects_{nullptr}; // made in thread_
};
