// Prints numbers as std::to_chars writes them and as std::from_chars reads them back: fixed cases
// and random bit patterns from a fixed seed. Built natively and for wasm (where web/compat/
// supplies the floating-point conversions), the two outputs must be the same.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

template <class T>
void Print(T value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  const std::string shown(text, written.ptr);
  T back = 0;
  const auto read = std::from_chars(shown.data(), shown.data() + shown.size(), back);
  const bool same =
      read.ec == std::errc() && (std::isnan(value) ? std::isnan(back) : back == value);
  std::printf("%s %s\n", shown.c_str(), same ? "=" : "!");
}

// errno values differ between the platforms; their meaning must not.
const char* Meaning(std::errc ec) {
  if (ec == std::errc()) return "ok";
  if (ec == std::errc::invalid_argument) return "invalid";
  if (ec == std::errc::result_out_of_range) return "out-of-range";
  return "other";
}

void Parse(const char* text) {
  double value = -1;
  const auto read = std::from_chars(text, text + std::strlen(text), value);
  std::printf("[%s] %s %td %.17g\n", text, Meaning(read.ec), read.ptr - text, value);
}

}  // namespace

int main() {
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            0.5,
                            10.0,
                            100.0,
                            1e21,
                            1e22,
                            123456789012345680.0,
                            0.1,
                            0.0001,
                            0.00001,
                            1e-7,
                            2.5e-8,
                            1.0 / 3.0,
                            6.083,
                            17.633,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity()};
  for (double d : doubles) Print(d);
  for (double d : doubles) Print(static_cast<float>(d));
  const char* inputs[] = {"1",   "-2.5",  "3e2",    "3e",    "1e+",  ".5",  "5.",
                          ".",   "-",     "+1",     " 1",    "0x10", "inf", "-Infinity",
                          "nan", "1e400", "1e-400", "12abc", ""};
  for (const char* text : inputs) Parse(text);

  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d;
    float f;
    const auto low = static_cast<std::uint32_t>(bits);
    std::memcpy(&d, &bits, sizeof d);
    std::memcpy(&f, &low, sizeof f);
    if (std::isnan(d) || std::isnan(f)) continue;  // payloads print alike but compare unequal
    Print(d);
    Print(f);
  }
  // Numbers as the game writes them: times and positions with few digits.
  std::uniform_real_distribution<float> plain(-1000.0f, 1000.0f);
  for (int i = 0; i < 20000; ++i) Print(std::round(plain(random) * 1000.0f) / 1000.0f);
}
