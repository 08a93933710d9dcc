// SDL2's Web Audio backend calls a helper that this emscripten's library does not have yet:
// browsers start an AudioContext suspended until the page gets a gesture, so resume it on the
// first key, click or touch. SDL's calls are inline JavaScript, which the linker cannot see:
// sw_sdl2_audio pulls the helper (and dynCall, which SDL also uses) into the build.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function(ctx) {
    ["keydown", "mousedown", "touchstart", "touchend"].forEach(function(name) {
      document.addEventListener(name, function() {
        if (ctx.state === "suspended") ctx.resume();
      }, {once: true, capture: true});
    });
  },
  sw_sdl2_audio__deps: ["$autoResumeAudioContext", "$dynCall"],
  sw_sdl2_audio: function() {},
});
