/*
 * Loads the sound module and its effects in a worker object that lives in a low-priority thread,
 * and posts each play request to that thread; the atomic effects_ is how other threads learn that
 * the effects are up.
 */
#include "app/sound_player.h"

#include "app/sound_effects.h"

#include <QLibrary>

#include <cstdio>

SoundPlayer::SoundPlayer(const QString& programDir, QObject* parent)
    : QObject(parent), programDir_(programDir) {
    thread_.setObjectName(QStringLiteral("sounds"));
}

SoundPlayer::~SoundPlayer() {
    // Without start() the thread never ran; otherwise the thread is stopped and waited for, and
    // its finished signal deletes the worker along with the effects it owns.
    if (!worker_) return;
    thread_.quit();
    thread_.wait();
}

void SoundPlayer::start() {
    if (worker_) return;
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start(QThread::LowPriority);
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            QLibrary module(programDir_ + QStringLiteral(ZOMMEL_SOUND_MODULE));
            const auto make =
                reinterpret_cast<MakeSoundEffects>(module.resolve("zommelMakeSoundEffects"));
            if (!make) {
                std::fprintf(stderr, "zommel: no sounds: %s\n",
                             module.errorString().toLocal8Bit().constData());
                return;
            }
            SoundEffects* effects = make(worker_);
            effects->load(programDir_);
            // Set only after load(), and play() requests queue behind this one in the same thread,
            // so they find it set unless the module failed.
            effects_ = effects;
        },
        Qt::QueuedConnection);
}

void SoundPlayer::play(int id) {
    if (!worker_) return;
    QMetaObject::invokeMethod(
        worker_,
        [this, id] {
            if (SoundEffects* effects = effects_) effects->play(id);
        },
        Qt::QueuedConnection);
}

int SoundPlayer::loaded() const {
    const SoundEffects* effects = effects_;
    return effects ? effects->loaded() : 0;
}
