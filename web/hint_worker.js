// HINT's Web Worker: the solver's own module (zommel-hint.js), so that the
// page never freezes while it searches. The page posts
//   { number, position: Uint8Array (the game's zv_hint_position bytes), seconds }
// and gets back the answer's object, with the same number:
//   { number, outcome: "found" | "lost" | "notfound" | "notinplay" | "cancelled",
//     seconds, ticks, reason, ghost: [[x, y, frame, bomb], ...], script }
// The ghost's steps are where she stands after each of the way's first
// ticks, in playfield pixels (the top-left of her 32 x 32 frame).
import createHint from './zommel-hint.js';

const ready = createHint();

self.onmessage = async (event) => {
    const module = await ready;
    const { number, position, seconds } = event.data;
    const bytes = module._zv_alloc(position.length);
    module.HEAPU8.set(position, bytes);
    const text = module.UTF8ToString(module._zv_hint(bytes, position.length, seconds || 0.9));
    module._zv_free(bytes);
    self.postMessage({ number, ...JSON.parse(text) });
};
