// Debian ships stb's image decoder and writer compiled for the host only (libstb); the browser
// build compiles the implementations from the same headers.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
