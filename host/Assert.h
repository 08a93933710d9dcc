#pragma once
// An assert for programmer errors in the engine and its registries: when `condition` is false it
// prints `message` with the place and stops the program. Content errors are soft instead (see
// ContentError); this is for broken invariants that no content can cause.

#include <cstdio>
#include <cstdlib>

#define SW_ASSERT(condition, message)                                                           \
  do {                                                                                          \
    if (!(condition)) {                                                                         \
      std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", __FILE__, __LINE__, #condition, \
                   static_cast<const char*>(message));                                          \
      std::abort();                                                                             \
    }                                                                                           \
  } while (false)
