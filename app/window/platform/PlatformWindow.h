#pragma once
// The desktop platform: one window with an OpenGL ES 3.0 context, its input events, frame pacing,
// the system browser and the clock. The only code besides AudioDevice that knows SDL.

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/platform/InputEvent.h"

struct SDL_Window;

namespace sw::window {

class PlatformWindow {
 public:
  PlatformWindow() = default;
  PlatformWindow(const PlatformWindow&) = delete;
  PlatformWindow& operator=(const PlatformWindow&) = delete;
  ~PlatformWindow();

  // Opens a `width` x `height` window with a current GL ES 3.0 context and vsync where the
  // driver offers it. False with a message on failure.
  // `paced` false asks for no vsync and turns the frame limiter off (for benchmarks).
  bool Open(const char* title, int width, int height, std::string* error, bool paced = true);
  // Appends the events that arrived since the last call.
  void PollEvents(std::vector<InputEvent>& events);
  // The key of a name as content writes it ("W", "Up", "Space", "PageUp"); kNoKey if unknown.
  KeyCode KeyNamed(const std::string& name) const;
  bool KeyHeld(KeyCode key) const;
  // False while the window is minimised or hidden (as of the last PollEvents).
  bool InSight() const;
  // Framebuffer size in pixels and window size in the units input events use. The framebuffer
  // is never reported larger than the GL can render to.
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  // Shows the frame, then waits so that frames start no closer than 1/60 s apart when vsync
  // did not already hold the frame back.
  void Present();
  // Shows nothing new this frame but waits as Present would, so a loop that has nothing to draw
  // does not spin.
  void Idle();
  // Seconds since an arbitrary start, monotonic.
  double Now() const;
  // Opens a link in the system browser; false when the system cannot.
  bool OpenUrl(std::string_view url);
  // Shows `size` x `size` RGBA pixels as the window's icon.
  void SetIcon(const std::vector<uint8_t>& rgba, int size);

 private:
  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;
  bool mPaced = true;
  bool mVideoStarted = false;
  double mLastPresent = 0;
  // The largest framebuffer the GL renders to and shows a viewport of, in pixels each way
  // (GL_MAX_RENDERBUFFER_SIZE and GL_MAX_VIEWPORT_DIMS, and at most 8192). A window resized
  // beyond it is set back to it before the next frame is drawn: a larger one makes the driver
  // allocate a back buffer it cannot fill or show (under X the connection then breaks and the
  // game ends). No limit in the browser, whose page sizes the canvas.
  int mMaxDrawable[2] = {INT_MAX, INT_MAX};

  // Waits out the rest of the frame period after the last one.
  void Pace();
  // Whether the video driver SDL chose puts a window on a screen; sets `error` when not.
  static bool ShowsOnScreen(std::string* error);
  // Reads the GL's limits and tells the window manager the largest size they allow.
  void ReadDrawableLimits();
  // Sets a window whose framebuffer outgrew the limits back within them.
  void KeepWithinLimits();
};

}  // namespace sw::window
