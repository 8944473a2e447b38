// The game's sound effects through Web Audio: one wave file per sound id, a
// new sound cutting off the one still playing, as on the desktop.
//
// Browsers let a page make sound only after the player has done something
// with it, so the audio starts with the first key press or click (unlock).
// The wave files are fetched once the title is shown; a file that cannot be
// had is silent and the game goes on.
//
// Each sound that starts is announced as a "start" event whose detail is its
// id, for whoever listens (the page's tests do); nothing is kept of it.
//
// The page has one: `sounds`, told its files once the game has named them.
export class Sounds extends EventTarget {
    constructor(fileNames = []) {
        super();
        this.fileNames = fileNames;
        this.files = null;   // promises of the files' bytes
        this.context = null;
        this.buffers = [];   // decoded, by sound id
        this.playing = null; // the source playing now
    }

    fetchFiles() {
        if (this.files) return;
        this.files = this.fileNames.map((name) =>
            fetch(`sounds/${name}`)
                .then((response) => (response.ok ? response.arrayBuffer() : null))
                .catch(() => null));
    }

    unlock() {
        if (!this.context) {
            const Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            this.context = new Context();
            this.fetchFiles();
            this.files.forEach((file, id) =>
                file.then((bytes) => bytes && this.context.decodeAudioData(bytes))
                    .then((buffer) => { if (buffer) this.buffers[id] = buffer; })
                    .catch(() => {}));
        }
        if (this.context.state === 'suspended') this.context.resume().catch(() => {});
    }

    play(id) {
        if (!this.context) return;
        if (this.playing) {
            try {
                this.playing.stop();
            } catch {
                // it had ended already
            }
            this.playing = null;
        }
        const buffer = this.buffers[id];
        if (!buffer) return;
        const source = this.context.createBufferSource();
        source.buffer = buffer;
        source.connect(this.context.destination);
        source.start();
        this.playing = source;
        this.dispatchEvent(new CustomEvent('start', { detail: id }));
    }
}

export const sounds = new Sounds();
