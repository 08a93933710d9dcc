// The platform pieces the browser build will stand on, without the game: SDL2's emscripten
// backend opens an OpenGL ES 3.0 (WebGL 2) context, delivers touches and plays audio, and
// FreeType renders text from the packed font. What it finds is published as window.swPlatform
// for web/tests/services.mjs.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

namespace {

SDL_Window* gWindow = nullptr;
int gFrames = 0;
int gAudioCallbacks = 0;  // written by the audio callback, on the same thread in the browser
std::string gFingers;     // "x,y;" per finger down, normalised to the window
int gGlyphWidth = 0;      // pixels of a rendered "W" at 32 px, 0 when FreeType failed

void RenderGlyph() {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return;
  if (FT_New_Face(library, SW_PROBE_FONT, 0, &face) == 0) {
    FT_Set_Pixel_Sizes(face, 0, 32);
    if (FT_Load_Char(face, 'W', FT_LOAD_RENDER) == 0)
      gGlyphWidth = static_cast<int>(face->glyph->bitmap.width);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

unsigned char gSky[4] = {};  // the first pixel after clearing to the sky colour

// Publishes the findings; `problem` is empty when everything opened.
void Publish(const char* problem) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  char json[512];
  std::snprintf(json, sizeof json,
                R"({"problem":"%s","gl":"%s","frames":%d,"audioCallbacks":%d,"fingers":"%s",)"
                R"("sky":[%d,%d,%d],"glyphWidth":%d})",
                problem, version ? version : "", gFrames, gAudioCallbacks, gFingers.c_str(),
                gSky[0], gSky[1], gSky[2], gGlyphWidth);
  EM_ASM({ window.swPlatform = JSON.parse(UTF8ToString($0)); }, json);
}

void FillAudio(void*, Uint8* out, int bytes) {
  static float phase = 0;
  auto* samples = reinterpret_cast<float*>(out);
  for (int i = 0; i + 1 < bytes / 4; i += 2) {
    phase += 0.0575f;  // 440 Hz at 48 kHz
    samples[i] = samples[i + 1] = 0.05f * __builtin_sinf(phase);
  }
  ++gAudioCallbacks;
}

void Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_FINGERDOWN) {
      char text[48];
      std::snprintf(text, sizeof text, "%.3f,%.3f;", event.tfinger.x, event.tfinger.y);
      gFingers += text;
    }
  }
  glClearColor(0.45f, 0.65f, 0.85f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, gSky);
  SDL_GL_SwapWindow(gWindow);
  ++gFrames;
  Publish("");
}

}  // namespace

int main() {
  RenderGlyph();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return Publish(SDL_GetError()), 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  gWindow = SDL_CreateWindow("sitework", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 360,
                             SDL_WINDOW_OPENGL);
  if (!gWindow || !SDL_GL_CreateContext(gWindow)) return Publish(SDL_GetError()), 1;

  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32;
  want.channels = 2;
  want.samples = 1024;
  want.callback = FillAudio;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) return Publish(SDL_GetError()), 1;
  SDL_PauseAudioDevice(device, 0);
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
