#include "app/window/PlayWindow.h"

#include "app/GameRegistry.h"
#include "app/window/SceneRenderer.h"
#include "app/window/UiOverlay.h"
#include "engine/Engine.h"
#include "engine/InputState.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <cstdio>
#include <iostream>
#include <vector>

namespace sw {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct KeyAxis {
  SDL_Scancode negative, positive;
  const char* axis;
};

// Keyboard stand-ins for the on-screen levers and joystick.
const KeyAxis kKeyAxes[] = {
    {SDL_SCANCODE_S, SDL_SCANCODE_W, "Vertical"},
    {SDL_SCANCODE_A, SDL_SCANCODE_D, "Horizontal"},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_UP, "Throttle"},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, "Steer"},
    {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_SPACE, "Brake"},
    {SDL_SCANCODE_Q, SDL_SCANCODE_E, "ExcvatorBody"},
    {SDL_SCANCODE_F, SDL_SCANCODE_R, "ExcvatorArm"},
    {SDL_SCANCODE_G, SDL_SCANCODE_T, "ExcvatorForeArm"},
    {SDL_SCANCODE_H, SDL_SCANCODE_Y, "ExcvatorHand"},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_PAGEUP, "PalletHand"},
};

bool SavePng(const std::filesystem::path& path, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

}  // namespace

int RunPlayWindow(const PlayOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "sitework play: cannot open a window: " << SDL_GetError() << '\n';
    return 2;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("sitework", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::cerr << "sitework play: cannot open a window: " << SDL_GetError() << '\n';
    SDL_Quit();
    return 2;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL2_Init();

  int exitCode = 0;
  {
    RegisterGameScripts();
    EngineConfig config;
    config.contentDir = options.contentDir;
    config.dataDir = options.dataDir;
    Engine engine(config);
    engine.SetMessageSink([](const std::string& m) { std::cerr << m << '\n'; });
    engine.SetLogSink([](const LogLine& l) {
      std::printf("%.3f %s\n", l.time, l.text.c_str());
      std::fflush(stdout);
    });
    std::string error;
    const bool booted = options.scene.empty() ? engine.Boot(&error)
                                              : engine.LoadSceneNow(options.scene, &error);
    if (!booted) {
      std::cerr << "sitework play: " << error << '\n';
      exitCode = 2;
    }
    SceneRenderer renderer;
    UiOverlay overlay;
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = booted;
    int frame = 0;
    while (running) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
            !ImGui::GetIO().WantCaptureMouse) {
          int w = 0, h = 0;
          SDL_GetWindowSize(window, &w, &h);
          engine.Driver().QueuePointerDown(Vec2(event.button.x * static_cast<float>(kWidth) / std::max(w, 1),
                                                event.button.y * static_cast<float>(kHeight) / std::max(h, 1)));
        }
      }
      const Uint8* keys = SDL_GetKeyboardState(nullptr);
      const bool typing = ImGui::GetIO().WantCaptureKeyboard;
      for (const KeyAxis& k : kKeyAxes)
        engine.Driver().SetAxisSource(
            k.axis, "keyboard", typing ? 0.0f : static_cast<float>(keys[k.positive]) - keys[k.negative]);

      ImGui_ImplOpenGL2_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      ImGui::NewFrame();
      overlay.Draw(engine);

      const Uint64 now = SDL_GetPerformanceCounter();
      float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
      last = now;
      if (options.frames > 0) dt = 1.0f / 60.0f;  // a recorded run is reproducible
      engine.Frame(std::min(dt, 0.1f));

      int width = 0, height = 0;
      SDL_GL_GetDrawableSize(window, &width, &height);
      renderer.Draw(engine, width, height);
      ImGui::Render();
      ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
      ++frame;
      if (options.frames > 0 && frame >= options.frames) {
        if (!options.screenshot.empty() && !SavePng(options.screenshot, width, height)) {
          std::cerr << "sitework play: cannot write " << options.screenshot << '\n';
          exitCode = 1;
        }
        running = false;
      }
      SDL_GL_SwapWindow(window);
      if (engine.QuitRequested()) running = false;
    }
  }
  ImGui_ImplOpenGL2_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}

}  // namespace sw
