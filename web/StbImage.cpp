// Debian ships stb's image decoder compiled for the host only (libstb); the browser build
// compiles the implementation from the same header.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
