// The sound module: the game's effects with Qt Multimedia's QSoundEffect.
#include "app/sound_effects.h"

#include "game/sounds.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <atomic>

namespace {

class QtSoundEffects : public SoundEffects {
  public:
    using SoundEffects::SoundEffects;

    void load(const QString& programDir) override {
        for (int id = 0; id < SoundCount; ++id) {
            const QString path = programDir + QString::fromLatin1(SoundFileNames[id]);
            if (!QFileInfo::exists(path)) continue;
            QSoundEffect* effect = effects_[id] = new QSoundEffect(this);
            connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
                if (effect->status() == QSoundEffect::Ready) ++loaded_;
            });
            effect->setSource(QUrl::fromLocalFile(path));
        }
    }

    void play(int id) override {
        if (id < 0 || id >= SoundCount) return;
        // Without an audio device an effect may report playing for ever, so
        // nothing here ever waits for one.
        if (playing_) playing_->stop();
        playing_ = effects_[id];
        if (playing_) playing_->play();
    }

    int loaded() const override { return loaded_; }

  private:
    QSoundEffect* effects_[SoundCount]{};
    QSoundEffect* playing_ = nullptr;
    std::atomic<int> loaded_{0};
};

} // namespace

extern "C" Q_DECL_EXPORT SoundEffects* zommelMakeSoundEffects(QObject* parent) {
    return new QtSoundEffects(parent);
}
