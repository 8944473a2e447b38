/*
 * Holds the table of play controls and KeyBindings, which gives each control one key name. bind
 * and setKeys both refuse empty names, menu keys and keys already in use, so a key works at most
 * one control. gameKeyOf then turns the name of a pressed key into the key the game should see.
 */
#include "session/controls.h"

#include "game/engine.h"

#include <cctype>

namespace {

// Listed in the order of Control. KeyBindings keeps its keys in slots of the same order, so
// reordering this table changes which control each stored key belongs to.
const ControlInfo Controls[ControlCount] = {
    {"LEFT", "left", VkLeft, "Left"},
    {"RIGHT", "right", VkRight, "Right"},
    {"UP", "up", VkUp, "Up"},
    {"DOWN", "down", VkDown, "Down"},
    {"BOMB", "bomb", VkShift, "Shift"},
    {"START", "start", VkSpace, "Space"},
    {"REWIND", "rewind", VkOther, "Backspace"},
};

} // namespace

const ControlInfo& controlInfo(int control) {
    return Controls[control];
}

bool isMenuKey(const std::string& key) {
    if (key == "Esc") return true;
    // Only "F" followed by one or two digits gets past this line, and the range check comes after:
    // "F7" passes, "F0" and "F13" fail, and "F1A" fails in the digit loop.
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return false;
    for (std::size_t i = 1; i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
    const int n = std::stoi(key.substr(1));
    return n >= 1 && n <= 12;
}

std::string keyLabel(const std::string& key) {
    std::string label;
    for (char c : key) label += char(std::toupper(static_cast<unsigned char>(c)));
    // Only the four arrow names get a suffix: "Left" becomes "LEFT ARROW", while "Space" becomes
    // just "SPACE".
    const bool arrow = key == "Left" || key == "Right" || key == "Up" || key == "Down";
    return arrow ? label + " ARROW" : label;
}

KeyBindings::KeyBindings() {
    for (int c = 0; c < ControlCount; ++c) keys_[c] = Controls[c].defaultKey;
}

bool KeyBindings::isDefault() const {
    for (int c = 0; c < ControlCount; ++c)
        if (keys_[c] != Controls[c].defaultKey) return false;
    return true;
}

bool KeyBindings::bind(int control, const std::string& key, std::string& why) {
    const std::string name = Controls[control].name;
    if (key.empty()) {
        why = "No key was pressed for " + name + ".";
        return false;
    }
    if (isMenuKey(key)) {
        why = keyLabel(key) +
              " belongs to the menus (F1 to F12 and Esc cannot be bound): choose "
              "another key for " +
              name + ".";
        return false;
    }
    const int other = controlOf(key);
    // A control given its own key again finds itself here, passes, and rewrites the same value.
    if (other >= 0 && other != control) {
        why = keyLabel(key) + " is already the key of " + Controls[other].name +
              ": it cannot be the key of " + name + " too.";
        return false;
    }
    keys_[control] = key;
    return true;
}

bool KeyBindings::setKeys(const std::array<std::string, ControlCount>& keys) {
    for (int c = 0; c < ControlCount; ++c) {
        // Every key is checked before any is assigned, so one bad entry leaves the old bindings
        // whole. The inner loop compares each key only with those before it, so every duplicate
        // pair is caught once.
        if (keys[c].empty() || isMenuKey(keys[c])) return false;
        for (int d = 0; d < c; ++d)
            if (keys[d] == keys[c]) return false;
    }
    keys_ = keys;
    return true;
}

int KeyBindings::controlOf(const std::string& key) const {
    for (int c = 0; c < ControlCount; ++c)
        if (keys_[c] == key) return c;
    return -1;
}

int KeyBindings::gameKeyOf(const std::string& key, int unbound) const {
    const int control = controlOf(key);
    if (control >= 0) return Controls[control].gameKey;
    // Example: with BOMB moved to "Z", "Shift" works no control but is still a default key, so it
    // sends VkOther.
    for (const ControlInfo& info : Controls)
        if (key == info.defaultKey) return VkOther;
    return unbound;
}
