// HELP: the pages of KEYS AND RULES that the desktop shows, drawn by the
// game from the same source (session/help_pages.h): the goal, the rules and
// the score as on the desktop, the page's own keys, and on a touch screen
// its controls. A game in play stands still while the help covers it.
//
// The pages turn with the desktop's keys (arrows, Page Up and Down, Space,
// Backspace, Home, End, the digits), a click or a tap on a page's name, or
// the buttons under the picture; Esc or CLOSE closes the help. A screen
// reader reads the page's words.
import { Wait, text, zommel } from './game.js';
import { clock, setPaused } from './clock.js';
import { releaseKeys } from './input.js';
import { refreshMenu } from './menu.js';
import { devicePixelsPerGamePixel } from './screen.js';
import { touchShown } from './touch.js';

const $ = (id) => document.getElementById(id);
const dialog = $('help-dialog');
const picture = $('help-picture');
const context = picture.getContext('2d', { alpha: false });

let page = 0;
let touch = 0;            // 1: the pages of a touch screen
let pausedForHelp = false;

const pageCount = () => zommel._zv_help_page_count(touch);

function showPage(number) {
    page = Math.max(0, Math.min(pageCount() - 1, number));
    const width = zommel._zv_help_width();
    const height = zommel._zv_help_height();
    const pixels = new Uint8ClampedArray(zommel.HEAPU8.buffer, zommel._zv_help_picture(touch, page),
                                         width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    $('help-words').textContent = text(zommel._zv_help_text(touch, page));
    $('help-previous').disabled = page === 0;
    $('help-next').disabled = page === pageCount() - 1;
}

// The picture as large as the window allows, by the game's own rule.
function fitPicture() {
    const ratio = window.devicePixelRatio || 1;
    const room = { width: innerWidth - 32, height: innerHeight - 32 - $('help-buttons').offsetHeight };
    const scale = devicePixelsPerGamePixel(room.width, room.height, ratio, 'fit', picture.width, picture.height);
    picture.style.width = `${Math.floor(picture.width * scale) / ratio}px`;
    picture.style.height = `${Math.floor(picture.height * scale) / ratio}px`;
}

export function openHelp() {
    releaseKeys();
    touch = touchShown() ? 1 : 0;
    picture.width = zommel._zv_help_width();
    picture.height = zommel._zv_help_height();
    if (!clock.paused && !zommel._zv_replaying() && zommel._zv_waits_for() === Wait.Nothing) {
        setPaused(true);
        pausedForHelp = true;
    }
    showPage(page);
    dialog.showModal();
    fitPicture();
}

function closed() {
    if (pausedForHelp) {
        pausedForHelp = false;
        setPaused(false);
    }
    refreshMenu();
}

function onKey(event) {
    const turns = {
        ArrowRight: page + 1, ArrowDown: page + 1, PageDown: page + 1, ' ': page + 1,
        ArrowLeft: page - 1, ArrowUp: page - 1, PageUp: page - 1, Backspace: page - 1,
        Home: 0, End: pageCount() - 1,
    };
    let to = turns[event.key];
    if (to === undefined && /^[1-9]$/.test(event.key) && Number(event.key) <= pageCount()) to = Number(event.key) - 1;
    if (to === undefined || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    showPage(to);
}

// A click or a tap on a page's name turns to that page.
function onPointer(event) {
    const x = event.offsetX * picture.width / picture.clientWidth;
    const y = event.offsetY * picture.height / picture.clientHeight;
    for (let p = 0; p < pageCount(); ++p) {
        const [left, top, width, height] = [0, 1, 2, 3].map((edge) => zommel._zv_help_tab(touch, p, edge));
        if (x >= left && x < left + width && y >= top && y < top + height) showPage(p);
    }
}

dialog.addEventListener('keydown', onKey);
dialog.addEventListener('close', closed);
picture.addEventListener('click', onPointer);
$('help-previous').addEventListener('click', () => showPage(page - 1));
$('help-next').addEventListener('click', () => showPage(page + 1));
$('help-close').addEventListener('click', () => dialog.close());
addEventListener('resize', () => { if (dialog.open) fitPicture(); });
