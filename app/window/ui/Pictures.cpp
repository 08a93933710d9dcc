/*
 * Paints small pictures of machines and pedals in software, blending shapes over each other on a
 * square canvas of floats that is turned into bytes at the end. A static table ties each name to a
 * draw function; DrawPicture runs the matching one on a fresh canvas, and PictureNames lists the
 * same table. Coordinates are canvas pixels with y growing downwards. Shapes are painted in call
 * order, which is why the arrows come after the machine.
 */
#include "app/window/ui/Pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sw::ui {
namespace {

// Components run from 0 to 1 and the colour is not multiplied by alpha. Pixels() converts without
// clamping, so colours outside that range must not be painted.
struct Rgba {
  float r, g, b, a;
};

constexpr Rgba kLit{1.0f, 0.79f, 0.29f, 1.0f};       // the part that moves
constexpr Rgba kMachine{0.78f, 0.82f, 0.86f, 1.0f};  // the rest of the machine
constexpr Rgba kDark{0.2f, 0.24f, 0.28f, 1.0f};
constexpr Rgba kArrow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kPi = 3.14159265f;

struct P {
  float x, y;
};

// A canvas shapes are painted onto, each by its signed distance (negative inside), so edges are
// anti-aliased.
class Canvas {
 public:
  Canvas() : mPx(static_cast<size_t>(kPictureSize) * kPictureSize, Rgba{0, 0, 0, 0}) {}

  // Visits every pixel of the canvas for each shape and measures from the pixel's centre.
  // `distance` must be in pixels: cover is then 1 from half a pixel inside, 0.5 on the edge and 0
  // from half a pixel outside.
  void Shape(const std::function<float(P)>& distance, Rgba c) {
    for (int y = 0; y < kPictureSize; ++y)
      for (int x = 0; x < kPictureSize; ++x) {
        const float cover = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
        if (cover <= 0) continue;
        Rgba& d = mPx[static_cast<size_t>(y) * kPictureSize + x];
        // Source-over blending, divided by `out` so the stored colour stays free of alpha. An
        // opaque colour covering half of an empty pixel gives a = 0.5 and out = 0.5, so the colour
        // is kept whole at half alpha. `c` needs an alpha above zero, or `out` would be zero on an
        // empty pixel.
        const float a = c.a * cover, keep = 1.0f - a;
        const float out = a + d.a * keep;
        d = {(c.r * a + d.r * d.a * keep) / out, (c.g * a + d.g * d.a * keep) / out,
             (c.b * a + d.b * d.a * keep) / out, out};
      }
  }
  // A segment with round ends.
  void Capsule(P a, P b, float radius, Rgba c) {
    Shape(
        [=](P p) {
          const float bx = b.x - a.x, by = b.y - a.y;
          // This is the squared length, which is what the projection below divides by. When both
          // ends coincide `t` stays 0 and the shape is a disc.
          const float len = bx * bx + by * by;
          const float t =
              len > 0 ? std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / len, 0.f, 1.f) : 0.0f;
          return std::hypot(p.x - a.x - bx * t, p.y - a.y - by * t) - radius;
        },
        c);
  }
  // A box centred at `c` with half sizes `h` and rounded corners.
  void Box(P centre, P half, float round, Rgba c) {
    Shape(
        [=](P p) {
          // The half sizes include the rounding. With half sizes of 7 and a rounding of 7, `qx`
          // and `qy` are the plain offsets from the centre and the box becomes a disc, which is
          // how the truck's wheels are made.
          const float qx = std::abs(p.x - centre.x) - half.x + round;
          const float qy = std::abs(p.y - centre.y) - half.y + round;
          return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                 std::min(std::max(qx, qy), 0.0f) - round;
        },
        c);
  }
  void Triangle(P a, P b, P c, Rgba color) {
    // Each edge's distance, signed so the triangle's centre lies on the negative side.
    const P mid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
    auto edge = [](P u, P v, P p) {
      // The cross product divided by the edge's length is the distance to the infinite line
      // through it, so the corners must differ. Its sign depends on the winding.
      const float ex = v.x - u.x, ey = v.y - u.y;
      return ((p.x - u.x) * ey - (p.y - u.y) * ex) / std::hypot(ex, ey);
    };
    // The centroid is on the same side of all three edges whatever the winding, so testing one
    // edge settles the sign for all.
    const float s = edge(a, b, mid) > 0 ? -1.0f : 1.0f;
    Shape(
        [=](P p) {
          return std::max({s * edge(a, b, p), s * edge(b, c, p), s * edge(c, a, p)});
        },
        color);
  }
  // An arrow from `a` to `b` with its head at `b`, outlined so it reads on any part.
  void Arrow(P a, P b) {
    // The two ends must differ, since the direction is divided by their distance.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const float ux = dx / len, uy = dy / len;
    // The head is 13 pixels long and 20 wide. For an arrow from (44, 34) to (44, 6) the base is at
    // (44, 19) and the corners are at x = 54 and x = 34.
    const P base{b.x - ux * 13, b.y - uy * 13};
    const P l{base.x - uy * 10, base.y + ux * 10}, r{base.x + uy * 10, base.y - ux * 10};
    // The enlarged dark pass has to come first, as the white one covers all but its rim. The dark
    // tip reaches 2.5 * 1.6 = 4 pixels beyond `b`, so an arrow needs that much room at the canvas
    // edge.
    for (const auto& [color, grow] : {std::pair{kDark, 2.5f}, std::pair{kArrow, 0.0f}}) {
      Capsule(a, base, 3.5f + grow, color);
      const P gl{l.x - uy * grow - ux * grow, l.y + ux * grow - uy * grow};
      const P gr{r.x + uy * grow - ux * grow, r.y - ux * grow - uy * grow};
      Triangle({b.x + ux * grow * 1.6f, b.y + uy * grow * 1.6f}, gl, gr, color);
    }
  }
  // An arrow along a circle about `c` from angle `from` to `to` (radians, +y down).
  void ArcArrow(P c, float radius, float from, float to) {
    // The first eight tenths of the sweep are short capsules; the last two tenths become one
    // straight arrow that carries the head. As y points down, a growing angle turns clockwise on
    // screen.
    const int steps = 10;
    auto at = [&](float t) {
      const float a = from + (to - from) * t;
      return P{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
    };
    for (const auto& [color, grow] : {std::pair{kDark, 2.5f}, std::pair{kArrow, 0.0f}})
      for (int i = 0; i < steps - 2; ++i)
        Capsule(at(i / float(steps)), at((i + 1) / float(steps)), 3.5f + grow, color);
    Arrow(at((steps - 2) / float(steps)), at(1.0f));
  }
  std::vector<uint8_t> Pixels() const {
    std::vector<uint8_t> out(mPx.size() * 4);
    for (size_t i = 0; i < mPx.size(); ++i) {
      // Adding 0.5 before the cast rounds to the nearest step: 0.29 gives 73.95 and is stored as
      // 74.
      out[i * 4 + 0] = static_cast<uint8_t>(mPx[i].r * 255.0f + 0.5f);
      out[i * 4 + 1] = static_cast<uint8_t>(mPx[i].g * 255.0f + 0.5f);
      out[i * 4 + 2] = static_cast<uint8_t>(mPx[i].b * 255.0f + 0.5f);
      out[i * 4 + 3] = static_cast<uint8_t>(mPx[i].a * 255.0f + 0.5f);
    }
    return out;
  }

 private:
  std::vector<Rgba> mPx;
};

enum class Part { Upper, Boom, Arm, Bucket };

// A tracked digger facing right: tracks, the upper body with its cab, boom, arm and bucket.
void Digger(Canvas& c, Part lit) {
  const auto tone = [&](Part p) { return p == lit ? kLit : kMachine; };
  const Rgba upper = tone(Part::Upper);
  c.Box({32, 80}, {24, 8}, 8, kDark);
  c.Box({32, 80}, {20, 4.5f}, 4.5f, {0.45f, 0.5f, 0.55f, 1});
  c.Box({32, 63}, {20, 8}, 3, upper);
  c.Box({24, 48}, {9, 9}, 3, upper);
  c.Box({25, 47}, {5, 5}, 1.5f, kDark);
  // Boom, arm and bucket turn with the upper body, so lighting Upper lights them too. For another
  // part, just that one is lit.
  const Rgba boom = lit == Part::Upper ? upper : tone(Part::Boom);
  const Rgba arm = lit == Part::Upper ? upper : tone(Part::Arm);
  const Rgba bucket = lit == Part::Upper ? upper : tone(Part::Bucket);
  // The boom's end at (62, 30) is the arm's start and also the centre of the arm pictures' arc
  // arrows, so the three have to be moved together.
  c.Capsule({42, 60}, {62, 30}, 4.5f, boom);
  c.Capsule({62, 30}, {78, 58}, 3.5f, arm);
  c.Triangle({74, 56}, {90, 62}, {78, 74}, bucket);
}

// A fork lifter facing right: body, wheels, mast and the forks.
void LiftTruck(Canvas& c) {
  c.Box({34, 62}, {20, 12}, 3, kMachine);
  c.Box({30, 42}, {10, 10}, 2, kMachine);
  c.Box({30, 42}, {6, 6}, 1.5f, kDark);
  c.Box({24, 78}, {7, 7}, 7, kDark);
  c.Box({46, 78}, {7, 7}, 7, kDark);
  c.Capsule({60, 16}, {60, 82}, 3, kMachine);
  c.Capsule({66, 44}, {66, 70}, 3, kLit);
  c.Capsule({66, 70}, {90, 70}, 3, kLit);
}

// A crawler dozer facing right: tracks, body, cab, push arm and the blade (lit).
void Dozer(Canvas& c) {
  c.Box({34, 78}, {24, 8}, 8, kDark);
  c.Box({34, 78}, {20, 4.5f}, 4.5f, {0.45f, 0.5f, 0.55f, 1});
  c.Box({32, 62}, {19, 8}, 3, kMachine);
  c.Box({26, 45}, {9, 9}, 3, kMachine);
  c.Box({27, 44}, {5, 5}, 1.5f, kDark);
  c.Capsule({46, 68}, {68, 70}, 3, kMachine);
  c.Box({74, 66}, {5, 15}, 2, kLit);
}

// A pedal seen from the driver's seat: a ribbed plate.
void Pedal(Canvas& c, Rgba plate) {
  c.Box({48, 50}, {26, 40}, 10, kDark);
  c.Box({48, 50}, {22, 36}, 8, plate);
  // The ribs sit at y = 26, 38, 50, 62 and 74, evenly about the plate's centre at 50. Translucent
  // black darkens whatever plate colour lies beneath.
  for (int i = 0; i < 5; ++i) c.Box({48, 26.0f + i * 12}, {15, 2.2f}, 2, {0, 0, 0, 0.35f});
}

struct Picture {
  const char* name;
  std::function<void(Canvas&)> draw;
};

const std::vector<Picture>& Pictures() {
  // Built on the first call and shared afterwards; its order is the order PictureNames reports.
  static const std::vector<Picture> all{
      {"pic_boom_up",
       [](Canvas& c) {
         Digger(c, Part::Boom), c.Arrow({44, 34}, {44, 6});
       }},
      {"pic_boom_down",
       [](Canvas& c) {
         Digger(c, Part::Boom), c.Arrow({44, 6}, {44, 34});
       }},
      {"pic_arm_out",
       [](Canvas& c) {
         Digger(c, Part::Arm), c.ArcArrow({62, 30}, 26, -0.6f, 0.5f);
       }},
      {"pic_arm_in",
       [](Canvas& c) {
         Digger(c, Part::Arm), c.ArcArrow({62, 30}, 26, 1.2f, 0.1f);
       }},
      {"pic_bucket_open",
       [](Canvas& c) {
         // The end angle is about 5.65, so the sweep grows from 2.6 and passes over the top from
         // left to right. The closing picture falls from 0.3 to -1.9 and turns the other way.
         Digger(c, Part::Bucket), c.ArcArrow({80, 64}, 14, 2.6f, 0.9f * kPi * 2);
       }},
      {"pic_bucket_close",
       [](Canvas& c) {
         Digger(c, Part::Bucket), c.ArcArrow({80, 64}, 14, 0.3f, -1.9f);
       }},
      {"pic_slew_left",
       [](Canvas& c) {
         Digger(c, Part::Upper), c.ArcArrow({36, 40}, 30, -0.35f, -2.7f);
       }},
      {"pic_slew_right",
       [](Canvas& c) {
         Digger(c, Part::Upper), c.ArcArrow({36, 40}, 30, -2.8f, -0.45f);
       }},
      {"pic_forks_up",
       [](Canvas& c) {
         LiftTruck(c), c.Arrow({82, 42}, {82, 10});
       }},
      {"pic_forks_down",
       [](Canvas& c) {
         LiftTruck(c), c.Arrow({82, 12}, {82, 44});
       }},
      {"pic_blade_up",
       [](Canvas& c) {
         Dozer(c), c.Arrow({74, 44}, {74, 12});
       }},
      {"pic_blade_down",
       [](Canvas& c) {
         Dozer(c), c.Arrow({74, 12}, {74, 44});
       }},
      {"pic_gas",
       [](Canvas& c) {
         Pedal(c, {0.42f, 0.76f, 0.29f, 1});
       }},
      {"pic_brake",
       [](Canvas& c) {
         Pedal(c, {0.88f, 0.32f, 0.23f, 1});
       }},
  };
  return all;
}

}  // namespace

const std::vector<std::string>& PictureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Picture& p : Pictures()) out.push_back(p.name);
    return out;
  }();
  return names;
}

std::vector<uint8_t> DrawPicture(const std::string& name) {
  for (const Picture& p : Pictures())
    if (name == p.name) {
      // Nothing is kept between calls, so asking for the same name again paints it afresh.
      Canvas canvas;
      p.draw(canvas);
      return canvas.Pixels();
    }
  return {};
}

}  // namespace sw::ui
