// The engine's one copy of stb_image_write's functions; every other file only includes the header.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
