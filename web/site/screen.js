// The game on the screen: its frames drawn onto the canvas, the canvas
// scaled to what the window leaves it, ZOOM, and FULL SCREEN.
//
// How large: the largest whole number of device pixels per game pixel that
// fits, so that every game pixel is a sharp square, and the canvas placed on
// whole device pixels (with a display scaled by 125 % or 150 % a centred
// canvas would otherwise start between two, and here and there a row of game
// pixels would come out one device pixel thinner and the next thicker).
//
// Phones and other dense screens (two or more device pixels to a CSS pixel)
// where whole multiples would leave the game smaller than its own size: the
// game fills what is left instead, each game pixel still a whole number of
// device pixels, some one wider than others. At three device pixels to one
// of the page's, a game pixel of 2 beside one of 3 is too small a step to
// see, while the next whole multiple down would leave a phone's screen
// empty by a third. Where not even one device pixel per game pixel fits,
// the game is shrunk to fit, smoothly, since sharp edges would drop whole
// rows of it.
import { facts, zommel } from './game.js';
import { defineSetting, keepSetting, setting } from './settings.js';

const canvas = document.getElementById('screen');
const ghost = document.getElementById('ghost'); // HINT's, over the game (hint.js)
const stage = document.getElementById('stage');
const context = canvas.getContext('2d', { alpha: false });
let titleShown = false;

// ZOOM: 'fit' (the largest that fits), or a whole scale the game is kept
// at as far as the window allows.
export const ZoomChoices = ['fit', 1, 2, 3, 4];
defineSetting('zoom', 'fit', (v) => ZoomChoices.includes(v));
let zoom = setting('zoom');

export function prepareScreen() {
    canvas.width = facts.frameWidth;
    canvas.height = facts.frameHeight;
}

// Draws the frame when it may have changed (always with `force`).
export function draw(force = false) {
    if (!force && !zommel._zv_changed()) return;
    const pointer = zommel._zv_frame();
    const { frameWidth: width, frameHeight: height } = facts;
    const pixels = new Uint8ClampedArray(zommel.HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    if (!titleShown) {
        titleShown = true;
        performance.mark('zommel-title');
    }
}

// Device pixels per pixel of a picture of `pictureWidth` x `pictureHeight`
// (the game's frame unless said) shown in `width` x `height` CSS pixels on
// a screen of `ratio` device pixels to a CSS pixel: a whole number, or as
// much as fits where the rule above says so. `choice` is a ZOOM choice.
export function devicePixelsPerGamePixel(width, height, ratio, choice = zoom,
                                         pictureWidth = facts.frameWidth, pictureHeight = facts.frameHeight) {
    const fit = Math.min(width * ratio / pictureWidth, height * ratio / pictureHeight);
    const whole = Math.floor(fit);
    if (choice !== 'fit' && whole >= 1) return Math.max(1, Math.min(Math.floor(choice * ratio), whole));
    const denseAndSmall = ratio >= 2 && whole < ratio;
    return whole >= 1 && !denseAndSmall ? whole : fit;
}

export function fitCanvas() {
    if (!zommel) return; // the game's size is not known yet
    const ratio = window.devicePixelRatio || 1;
    const scale = devicePixelsPerGamePixel(stage.clientWidth, stage.clientHeight, ratio);
    const width = Math.floor(facts.frameWidth * scale);
    const height = Math.floor(facts.frameHeight * scale);
    canvas.classList.toggle('shrunk', scale < 1);
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    canvas.style.left = canvas.style.top = '0px';
    const at = canvas.getBoundingClientRect();
    const snap = (v) => (Math.round(v * ratio) - v * ratio) / ratio;
    canvas.style.left = `${snap(at.left)}px`;
    canvas.style.top = `${snap(at.top)}px`;
    // The ghost's canvas lies exactly over the game's.
    const over = canvas.getBoundingClientRect();
    const under = stage.getBoundingClientRect();
    ghost.classList.toggle('shrunk', scale < 1);
    ghost.style.width = canvas.style.width;
    ghost.style.height = canvas.style.height;
    ghost.style.left = `${over.left - under.left + stage.scrollLeft}px`;
    ghost.style.top = `${over.top - under.top + stage.scrollTop}px`;
}

export function zoomLabel() {
    return zoom === 'fit' ? 'ZOOM FIT' : `ZOOM ${zoom}x`;
}

// The next choice that makes a difference: a whole scale the window holds,
// then FIT again.
export function nextZoom() {
    const ratio = window.devicePixelRatio || 1;
    const fits = devicePixelsPerGamePixel(stage.clientWidth, stage.clientHeight, ratio, 'fit');
    let at = ZoomChoices.indexOf(zoom);
    do {
        at = (at + 1) % ZoomChoices.length;
    } while (ZoomChoices[at] !== 'fit' && ZoomChoices[at] > 1 &&
             Math.floor(ZoomChoices[at] * ratio) > fits);
    zoom = ZoomChoices[at];
    keepSetting('zoom', zoom);
    fitCanvas();
}

// FULL SCREEN: the browser's full-screen mode for the whole page.
export const fullScreenAvailable = () => !!document.fullscreenEnabled;
export const inFullScreen = () => !!document.fullscreenElement;

export function toggleFullScreen() {
    if (inFullScreen()) {
        document.exitFullscreen().catch(() => {});
    } else if (fullScreenAvailable()) {
        document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
}

export function watchTheWindow(changed) {
    addEventListener('resize', fitCanvas);
    new ResizeObserver(fitCanvas).observe(stage); // also when the bar or the controls change
    document.addEventListener('fullscreenchange', () => {
        fitCanvas();
        changed();
    });
}
