#include "app/window/platform/PlatformWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "app/window/platform/FramePacer.h"

namespace sw::window {
namespace {

constexpr int kLargestDrawable = 8192;

// Video drivers that draw into memory and show nothing. SDL falls back on one when no display
// can be reached; a game that ran on it would look started and be invisible, taking no input.
bool ShowsNothing(const char* driver) {
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

bool PlatformWindow::ShowsOnScreen(std::string* error) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!ShowsNothing(driver)) return true;
  // Asked for by name, such a driver is what the caller wants.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && SDL_strcmp(asked, driver) == 0) return true;
  const char* display = SDL_getenv("DISPLAY");
  const bool named = display && *display;
  // A display that is named may refuse a process's first start for a moment: on a machine
  // busy with many virtual X servers, SDL's X11 start failed now and then although the server
  // answered other clients, and worked when made again. So the video start is made again for
  // up to a second before the game gives up.
  for (int attempt = 1; named && ShowsNothing(driver) && attempt <= 10; ++attempt) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(100);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) break;
    driver = SDL_GetCurrentVideoDriver();
    if (!ShowsNothing(driver)) {
      std::cerr << "sitework play: the display \"" << display << "\" took " << attempt
                << (attempt == 1 ? " more try" : " more tries") << " to open\n";
      return true;
    }
  }
  *error = std::string("cannot open a window: no display could be reached (DISPLAY is ") +
           (named ? std::string("\"") + display + "\"" : "not set") + "; SDL offered only its \"" +
           (driver ? driver : "?") + "\" driver, which shows nothing)";
  return false;
}

PlatformWindow::~PlatformWindow() {
  if (mContext) SDL_GL_DeleteContext(mContext);
  if (mWindow) SDL_DestroyWindow(mWindow);
  if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PlatformWindow::Open(const char* title, int width, int height, std::string* error,
                          bool paced) {
  // A touch screen reports fingers; the mouse is handled as a pointer of its own, so neither
  // may pretend to be the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  mVideoStarted = true;
  if (!ShowsOnScreen(error)) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  mWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!mWindow) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  mContext = SDL_GL_CreateContext(mWindow);
  if (!mContext) {
    *error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(mWindow, mContext);
  mPaced = paced;
  SDL_GL_SetSwapInterval(paced ? 1 : 0);
  mLastPresent = Now();
#ifndef __EMSCRIPTEN__
  // (In the browser the page sizes the canvas, and WebGL makes a drawing buffer it cannot have
  // smaller by itself.)
  ReadDrawableLimits();
  KeepWithinLimits();
#endif
  return true;
}

void PlatformWindow::ReadDrawableLimits() {
  GLint renderbuffer = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // ES 3.0 guarantees at least 2048 of each; a driver that answers less is read as that. Past
  // 8192 a side (beyond the 8K displays the window's options reach) a frame would only cost
  // memory: a software GL's back and depth buffers of 16384 x 16384 take 2 GB.
  for (int axis = 0; axis < 2; ++axis)
    mMaxDrawable[axis] =
        std::clamp(std::min<int>(renderbuffer, viewport[axis]), 2048, kLargestDrawable);
  // The hint is in window units; with a high-density display a unit is several pixels.
  int w = 1, h = 1, pw = 1, ph = 1;
  WindowSize(w, h);
  SDL_GL_GetDrawableSize(mWindow, &pw, &ph);
  const double sx = pw > 0 && w > 0 ? static_cast<double>(pw) / w : 1.0;
  const double sy = ph > 0 && h > 0 ? static_cast<double>(ph) / h : 1.0;
  SDL_SetWindowMaximumSize(mWindow, std::max(1, static_cast<int>(mMaxDrawable[0] / sx)),
                           std::max(1, static_cast<int>(mMaxDrawable[1] / sy)));
}

void PlatformWindow::KeepWithinLimits() {
  int pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(mWindow, &pw, &ph);
  if (pw <= mMaxDrawable[0] && ph <= mMaxDrawable[1]) return;
  int w = 1, h = 1;
  WindowSize(w, h);
  // Pixels to window units by the window's own ratio, rounded down so the result fits.
  const int fitW = pw > mMaxDrawable[0] ? static_cast<int>(int64_t{w} * mMaxDrawable[0] / pw) : w;
  const int fitH = ph > mMaxDrawable[1] ? static_cast<int>(int64_t{h} * mMaxDrawable[1] / ph) : h;
  SDL_SetWindowSize(mWindow, std::max(1, fitW), std::max(1, fitH));
  std::cerr << "sitework play: a window of " << pw << " x " << ph
            << " pixels is more than the GL draws (" << mMaxDrawable[0] << " x " << mMaxDrawable[1]
            << "); it is set back to " << std::max(1, fitW) << " x " << std::max(1, fitH) << '\n';
}

void PlatformWindow::PollEvents(std::vector<InputEvent>& events) {
  int w = 1, h = 1;
  WindowSize(w, h);
  SDL_Event e;
  bool resized = false;
  while (SDL_PollEvent(&e)) {
    InputEvent out;
    switch (e.type) {
      case SDL_QUIT:
        out.kind = InputEvent::Kind::Quit;
        break;
      case SDL_WINDOWEVENT:
        resized = resized || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        continue;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) continue;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                 : InputEvent::Kind::PointerUp;
        out.x = static_cast<float>(e.button.x);
        out.y = static_cast<float>(e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        out.kind = InputEvent::Kind::PointerMove;
        out.x = static_cast<float>(e.motion.x);
        out.y = static_cast<float>(e.motion.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        out.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                   : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                            : InputEvent::Kind::PointerMove;
        // Finger ids are small non-negative numbers per touch device; keep 0 for the mouse.
        out.pointer = static_cast<int64_t>(e.tfinger.fingerId) + 1;
        out.x = e.tfinger.x * static_cast<float>(w);
        out.y = e.tfinger.y * static_cast<float>(h);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) continue;
        out.kind = InputEvent::Kind::KeyDown;
        out.key = static_cast<KeyCode>(e.key.keysym.scancode);
        break;
      default:
        continue;
    }
    events.push_back(out);
  }
  if (resized) KeepWithinLimits();
}

bool PlatformWindow::InSight() const {
  // The window's state as the system last told it, not a history of events that may cross.
  return !(SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

KeyCode PlatformWindow::KeyNamed(const std::string& name) const {
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  return code == SDL_SCANCODE_UNKNOWN ? kNoKey : static_cast<KeyCode>(code);
}

bool PlatformWindow::KeyHeld(KeyCode key) const {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  return key >= 0 && key < count && keys[key] != 0;
}

void PlatformWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(mWindow, &width, &height);
  // Until a window manager lets the window shrink, the viewport stays within what GL accepts.
  width = std::min(width, mMaxDrawable[0]);
  height = std::min(height, mMaxDrawable[1]);
}

void PlatformWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(mWindow, &width, &height);
}

void PlatformWindow::Present() {
  SDL_GL_SwapWindow(mWindow);
  Pace();
}

void PlatformWindow::Idle() { Pace(); }

void PlatformWindow::Pace() {
  double now = Now();
#ifndef __EMSCRIPTEN__
  if (!mPaced) {
    mLastPresent = now;
    return;
  }
  // Software GL and some X servers accept a swap interval and then ignore it; the limiter holds
  // the rate either way, and costs nothing when vsync already waited. (In the browser the page
  // calls each frame on its display's clock, and a wait would only block the page.)
  const FramePacer pacer;
  const double wait = pacer.WaitAfter(mLastPresent, now);
  if (wait > 0) {
    SDL_Delay(static_cast<Uint32>(wait * 1000.0 + 0.5));
    now = Now();
  }
#endif
  mLastPresent = now;
}

void PlatformWindow::SetIcon(const std::vector<uint8_t>& rgba, int size) {
  if (!mWindow || rgba.size() < static_cast<size_t>(size) * size * 4) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(mWindow, icon);
  SDL_FreeSurface(icon);
}

double PlatformWindow::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool PlatformWindow::OpenUrl(std::string_view url) {
  const std::string link(url);
  return SDL_OpenURL(link.c_str()) == 0;
}

}  // namespace sw::window
