// The desktop's side of the key bindings (session/controls.h): the names of
// Qt's keys, and the bindings kept in the settings file, one key name per
// control under "controls/<id>".
#pragma once

#include "session/controls.h"

#include <string>

// The name of a Qt key in the vocabulary of session/controls.h; "" for a
// key Qt does not know.
std::string keyNameOf(int qtKey);

// The bindings kept in the settings. A file with a key that cannot be bound
// (a menu key, one key for two controls, edited by hand) reads as the
// default keys, so the game always has its controls.
KeyBindings readKeyBindings();
void writeKeyBindings(const KeyBindings& bindings);
