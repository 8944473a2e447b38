/*
 * Turns Qt key codes into key names, and stores one key name per control in the settings, reading
 * them back as a KeyBindings.
 */
#include "widgets/key_bindings.h"

#include "widgets/settings.h"

#include <QKeySequence>

std::string keyNameOf(int qtKey) {
    if (qtKey == 0 || qtKey == Qt::Key_unknown) return {};
    // Enter is named as Return.
    if (qtKey == Qt::Key_Enter) return "Return"; // the keypad's is the same key to the player
    return QKeySequence(qtKey).toString(QKeySequence::PortableText).toStdString();
}

namespace {

QString settingOf(int control) {
    return QStringLiteral("controls/") + QString::fromLatin1(controlInfo(control).id);
}

} // namespace

KeyBindings readKeyBindings() {
    std::array<std::string, ControlCount> stored;
    for (int c = 0; c < ControlCount; ++c) {
        stored[c] = readTextSetting(settingOf(c)).toStdString();
        // An empty or absent setting counts as the control's default key.
        if (stored[c].empty()) stored[c] = controlInfo(c).defaultKey;
    }
    KeyBindings bindings;
    // A single key that setKeys refuses makes every control fall back to the defaults, not just
    // that one.
    if (!bindings.setKeys(stored)) return KeyBindings::defaults();
    return bindings;
}

void writeKeyBindings(const KeyBindings& bindings) {
    for (int c = 0; c < ControlCount; ++c)
        writeTextSetting(settingOf(c), QString::fromStdString(bindings.key(c)));
}
