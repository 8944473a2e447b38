// A headless session: one game started as zommel-replay's command line asks
// and played tick by tick from a script, with no window, no timer and no sound.
#pragma once

#include "game/engine.h"
#include "session/clear_recorder.h"
#include "session/replay_options.h"
#include "session/script.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Replay {
  public:
    // With Drawing::Off the game plays by the same rules without making any
    // picture: every trace field but the frame hash is the same.
    explicit Replay(Drawing drawing = Drawing::On);

    // Starts the game as the program does (title screen), then as the options
    // ask: room N of the built-in set, PLAY EDIT of a room-set file (from its
    // room 1 or room N), or test play of room N of a file. Returns false with
    // one message, naming the file, when the room-set file cannot be used; the
    // file is refused exactly as the game refuses it.
    bool start(const ReplayOptions& options, std::string& error);

    // One tick: `events` sent in order, then the game's tick while its timer
    // runs. Returns whether the tick ran.
    bool tick(const std::vector<KeyEvent>& events);
    // Tick t (1-based) of `script`, after its ticks before.
    bool tick(const Script& script, std::int64_t t);

    Game& game() { return *game_; }
    const Game& game() const { return *game_; }
    // The script keys held after the ticks so far.
    std::uint8_t held() const { return held_; }

    // Keeps what the game would keep for the records: each clean clear of a
    // set's room and each game's end, as the game's ClearRecorder sees them.
    // Called before start().
    void keepRecords();
    const std::vector<RoomRecord>& clearsKept() const { return clears_; }
    const std::vector<ScoreEntry>& gamesEnded() const { return gamesEnded_; }

  private:
    class RecorderHost : public GameHost {
      public:
        explicit RecorderHost(Replay& replay) : replay_(replay) {}
        void roomStarted() override;

      private:
        Replay& replay_;
    };

    std::unique_ptr<Game> game_;
    std::unique_ptr<RecorderHost> host_;
    std::unique_ptr<ClearRecorder> recorder_;
    std::vector<RoomRecord> clears_;
    std::vector<ScoreEntry> gamesEnded_;
    RoomSet rooms_{};       // the room-set file; test play reads its room from here
    std::uint8_t held_ = 0; // the script keys held, for the next word
};

// Reads a script from a file ("-": from `in`). Returns false with one message
// naming the file (and the line of a bad token).
bool readScript(const std::string& file, std::istream& in, Script& script, std::string& error);
