// Every command of the page, in the order of the bar: the one place where a
// command is added (menu.js describes the fields). Keys the desktop gives a
// command keep it here; the page's own take keys the game leaves free.
import { addCommand } from './menu.js';
import { clock, togglePause } from './clock.js';
import { openControls } from './controls.js';
import { openWait } from './dialogs.js';
import { chooseRoomSet, chooseStartRoom, choosePlayEditFile, reset, soundOn, toggleSound } from './play.js';
import { fullScreenAvailable, inFullScreen, nextZoom, toggleFullScreen, zoomLabel } from './screen.js';
import { copyReplayLink, copySetLink, recording, setOpened } from './share.js';
import { demoPlaying, solutionAvailable, toggleSolution } from './demo.js';
import { openRecords } from './records.js';
import { askHint, hintAvailable } from './hint.js';

export function addCommands() {
    addCommand({ id: 'reset', label: 'RESET', key: 'F1', title: 'Back to the title screen', run: reset });
    addCommand({
        id: 'play-edit', label: 'PLAY EDIT', key: 'F3', run: choosePlayEditFile,
        title: 'Play a room-set file (.zom) from its first room; you can also drop one on the page',
    });
    addCommand({
        id: 'pause', label: 'PAUSE', key: 'F4', title: 'Stop and go on', run: togglePause,
        pressed: () => clock.paused,
    });
    addCommand({ id: 'wait', label: 'WAIT', key: 'F5', title: 'The tick interval in milliseconds', run: openWait });
    addCommand({
        id: 'sound', label: 'SOUND', key: 'F6', title: 'Sound effects on or off', run: toggleSound,
        pressed: soundOn,
    });
    addCommand({
        id: 'show-solution', label: 'SHOW SOLUTION', key: 'F7', run: toggleSolution,
        title: 'Watch a way through the room you are in, from its start',
        pressed: demoPlaying, enabled: solutionAvailable,
    });
    addCommand({
        id: 'hint', label: 'HINT', key: 'F8', run: askHint, enabled: hintAvailable,
        title: 'A ghost of her walks the next stretch of a way to clear the room from where she stands',
    });
    addCommand({
        id: 'start-room', label: 'START ROOM...', run: chooseStartRoom,
        title: 'A new game from any room you have reached',
    });
    addCommand({
        id: 'room-sets', label: 'ROOM SETS...', key: 'F9', run: chooseRoomSet,
        title: "The game's own sets of rooms, with their stars: a new game from any room",
    });
    addCommand({
        id: 'records', label: 'RECORDS...', key: 'F10', run: openRecords,
        title: "Each room's best clear beside its par, WATCH BEST, the ten best games; EXPORT and IMPORT",
    });
    addCommand({
        id: 'controls', label: 'CONTROLS...', key: 'Ctrl+K', run: openControls,
        title: 'Choose the keys of play',
    });
    addCommand({
        id: 'zoom', label: zoomLabel, run: nextZoom,
        title: 'FIT: as large as the window allows; or 1x to 4x, as far as it fits',
    });
    addCommand({
        id: 'full-screen', label: 'FULL SCREEN', key: 'F11', title: 'The whole screen for the game',
        run: toggleFullScreen, pressed: inFullScreen, shown: fullScreenAvailable,
    });
    addCommand({
        id: 'help', label: 'HELP', title: 'KEYS AND RULES: the goal, every key, the rules',
        run: () => import('./help.js').then((help) => help.openHelp()),
    });
    addCommand({
        id: 'copy-link', label: 'COPY LINK', end: true, run: copySetLink, enabled: setOpened,
        title: 'A link that opens this page with the room set you opened',
    });
    addCommand({
        id: 'copy-replay', label: 'COPY REPLAY', end: true, run: copyReplayLink, enabled: recording,
        described: () => (recording()
            ? 'A link that plays back your game so far'
            : 'A recording starts when a game starts: RESET, PLAY EDIT or START ROOM'),
    });
}
