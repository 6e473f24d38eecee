// Preloaded into the mupdf viewer by bench/window_first_page.py --puts: the
// time of each picture the viewer sends to the X server, read from the same
// clock as the script's. The viewer draws its window in tiles; the last tile
// of its first drawing is when the page is on the screen, which a capture of
// the window can only see some milliseconds later or sooner.
// Xlib's types are opaque here: only the widths and heights are read.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void Note(const char* what, unsigned width, unsigned height) {
  const char* path = std::getenv("TOVI_PUT_TIMES");
  if (!path)
    return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%.6f %s %u %u\n", double(now.tv_sec) + double(now.tv_nsec) / 1e9, what, width, height);
    std::fclose(file);
  }
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

using PutImage = int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
using ShmPutImage = int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);

int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int sx, int sy, int dx, int dy,
              unsigned width, unsigned height) {
  static const PutImage next = Next<PutImage>("XPutImage");
  const int result = next(display, drawable, gc, image, sx, sy, dx, dy, width, height);
  Note("put", width, height);
  return result;
}

int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int sx, int sy, int dx, int dy,
                 unsigned width, unsigned height, int sendEvent) {
  static const ShmPutImage next = Next<ShmPutImage>("XShmPutImage");
  const int result = next(display, drawable, gc, image, sx, sy, dx, dy, width, height, sendEvent);
  Note("put", width, height);
  return result;
}

} // extern "C"
