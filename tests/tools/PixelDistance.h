#pragma once
// How far apart two images of one page are. A pixel differs when its largest
// channel difference exceeds the tolerance against every pixel within one
// pixel of it in the other image (so that an edge moved by one pixel is no
// difference), looked at from both images. Two figures come out: differing
// pixels as a share of the page, and as a share of the ink (pixels that are
// not near-white in either image). Images are read from PGM, PPM or PAM
// files; gray, RGB, RGBA (over white) and CMYK are compared as RGB.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace PixelDistance {

struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb; // three bytes a pixel, rows top first
};

struct Result {
  bool sameSize = false;
  uint64_t pixels = 0;
  uint64_t ink = 0;
  uint64_t differing = 0;
  double PageShare() const { return pixels ? 100.0 * differing / pixels : 0.0; }
  double InkShare() const { return ink ? 100.0 * differing / ink : 0.0; }
};

// Reads a Netpbm image; false when the file is not one.
inline bool Read(const std::string& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::string magic;
  in >> magic;
  uint32_t depth = 0, maxval = 255;
  std::string tuple;
  if (magic == "P7") {
    std::string key;
    while (in >> key && key != "ENDHDR") {
      if (key == "WIDTH")
        in >> image.width;
      else if (key == "HEIGHT")
        in >> image.height;
      else if (key == "DEPTH")
        in >> depth;
      else if (key == "MAXVAL")
        in >> maxval;
      else if (key == "TUPLTYPE")
        in >> tuple;
      else
        std::getline(in, key);
    }
  } else if (magic == "P5" || magic == "P6") {
    auto next = [&](uint32_t& v) {
      in >> std::ws;
      while (in.peek() == '#') {
        std::string comment;
        std::getline(in, comment);
        in >> std::ws;
      }
      in >> v;
    };
    next(image.width);
    next(image.height);
    next(maxval);
    depth = magic == "P5" ? 1 : 3;
  } else {
    return false;
  }
  in.get();
  if (maxval != 255 || depth == 0 || depth > 4 || image.width == 0 || image.height == 0)
    return false;
  const uint64_t count = static_cast<uint64_t>(image.width) * image.height;
  std::vector<uint8_t> raw(count * depth);
  in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
  if (static_cast<uint64_t>(in.gcount()) != raw.size())
    return false;
  image.rgb.resize(count * 3);
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t* p = raw.data() + i * depth;
    uint8_t* q = image.rgb.data() + i * 3;
    if (depth == 1 || depth == 2) {
      const int a = depth == 2 ? p[1] : 255;
      q[0] = q[1] = q[2] = static_cast<uint8_t>((p[0] * a + 255 * (255 - a)) / 255);
    } else if (depth == 3 || tuple.find("ALPHA") != std::string::npos) {
      const int a = depth == 4 ? p[3] : 255;
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<uint8_t>((p[c] * a + 255 * (255 - a)) / 255);
    } else {
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<uint8_t>(255 - std::min(255, p[c] + p[3]));
    }
  }
  return true;
}

inline Result Compare(const Image& a, const Image& b, int tolerance = 32, int nearWhite = 224) {
  Result result;
  result.sameSize = a.width == b.width && a.height == b.height;
  if (!result.sameSize)
    return result;
  const int64_t w = a.width, h = a.height;
  result.pixels = static_cast<uint64_t>(w * h);
  auto far = [&](const Image& x, const Image& y, int64_t px, int64_t py) {
    const uint8_t* p = x.rgb.data() + (py * w + px) * 3;
    for (int64_t dy = -1; dy <= 1; ++dy) {
      for (int64_t dx = -1; dx <= 1; ++dx) {
        const int64_t qx = px + dx, qy = py + dy;
        if (qx < 0 || qy < 0 || qx >= w || qy >= h)
          continue;
        const uint8_t* q = y.rgb.data() + (qy * w + qx) * 3;
        int largest = 0;
        for (int c = 0; c < 3; ++c)
          largest = std::max(largest, std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])));
        if (largest <= tolerance)
          return false;
      }
    }
    return true;
  };
  for (int64_t y = 0; y < h; ++y) {
    for (int64_t x = 0; x < w; ++x) {
      const uint8_t* p = a.rgb.data() + (y * w + x) * 3;
      const uint8_t* q = b.rgb.data() + (y * w + x) * 3;
      const bool white = p[0] >= nearWhite && p[1] >= nearWhite && p[2] >= nearWhite && q[0] >= nearWhite &&
                         q[1] >= nearWhite && q[2] >= nearWhite;
      if (!white)
        ++result.ink;
      if (far(a, b, x, y) || far(b, a, x, y))
        ++result.differing;
    }
  }
  return result;
}

// The figures as one JSON object.
inline std::string ToJson(const Result& r) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(3);
  out << "{\"sameSize\":" << (r.sameSize ? "true" : "false") << ",\"page\":" << r.PageShare()
      << ",\"ink\":" << r.InkShare() << ",\"differing\":" << r.differing << ",\"inkPixels\":" << r.ink << "}";
  return out.str();
}

} // namespace PixelDistance
} // namespace Brevanteclor
