#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <class T>
T ParseC(const char* text, char** end) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, end);
  else
    return std::strtod(text, end);
}

// Shortest decimal that reads back as `value`: either fixed or scientific notation, whichever is
// shorter, fixed on a tie (as printf's %f or %e would print those digits).
template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string sign = std::signbit(value) ? "-" : "";
  value = std::fabs(value);
  if (value == 0) return sign + "0";

  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  char text[64];
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (ParseC<T>(text, nullptr) == value) break;
  }
  // text is "d[.ddd]e[+-]XX"
  const char* e = std::strchr(text, 'e');
  std::string mantissa;
  for (const char* p = text; p < e; ++p)
    if (*p != '.') mantissa += *p;
  const int exponent = std::atoi(e + 1);
  const int count = static_cast<int>(mantissa.size());

  std::string scientific = mantissa.substr(0, 1);
  if (count > 1) scientific += "." + mantissa.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += tail;

  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(-exponent - 1, '0') + mantissa;
  } else if (exponent + 1 < count) {
    fixed = mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
  } else {
    // An integer: its exact digits are as long as the digits padded with zeros, and closest.
    // Worked out only when they can beat the scientific form.
    fixed = std::string(exponent + 1, '0');
    if (fixed.size() <= scientific.size()) {
      std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
      fixed = text;
    }
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  const std::string text = Shortest(value);
  if (last - first < static_cast<std::ptrdiff_t>(text.size()))
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(const char* p, const char* end, const char* word) {
  for (; *word; ++p, ++word)
    if (p == end || (*p | 0x20) != *word) return false;
  return true;
}

// The general format: [-] then digits with an optional point and exponent, or inf, infinity, nan.
// Returns the end of the longest such prefix, or `first` when there is none.
const char* ScanGeneral(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithNoCase(p, last, "infinity")) return p + 8;
  if (StartsWithNoCase(p, last, "inf")) return p + 3;
  if (StartsWithNoCase(p, last, "nan")) return p + 3;
  const char* digitsStart = p;
  while (p != last && IsDigit(*p)) ++p;
  bool any = p != digitsStart;
  if (p != last && *p == '.') {
    const char* fraction = ++p;
    while (p != last && IsDigit(*p)) ++p;
    any = any || p != fraction;
  }
  if (!any) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* exponentStart = q;
    while (q != last && IsDigit(*q)) ++q;
    if (q != exponentStart) p = q;
  }
  return p;
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* end = ScanGeneral(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);  // strtod needs a terminated string
  errno = 0;
  const T parsed = ParseC<T>(text.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
    return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace

namespace std {
to_chars_result to_chars(char* first, char* last, float value) {
  return ToChars(first, last, value);
}
to_chars_result to_chars(char* first, char* last, double value) {
  return ToChars(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, float& value) {
  return FromChars(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, double& value) {
  return FromChars(first, last, value);
}
}  // namespace std
