// What the player sets, kept in the browser's storage for the next visit:
// one JSON object under one key of localStorage. The first change asks the
// browser to keep the storage for good (navigator.storage.persist()), so that
// it is not cleared to make room. Where storage is refused (some private
// windows, storage switched off) the settings last as long as the page.
//
// Each setting has a name, a value the page starts with and a check: a
// stored value that fails it (an old page's, or one edited by hand) is
// taken as not set.
const StorageKey = 'zommel-settings';

const known = new Map(); // name -> { fallback, valid }
let inMemory = {};       // where storage is refused
let refused = false;
let persistAsked = false;

function readAll() {
    if (refused) return { ...inMemory };
    let kept;
    try {
        kept = localStorage.getItem(StorageKey);
    } catch {
        refused = true;
        return { ...inMemory };
    }
    try {
        const stored = JSON.parse(kept || '{}');
        return stored && typeof stored === 'object' && !Array.isArray(stored) ? stored : {};
    } catch {
        return {}; // not ours, or damaged: nothing kept
    }
}

function writeAll(values) {
    inMemory = values;
    try {
        localStorage.setItem(StorageKey, JSON.stringify(values));
    } catch {
        refused = true; // kept for this page only
    }
    if (!persistAsked) {
        persistAsked = true;
        navigator.storage?.persist?.().catch(() => {});
    }
}

// Declares a setting: `fallback` when none is kept, `valid(value)` says
// whether a kept value can be used.
export function defineSetting(name, fallback, valid) {
    known.set(name, { fallback, valid });
}

// The kept value, read afresh (another tab of the page may have changed it).
export function setting(name) {
    const { fallback, valid } = known.get(name);
    const values = readAll();
    return Object.hasOwn(values, name) && valid(values[name]) ? values[name] : fallback;
}

export function keepSetting(name, value) {
    const values = readAll();
    values[name] = value;
    writeAll(values);
}

export const isWholeNumber = (low, high) => (v) => Number.isInteger(v) && v >= low && v <= high;
export const isBoolean = (v) => typeof v === 'boolean';
