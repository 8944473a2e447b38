// Everything the page does beyond drawing the title, connected once the title
// is on screen (page.js lists the modules): the menu and its keys, the
// controls of a touch screen, the timer, sounds, notices, the settings kept
// from the last visit, the link's recording, and the service worker that
// keeps the page for playing offline.
import { facts, text, zommel } from './game.js';
import { clock, onFrame, runClock, setTickInterval } from './clock.js';
import { addCommands } from './commands.js';
import { connectControls, restoreControls } from './controls.js';
import { connectPads } from './gamepad.js';
import { connectDialogs, keptInterval, showMessage, waitDialog } from './dialogs.js';
import { beforeEveryCommand, connectMenu, refreshMenu } from './menu.js';
import { connectKeys, onKeyboardUse } from './input.js';
import { connectDemo } from './demo.js';
import { connectRecords, connectRecordsDialog, loadRecords } from './records.js';
import { connectHint, ghostShown } from './hint.js';
import { hintsForTouch, showNotice } from './notices.js';
import { connectFiles, noteRoomsReached, restoreSound } from './play.js';
import { onReplayRefused, playTick, startReplay } from './replay.js';
import { draw, fitCanvas, watchTheWindow } from './screen.js';
import { sounds } from './sound.js';
import { connectTouch, touchShown } from './touch.js';

export { sounds };

export function connect() {
    sounds.fileNames = facts.soundFiles;
    // What the page's tests look at.
    window.zommelPage = {
        sounds, clock, ghostShown,
        rewinding: () => zommel._zv_rewinding() === 1,
        frameHash: () => text(zommel._zv_frame_hash()),
    };
    addCommands();
    connectMenu();
    beforeEveryCommand(() => sounds.unlock());
    connectKeys(waitDialog());
    onKeyboardUse(() => sounds.unlock());
    connectTouch(() => {
        fitCanvas();
        showNotice();
    });
    hintsForTouch(touchShown);
    connectDialogs();
    connectControls();
    connectPads();
    connectFiles();
    connectDemo();
    connectRecordsDialog();
    connectRecords();
    connectHint();
    onReplayRefused(showMessage);
    watchTheWindow(refreshMenu);
    // A new link in the address bar starts the page afresh.
    addEventListener('hashchange', () => location.reload());
}

// The game runs from here: with the settings of the last visit, and the
// link's recording if it has one (`link` null: the link could not be used,
// for the reason `linkError`). The wave files are fetched now, and the files
// kept for playing offline after them.
export function begin(link, linkError) {
    setTickInterval(keptInterval());
    restoreSound();
    restoreControls();
    loadRecords();
    fitCanvas();
    runClock(playTick);
    onFrame(() => {
        draw();
        showNotice();
        refreshMenu();
        noteRoomsReached();
    });
    sounds.fetchFiles();
    keepForOffline();
    if (linkError) showMessage('LINK', linkError);
    else if (link.replay !== null) startReplay(link.replay, link.fast);
    refreshMenu();
    showNotice();
}

// The service worker keeps every file of the page, so that it starts and
// plays without a network from the second visit on.
function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
}
