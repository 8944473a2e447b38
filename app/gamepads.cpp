/*
 * The constructor starts SDL's game controller subsystem and opens each controller already plugged
 * in. read() first drains SDL's event queue to open pads added and close pads removed, then polls
 * every open pad into one set of held controls. BACK is reported only on the reading where it goes
 * down, through backHeld_ kept between readings.
 */
#include "app/gamepads.h"

#include "session/controls.h"

#include <SDL.h>

Gamepads::Gamepads() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The pads count whichever window has the keyboard: there are no SDL windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openDevice(i);
}

Gamepads::~Gamepads() {
    if (!available_) return;
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::openDevice(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // An id already open is skipped, so a pad that is announced again is opened only once.
    if (id < 0 || open_.count(id)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) open_[id] = pad;
}

Gamepads::Reading Gamepads::read() {
    Reading reading;
    if (!available_) return reading;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            // For an added device SDL gives the device index; for a removed one it gives the
            // instance id, which is the map's key.
            openDevice(event.cdevice.which);
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            const auto pad = open_.find(event.cdevice.which);
            if (pad != open_.end()) {
                SDL_GameControllerClose(pad->second);
                open_.erase(pad);
            }
        }
    }
    auto hold = [&reading](Control control) { reading.held |= 1u << int(control); };
    bool back = false;
    for (const auto& [id, pad] : open_) {
        auto button = [pad](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(pad, b) != 0;
        };
        // Axes run from -32768 to 32767, and up is negative Y; several pads holding the same
        // control set the same bit.
        const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x <= -StickThreshold) hold(Control::Left);
        if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x >= StickThreshold) hold(Control::Right);
        if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y <= -StickThreshold) hold(Control::Up);
        if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y >= StickThreshold) hold(Control::Down);
        if (button(SDL_CONTROLLER_BUTTON_A)) hold(Control::Bomb);
        if (button(SDL_CONTROLLER_BUTTON_START)) hold(Control::Start);
        if (button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)) hold(Control::Rewind);
        back = back || button(SDL_CONTROLLER_BUTTON_BACK);
    }
    // BACK held over three readings gives true, false, false.
    reading.backPressed = back && !backHeld_;
    backHeld_ = back;
    return reading;
}
