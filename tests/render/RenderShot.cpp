// render_shot: plays a scenario headless and, at each `shot NAME` line, draws the world with
// the window's renderer into an offscreen GL ES context. Writes NAME.png and, given a golden
// folder, compares each image with the golden one within a tolerance. A `region X Y W H` line
// after a shot compares that rectangle of it (pixels from the top left) on its own, within a
// tolerance of its own: the part of the picture a shot is about (a stream of particles, the
// minimap, a highlight) is too small to move the whole picture's figures.
//
//   render_shot SCRIPT --out DIR [--golden DIR] [--update] [--content DIR]
//
// Exit codes: 0 all images match (or were written), 1 an image differs, 2 a scenario error,
// 77 no GL ES 3.0 context on this machine (the test is skipped; under CI=true that is a failure,
// exit 2, since CI must draw every picture it claims to check).

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "OffscreenContext.h"
#include "PngImage.h"
#include "app/GameRegistry.h"
#include "app/Scenario.h"
#include "app/TemporaryFolder.h"
#include "app/window/render/WorldRenderer.h"
#include "host/Rendering.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;
// A golden image passes when the mean channel difference and the share of clearly changed
// pixels stay under these: enough for another Mesa build's rounding, not for a moved machine.
constexpr double kMeanTolerance = 4.0;
constexpr double kChangedTolerance = 0.02;
constexpr double kRegionChangedTolerance = 0.1;

struct Options {
  std::filesystem::path script, out, golden, content = SW_CONTENT_DIR;
  bool update = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&](std::filesystem::path& p) {
      if (i + 1 >= argc) return false;
      p = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!next(o.out)) return false;
    } else if (a == "--golden") {
      if (!next(o.golden)) return false;
    } else if (a == "--content") {
      if (!next(o.content)) return false;
    } else if (a == "--update") {
      o.update = true;
    } else if (o.script.empty() && a[0] != '-') {
      o.script = a;
    } else {
      return false;
    }
  }
  return !o.script.empty() && !o.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sw;
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: render_shot SCRIPT --out DIR [--golden DIR] [--update] [--content DIR]\n";
    return 2;
  }
  render::OffscreenContext gl;
  std::string error;
  if (!gl.Create(kWidth, kHeight, error)) {
    const char* ci = std::getenv("CI");
    if (ci && std::strcmp(ci, "true") == 0) {
      std::cerr << "no GL ES 3.0 context, and CI skips nothing: " << error << "\n";
      return 2;
    }
    std::cout << "skipped: " << error << "\n";
    return 77;
  }
  render::WorldRenderer renderer;
  if (!renderer.Init(error)) {
    std::cerr << "renderer: " << error << "\n";
    return 2;
  }
  std::vector<std::string> lines;
  if (!ReadScenarioLines(options.script, &lines)) {
    std::cerr << options.script << ": cannot read\n";
    return 2;
  }
  std::filesystem::create_directories(options.out);

  TemporaryFolder data;
  RegisterGameScripts();
  ResetGameStatics();
  EngineConfig config;
  config.contentDir = options.content;
  config.dataDir = data.Path();
  Engine engine(config);
  engine.SetMessageSink([](const std::string& m) { std::cerr << m << "\n"; });
  const ScenarioCommandTable table = AllScenarioCommands();
  ScenarioContext context{engine, options.script.string(), 0, 0, {}, &std::cout, &std::cerr};

  int differing = 0;
  std::vector<std::string> words;
  // The last shot and its golden image, for the region lines after it.
  std::string shotName;
  render::Image shot, shotGolden;
  for (size_t i = 0; i < lines.size(); ++i) {
    context.line = static_cast<int>(i + 1);
    context.command = lines[i];
    const std::string where = options.script.string() + ":" + std::to_string(i + 1) + ": ";
    if (!SplitScenarioLine(lines[i], &words)) {
      std::cerr << where << "a quoted word is not closed\n";
      return 2;
    }
    if (words.empty()) continue;
    if (words[0] == "region") {
      double v[4];
      for (int k = 0; k < 4; ++k)
        if (words.size() != 5 || !ParseNumber(words[1 + k], &v[k])) {
          std::cerr << where << "usage: region X Y WIDTH HEIGHT (pixels)\n";
          return 2;
        }
      if (shotName.empty()) {
        std::cerr << where << "region: no shot before it\n";
        return 2;
      }
      if (options.golden.empty() || options.update || shotGolden.rgba.empty()) continue;
      const int x = static_cast<int>(v[0]), y = static_cast<int>(v[1]);
      const int w = static_cast<int>(v[2]), h = static_cast<int>(v[3]);
      const render::Image a = render::Crop(shot, x, y, w, h);
      if (a.rgba.empty() || a.width != w || a.height != h) {
        std::cerr << where << "region: not inside the " << kWidth << " x " << kHeight
                  << " picture\n";
        return 2;
      }
      const render::ImageDifference d = render::Compare(a, render::Crop(shotGolden, x, y, w, h));
      const bool ok =
          d.meanAbsolute <= kMeanTolerance && d.changedFraction <= kRegionChangedTolerance;
      std::cout << shotName << " region " << x << " " << y << " " << w << " " << h
                << ": mean difference " << d.meanAbsolute << ", changed " << d.changedFraction * 100
                << "%" << (ok ? "" : "  DIFFERS") << "\n";
      differing += !ok;
      continue;
    }
    // `shot NAME` draws what the player sees; `shot NAME X Y Z PITCH YAW` draws from that
    // eye instead, leaving the game's camera where it was.
    const bool posed = words[0] == "shot" && words.size() == 7;
    if (words[0] == "shot" && (words.size() == 2 || posed)) {
      Camera* camera = Camera::Main();
      Vec3 position(0), euler(0);
      if (posed && camera) {
        double v[5];
        for (int k = 0; k < 5; ++k)
          if (!ParseNumber(words[2 + k], &v[k])) {
            std::cerr << where << "shot: not a number: " << words[2 + k] << "\n";
            return 2;
          }
        position = camera->Owner().Position();
        euler = camera->Owner().EulerAngles();
        camera->Owner().SetPosition(Vec3(v[0], v[1], v[2]));
        camera->Owner().SetEulerAngles(Vec3(v[3], v[4], 0));
      }
      renderer.Draw(engine, kWidth, kHeight);
      if (posed && camera) {
        camera->Owner().SetPosition(position);
        camera->Owner().SetEulerAngles(euler);
      }
      render::Image image{kWidth, kHeight, gl.ReadPixels()};
      shotName = words[1];
      shot = image;
      shotGolden = {};
      const std::filesystem::path file = options.out / (words[1] + ".png");
      if (!render::WritePng(file, image, error)) {
        std::cerr << where << error << "\n";
        return 2;
      }
      if (options.golden.empty()) continue;
      const std::filesystem::path golden = options.golden / (words[1] + ".png");
      if (options.update) {
        std::filesystem::copy_file(file, golden, std::filesystem::copy_options::overwrite_existing);
        continue;
      }
      render::Image expected;
      if (!render::ReadPng(golden, expected, error)) {
        std::cerr << where << error << "\n";
        ++differing;
        continue;
      }
      shotGolden = expected;
      const render::ImageDifference d = render::Compare(image, expected);
      const bool ok = d.meanAbsolute <= kMeanTolerance && d.changedFraction <= kChangedTolerance;
      std::cout << words[1] << ": mean difference " << d.meanAbsolute << ", changed "
                << d.changedFraction * 100 << "%" << (ok ? "" : "  DIFFERS") << "\n";
      differing += !ok;
      continue;
    }
    size_t used = 0;
    const ScenarioCommand* command = FindScenarioCommand(table, words, &used);
    if (!command) {
      std::cerr << where << "unknown command \"" << words[0] << "\"\n";
      return 2;
    }
    const std::vector<std::string> args(words.begin() + static_cast<long>(used), words.end());
    if (!(*command)(context, args, &error)) {
      std::cerr << where << error << "\n";
      return 2;
    }
  }
  if (context.failures > 0) return 2;
  return differing > 0 ? 1 : 0;
}
