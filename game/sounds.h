// The sound effects: the one list of their ids and wave files.
//
// The engine asks its host for a sound by id; the host plays the wave file of
// that id, looked for beside the executable. The build reads this list too,
// to copy and install exactly these files, so a sound is added here alone
// (and its parameters in assets/sounds/sounds.txt).
//
// Two of the ten, SoundBound and SoundTone, are never asked for by the game
// itself. They belong to the game's set of ten wave files all the same (made,
// copied and installed with the others, and their ids keep the later ones in
// place), so they stay: they are not dead entries to remove.
#pragma once

// SOUND(id, wave file), in id order.
#define ZOMMEL_SOUND_LIST(SOUND)                                                                   \
    SOUND(SoundApple, "set.wav")      /* an apple taken, not the last */                           \
    SOUND(SoundBound, "bound.wav")    /* never asked for by the game itself */                     \
    SOUND(SoundBombPlaced, "tak.wav") /* a bomb dropped */                                         \
    SOUND(SoundBrickBroken, "ti.wav") /* a fragment broke a brick */                               \
    SOUND(SoundTone, "tol.wav")       /* never asked for by the game itself */                     \
    SOUND(SoundBag, "mia.wav")        /* a money bag taken */                                      \
    SOUND(SoundBurst, "bow.wav")      /* a bomb burst */                                           \
    SOUND(SoundLastApple, "era.wav")  /* the last apple taken: the ladders appear */               \
    SOUND(SoundDeath, "win.wav")      /* she dies */                                               \
    SOUND(SoundRoomClear, "clia.wav") /* the room-clear screen */

enum SoundId {
#define ZOMMEL_SOUND_ID(id, file) id,
    ZOMMEL_SOUND_LIST(ZOMMEL_SOUND_ID)
#undef ZOMMEL_SOUND_ID
        SoundCount
};

// The wave file of each sound id.
inline constexpr const char* SoundFileNames[SoundCount] = {
#define ZOMMEL_SOUND_FILE(id, file) file,
    ZOMMEL_SOUND_LIST(ZOMMEL_SOUND_FILE)
#undef ZOMMEL_SOUND_FILE
};
