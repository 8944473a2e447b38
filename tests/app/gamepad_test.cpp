// Gamepads: SDL's virtual joystick, seen as a game controller, plugged in
// while the game runs. START starts a game, the south button drops a bomb,
// the D-pad walks her to room 1's first apple, the stick moves her too, the
// left shoulder button holds REWIND, BACK pauses and goes on, and a pad
// unplugged lets go of what it held.
#include "tests/app/windows.h"

#include "app/gamepads.h"
#include "app/play_assist.h"

#include <SDL.h>

namespace {

// A virtual pad with the buttons and axes of a game controller, in SDL's
// order of them, so that SDL maps it as one.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    bool plugged() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
    }
    void unplug() {
        if (!joystick_) return;
        const int index = deviceIndex();
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index);
    }

  private:
    int deviceIndex() const {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(joystick_)) return i;
        return -1;
    }
    SDL_Joystick* joystick_ = nullptr;
};

// Presses and lets go of `b`, a tick each.
void click(Windows& w, VirtualPad& pad, SDL_GameControllerButton b) {
    pad.button(b, true);
    w.tick();
    pad.button(b, false);
    w.tick();
}

bool bombDropped(const Game& g) {
    for (auto timer : g.BombTable.timer)
        if (timer != 0) return true;
    return false;
}

} // namespace

class GamepadTest : public QObject {
    Q_OBJECT
  private slots:
    void playsRoom1ToItsFirstApple();
    void stickBackAndUnplugging();
};

void GamepadTest::playsRoom1ToItsFirstApple() {
    Windows w;
    QVERIFY(w.mainWindow.gamepads().available());
    QCOMPARE(w.mainWindow.gamepads().count(), 0);
    VirtualPad pad; // plugged in while the game runs
    QVERIFY(pad.plugged());
    w.tick();
    QCOMPARE(w.mainWindow.gamepads().count(), 1);

    Game& g = w.game();
    click(w, pad, SDL_CONTROLLER_BUTTON_START);
    QCOMPARE(g.GameState, StatePlay);
    const int apples = g.ApplesLeft;
    click(w, pad, SDL_CONTROLLER_BUTTON_A);
    QVERIFY2(bombDropped(g), "the south button drops a bomb");
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    for (int t = 0; t < 200 && g.ApplesLeft == apples; ++t) w.tick();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    QCOMPARE(g.ApplesLeft, apples - 1);
    QCOMPARE(g.Lives, StartingLives);
    w.tick();
    QCOMPARE(g.KeyState.right, 0);
}

void GamepadTest::stickBackAndUnplugging() {
    Windows w;
    VirtualPad pad;
    w.tick();
    Game& g = w.game();
    click(w, pad, SDL_CONTROLLER_BUTTON_START);
    const int startX = g.Player.x;
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -Gamepads::StickThreshold / 2); // leaning a little
    w.tick(4);
    QCOMPARE(g.Player.x, startX);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    w.tick(4);
    QVERIFY2(g.Player.x < startX, "the stick walks her left");
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    w.tick();
    QCOMPARE(g.KeyState.left, 0);

    // The left shoulder button held runs the room back to where she stood.
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    for (int t = 0; t < 20 && g.Player.x != startX; ++t) w.tick();
    QCOMPARE(g.Player.x, startX);
    QVERIFY(w.mainWindow.assist().rewinding());
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    w.tick();
    QVERIFY(!w.mainWindow.assist().rewinding());

    // BACK pauses; with the game's timer stopped the pad is still read, and
    // BACK goes on.
    click(w, pad, SDL_CONTROLLER_BUTTON_BACK);
    QVERIFY(w.mainWindow.pauseAction->isChecked());
    QVERIFY(!w.mainWindow.tickTimer().isActive());
    pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
    QTRY_VERIFY(!w.mainWindow.pauseAction->isChecked());
    pad.button(SDL_CONTROLLER_BUTTON_BACK, false);

    // Unplugged while holding RIGHT: the game gets its key-up.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    w.tick();
    QCOMPARE(g.KeyState.right, 1);
    pad.unplug();
    w.tick();
    QCOMPARE(w.mainWindow.gamepads().count(), 0);
    QCOMPARE(g.KeyState.right, 0);
}

QTEST_MAIN(GamepadTest)
#include "gamepad_test.moc"
