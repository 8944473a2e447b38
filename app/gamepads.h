// Gamepads on the desktop, through SDL's game controller API and its
// database of controller mappings (SDL_GAMECONTROLLERCONFIG adds more). Only
// SDL's game controller subsystem is started, never its video or audio, and
// SDL installs no signal handlers. Where it cannot start, there are simply
// no pads and the keyboard plays as before.
//
// The pads work the controls of play (session/controls.h): the D-pad and
// the left stick move, the south face button (A on most pads) drops a bomb,
// START starts a game or goes on, the left shoulder button holds REWIND,
// BACK pauses. Every pad plugged in counts; pads come and go while the
// program runs.
#pragma once

#include <cstdint>
#include <map>

struct _SDL_GameController;

class Gamepads {
  public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Whether SDL's game controller subsystem started.
    bool available() const { return available_; }
    int count() const { return static_cast<int>(open_.size()); }

    struct Reading {
        std::uint32_t held = 0;   // bit c: control c of session/controls.h is held on some pad
        bool backPressed = false; // BACK went down on some pad since the last reading
    };
    // Takes SDL's events (pads plugged in and out) and reads every pad.
    Reading read();

    // How far the stick must lean to count, of SDL's 32767.
    static constexpr int StickThreshold = 16384;

  private:
    void openDevice(int deviceIndex);

    bool available_ = false;
    std::map<std::int32_t, _SDL_GameController*> open_; // by SDL's instance id
    bool backHeld_ = false;
};
