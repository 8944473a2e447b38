// The page's menu: one model of its commands, shown as the buttons of the bar
// above the game (on a small screen, under MENU) and run by their keys.
//
// A command is added once, in commands.js, and appears everywhere from
// there. Its fields:
//   id        the button's id
//   label     its name, also its accessible name; a function for one that changes
//   key       its key ('F4', 'Ctrl+K'), shown beside the name; none for a button alone
//   title     what it does, shown when the pointer rests on it
//   run()     what it does
//   pressed() for an on/off command: whether it is on (aria-pressed)
//   enabled() whether it can be used now (always, without it)
//   shown()   whether it is there at all (always, without it)
//   described() a title that changes with what the command can do now
//   end       true: placed at the right-hand end of the bar
//
// The buttons act on a click and never keep the focus: the keys are the game's.

const bar = document.getElementById('menu');
const menuButton = document.getElementById('menu-button');
const items = [];
let beforeRun = () => {};

// The key of an event in the form commands give it: 'F4', 'Ctrl+K', ...
function keyOf(event) {
    const name = /^Key([A-Z])$/.exec(event.code)?.[1] ?? /^Digit([0-9])$/.exec(event.code)?.[1] ?? event.code;
    return [event.ctrlKey || event.metaKey ? 'Ctrl+' : '', event.altKey ? 'Alt+' : '',
            event.shiftKey && name.length === 1 ? 'Shift+' : '', name].join('');
}

const valueOf = (field, item) => (typeof field === 'function' ? field(item) : field);

export function addCommand(item) {
    items.push(item);
    const button = document.createElement('button');
    button.type = 'button';
    button.id = item.id;
    button.tabIndex = -1;
    if (item.title) button.title = item.title;
    if (item.key) button.setAttribute('aria-keyshortcuts', item.key.replace(/^Ctrl\+/, 'Control+'));
    if (item.pressed) button.setAttribute('aria-pressed', 'false');
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => runCommand(item));
    item.button = button;
    showLabel(item);
    const gap = bar.querySelector('.gap');
    bar.insertBefore(button, item.end ? null : gap);
}

function showLabel(item) {
    const label = valueOf(item.label, item);
    if (item.shownLabel === label) return;
    item.shownLabel = label;
    item.button.textContent = label;
    item.button.setAttribute('aria-label', label);
    if (item.key) {
        const kbd = document.createElement('kbd');
        kbd.textContent = item.key;
        kbd.setAttribute('aria-hidden', 'true');
        item.button.append(' ', kbd);
    }
}

// Whatever every command needs first (sound starts with the first click).
export function beforeEveryCommand(hook) {
    beforeRun = hook;
}

export function runCommand(item) {
    if (item.enabled && !item.enabled()) return;
    closeMenu();
    if (beforeRun() === false) return;
    item.run();
    refreshMenu();
}

// The command whose key `event` is, if any.
export function commandFor(event) {
    const key = keyOf(event);
    return items.find((item) => item.key === key && (!item.shown || item.shown()));
}

export const commandById = (id) => items.find((item) => item.id === id);

// Sets a property of a button only when it changes: the menu is brought up
// to date at every frame.
function update(button, name, value) {
    if (button[name] !== value) button[name] = value;
}

// Brings every button up to date: on or off, usable, there, its name.
export function refreshMenu() {
    for (const item of items) {
        const { button } = item;
        showLabel(item);
        if (item.pressed) {
            const pressed = String(!!item.pressed());
            if (button.getAttribute('aria-pressed') !== pressed) button.setAttribute('aria-pressed', pressed);
        }
        if (item.enabled) update(button, 'disabled', !item.enabled());
        if (item.shown) update(button, 'hidden', !item.shown());
        if (item.described) update(button, 'title', item.described());
    }
}

// On a small screen the commands hide under MENU.
export function closeMenu() {
    bar.classList.remove('open');
    menuButton.setAttribute('aria-expanded', 'false');
}

export function connectMenu() {
    menuButton.tabIndex = -1;
    menuButton.addEventListener('mousedown', (e) => e.preventDefault());
    menuButton.addEventListener('click', () => {
        const open = !bar.classList.contains('open');
        bar.classList.toggle('open', open);
        menuButton.setAttribute('aria-expanded', String(open));
    });
    document.addEventListener('pointerdown', (e) => {
        if (!bar.contains(e.target) && e.target !== menuButton) closeMenu();
    });
}


export const menuIsOpen = () => bar.classList.contains('open');
