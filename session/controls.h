// The controls of play and the keys that work them, written once for every
// host. A player may bind each control to a key of their choice; the host
// then turns that physical key into the control's own game key, so the
// engine, recordings and replays only ever see the game's keys.
//
// Keys are named in one vocabulary that every host maps its key events to:
// "Left", "Right", "Up", "Down", "Shift", "Space", "Ctrl", "Alt", "Return",
// "Backspace", "Tab", "Esc", "F1" to "F24", letters "A" to "Z", digits, and
// any other key as the character it types ("," "-" ...).
//
// REWIND is a control of play too, held to run the room backwards, but the
// host works it rather than the game: where the host cannot go back (the
// title, the screens between rooms) its key is only "a key" to the game.
//
// A gamepad works the same controls: the D-pad and the left stick move, the
// south face button drops a bomb, START starts or goes on, the left shoulder
// button holds REWIND, BACK pauses.
#pragma once

#include <array>
#include <string>

enum class Control { Left, Right, Up, Down, Bomb, Start, Rewind };
constexpr int ControlCount = 7;

struct ControlInfo {
    const char* name;       // as the player reads it: "LEFT", "BOMB"
    const char* id;         // as settings store it: "left", "bomb"
    int gameKey;            // the game's own virtual key it sends (REWIND: VkOther)
    const char* defaultKey; // the key it has until the player binds another
};

const ControlInfo& controlInfo(int control);

// The keys of the menus (F1 to F12, Esc): never bound to a control.
bool isMenuKey(const std::string& key);

// A key's name as the player reads it: "LEFT ARROW", "A", "SPACE".
std::string keyLabel(const std::string& key);

// Which key works each control.
class KeyBindings {
  public:
    KeyBindings(); // the default keys
    static KeyBindings defaults() { return {}; }

    const std::string& key(int control) const { return keys_[control]; }
    bool isDefault() const;

    // Binds `key` to `control`. A menu key, an empty name, or a key that
    // already works another control is refused: the bindings stay as they
    // were and `why` says so, naming both controls. Binding a control to
    // its own key again is no change and no refusal.
    bool bind(int control, const std::string& key, std::string& why);

    // All the keys at once, as kept by a host: taken when every one could
    // be bound (no menu key, none empty, none twice), else nothing changes.
    bool setKeys(const std::array<std::string, ControlCount>& keys);

    // The game key that the key named `key` sends: the game key of the
    // control it is bound to; VkOther for the default key of a control
    // bound elsewhere and now of no control (it only counts as "a key");
    // else `unbound`, the host's own code for that key.
    int gameKeyOf(const std::string& key, int unbound) const;

    // The control `key` works, or -1.
    int controlOf(const std::string& key) const;

  private:
    std::array<std::string, ControlCount> keys_;
};
