// The page's sound output for AudioDeviceWeb.cpp: an AudioWorkletNode of our own that plays the
// mixer's chunks, posted from the game's thread after each frame, and tells back how many
// frames it has played. The processor's code goes to the worklet as a blob.
mergeInto(LibraryManager.library, {
  // Opens the output; returns its sample rate, 0 without Web Audio, -1 without worklets.
  sw_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    // The page's one AudioContext, kept where SDL keeps it, so the page suspends and resumes it
    // (index.html) whichever part made it.
    var SDL2 = Module["SDL2"] = Module["SDL2"] || {};
    var context = SDL2.audioContext = SDL2.audioContext || new Context();
    if (!context.audioWorklet) return -1;
    var audio = Module["swAudio"] = { node: null, posted: 0, played: 0 };
    var code = [
      "class SwMixerFeed extends AudioWorkletProcessor {",
      "  constructor() {",
      "    super(); this.chunks = []; this.offset = 0; this.played = 0; this.quanta = 0;",
      "    this.port.onmessage = (e) => this.chunks.push(e.data);",
      "  }",
      "  process(inputs, outputs) {",
      "    const left = outputs[0][0], right = outputs[0][1] || left, n = left.length;",
      "    let i = 0;",
      "    while (i < n && this.chunks.length) {",
      "      const chunk = this.chunks[0], frames = chunk.length / 2;",
      "      const take = Math.min(n - i, frames - this.offset);",
      "      for (let k = 0; k < take; ++k) {",
      "        left[i + k] = chunk[2 * (this.offset + k)];",
      "        right[i + k] = chunk[2 * (this.offset + k) + 1];",
      "      }",
      "      i += take; this.offset += take; this.played += take;",
      "      if (this.offset >= frames) { this.chunks.shift(); this.offset = 0; }",
      "    }",
      "    for (; i < n; ++i) { left[i] = 0; right[i] = 0; }",
      "    if (++this.quanta >= 4) { this.quanta = 0; this.port.postMessage(this.played); }",
      "    return true;",
      "  }",
      "}",
      "registerProcessor('sw-mixer-feed', SwMixerFeed);",
    ].join("\n");
    var url = URL.createObjectURL(new Blob([code], { type: "application/javascript" }));
    context.audioWorklet.addModule(url).then(function() {
      var node = new AudioWorkletNode(context, "sw-mixer-feed",
                                      { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
      node.port.onmessage = function(e) { audio.played = e.data; };
      node.connect(context.destination);
      audio.node = node;
    }).catch(function(e) { console.error("sitework: no sound: the audio worklet failed: " + e); });
    // Browsers start a context suspended until the page's first gesture.
    ["keydown", "mousedown", "touchstart", "touchend"].forEach(function(name) {
      document.addEventListener(name, function() {
        if (context.state === "suspended" && !Module["swHostPaused"]) context.resume();
      }, { once: true, capture: true });
    });
    return context.sampleRate | 0;
  },
  // Frames posted and not yet played; -1 until the worklet runs.
  sw_audio_queued: function() {
    var audio = Module["swAudio"];
    return audio && audio.node ? audio.posted - audio.played : -1;
  },
  // Hands `frames` interleaved stereo frames at `samples` (a float pointer) to the worklet.
  sw_audio_post: function(samples, frames) {
    var audio = Module["swAudio"];
    if (!audio || !audio.node) return;
    var chunk = HEAPF32.slice(samples >> 2, (samples >> 2) + frames * 2);
    audio.node.port.postMessage(chunk, [chunk.buffer]);
    audio.posted += frames;
  },
  sw_audio_pause: function(paused) {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!context) return;
    if (paused) context.suspend(); else context.resume();
  },
  sw_audio_close: function() {
    var audio = Module["swAudio"];
    if (audio && audio.node) audio.node.disconnect();
    Module["swAudio"] = undefined;
  },
});
