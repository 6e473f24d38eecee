#include "pdf/dal/rendering/PixelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace PixelFormatDetail {

const char* const kBlendNames[] = {"Normal",     "Multiply",   "Screen",    "Overlay",   "Darken",     "Lighten",
                                   "ColorDodge", "ColorBurn",  "HardLight", "SoftLight", "Difference", "Exclusion",
                                   "Hue",        "Saturation", "Color",     "Luminosity"};

int Lum(int r, int g, int b) { return (r * 77 + g * 151 + b * 28 + 128) >> 8; }

void ClipColor(int& r, int& g, int& b) {
  const int l = Lum(r, g, b);
  const int n = std::min(r, std::min(g, b));
  const int x = std::max(r, std::max(g, b));
  if (n < 0 && l != n) {
    r = l + (r - l) * l / (l - n);
    g = l + (g - l) * l / (l - n);
    b = l + (b - l) * l / (l - n);
  }
  if (x > 255 && x != l) {
    r = l + (r - l) * (255 - l) / (x - l);
    g = l + (g - l) * (255 - l) / (x - l);
    b = l + (b - l) * (255 - l) / (x - l);
  }
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
}

void SetLum(int r, int g, int b, int l, uint8_t* out) {
  const int d = l - Lum(r, g, b);
  r += d;
  g += d;
  b += d;
  ClipColor(r, g, b);
  out[0] = static_cast<uint8_t>(r);
  out[1] = static_cast<uint8_t>(g);
  out[2] = static_cast<uint8_t>(b);
}

int Sat(const uint8_t* c) { return std::max(c[0], std::max(c[1], c[2])) - std::min(c[0], std::min(c[1], c[2])); }

void SetSat(const uint8_t* c, int s, int* out) {
  const int mx = std::max(c[0], std::max(c[1], c[2]));
  const int mn = std::min(c[0], std::min(c[1], c[2]));
  for (int i = 0; i < 3; ++i)
    out[i] = mx > mn ? (c[i] - mn) * s / (mx - mn) : 0;
}

// One pixel of a blend mode other than Normal: the mixed colour B(d, s) in
// the target's colour model, into out.
void BlendPixel(BlendMode mode, int colors, const uint8_t* d, const uint8_t* s, uint8_t* out) {
  const bool subtractive = colors == 4;
  if (mode < BlendHue) {
    for (int c = 0; c < colors; ++c) {
      if (subtractive)
        out[c] = static_cast<uint8_t>(
            255 - BlendSeparable(mode, static_cast<uint8_t>(255 - d[c]), static_cast<uint8_t>(255 - s[c])));
      else
        out[c] = BlendSeparable(mode, d[c], s[c]);
    }
    return;
  }
  if (colors == 1) {
    out[0] = mode == BlendLuminosity ? s[0] : d[0];
    return;
  }
  uint8_t db[3], sb[3];
  for (int c = 0; c < 3; ++c) {
    db[c] = subtractive ? static_cast<uint8_t>(255 - d[c]) : d[c];
    sb[c] = subtractive ? static_cast<uint8_t>(255 - s[c]) : s[c];
  }
  BlendNonSeparable(mode, db, sb, out);
  if (subtractive) {
    for (int c = 0; c < 3; ++c)
      out[c] = static_cast<uint8_t>(255 - out[c]);
    out[3] = mode == BlendLuminosity ? s[3] : d[3];
  }
}

#if defined(__SSE2__)
// MixCover of sixteen bytes at once (backdrop d, source s, coverage c), in
// sixteen-bit lanes: the products stay below 65,536 (at most 255 * 255 +
// 127 + 1 + 254), the bytes below 256.
inline __m128i MixCoverLanes(__m128i d, __m128i s, __m128i c) {
  const __m128i distance = _mm_sub_epi16(_mm_max_epi16(s, d), _mm_min_epi16(s, d));
  const __m128i n = _mm_add_epi16(_mm_mullo_epi16(distance, c), _mm_set1_epi16(127));
  const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(n, _mm_set1_epi16(1)), _mm_srli_epi16(n, 8)), 8);
  // Where the source is below the backdrop the step is taken down: q
  // negated as (q ^ -1) + 1.
  const __m128i down = _mm_cmpgt_epi16(d, s);
  return _mm_sub_epi16(_mm_add_epi16(d, _mm_xor_si128(q, down)), down);
}

inline void MixCovers16(uint8_t* p, const uint8_t* s, const uint8_t* c) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
  const __m128i low = MixCoverLanes(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(k, zero));
  const __m128i high = MixCoverLanes(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(k, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
}
#endif

// count pixels of N bytes with coverage each (any of 0..255): the target
// bytes p mixed towards the colours s as MixCover mixes them, sixteen bytes
// at a time where the processor has the vectors. A coverage of 0 leaves
// the byte and 255 takes the colour, as the sum gives them.
template <int N>
void MixCoverRun(uint8_t* p, const uint8_t* s, const uint8_t* covers, uint32_t count) {
  constexpr uint32_t kPixels = 64;
  // Room for the last pixel's four bytes.
  uint8_t spread[kPixels * N + 4];
  while (count > 0) {
    const uint32_t part = std::min(count, kPixels);
    if (N == 3 || N == 4) {
      // The coverage in each byte of a word, the word written a pixel apart.
      for (uint32_t i = 0; i < part; ++i) {
        const uint32_t word = covers[i] * 0x01010101u;
        std::memcpy(spread + i * N, &word, 4);
      }
    } else {
      for (uint32_t i = 0; i < part; ++i)
        for (int k = 0; k < N; ++k)
          spread[i * N + k] = covers[i];
    }
    const uint32_t bytes = part * N;
    uint32_t b = 0;
#if defined(__SSE2__)
    for (; b + 16 <= bytes; b += 16)
      MixCovers16(p + b, s + b, spread + b);
#endif
    for (; b < bytes; ++b)
      p[b] = MixCover(p[b], s[b], spread[b]);
    p += bytes;
    s += bytes;
    covers += part;
    count -= part;
  }
}

// The first place from begin on (len at most) whose coverage is not value,
// sixteen looked at a time: spans are mostly long runs of none or full
// coverage (a shading over the page clipped to a shape, the inside of a
// picture). Out of line: the blend of a glyph's short rows stays small.
__attribute__((noinline)) uint32_t LongRunEnd(const uint8_t* covers, uint32_t begin, uint32_t len, uint8_t value) {
  uint32_t end = begin;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
  for (; end + 16 <= len; end += 16) {
    const __m128i same =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(covers + end)), wanted);
    const uint32_t mask = static_cast<uint32_t>(_mm_movemask_epi8(same));
    if (mask != 0xFFFFu)
      return end + static_cast<uint32_t>(__builtin_ctz(~mask));
  }
#endif
  while (end < len && covers[end] == value)
    ++end;
  return end;
}

// The same, short runs (a glyph's rows end within a few bytes) looked at
// one by one, as before.
inline uint32_t RunEnd(const uint8_t* covers, uint32_t begin, uint32_t len, uint8_t value) {
  uint32_t end = begin;
  const uint32_t quick = len - begin > 8 ? begin + 8 : len;
  while (end < quick && covers[end] == value)
    ++end;
  return end < quick || end == len ? end : LongRunEnd(covers, end, len, value);
}

// The normal blend of a span for a fixed number of colours: the loops of
// the general one with the count known, the same sums in the same order.
template <int N, bool Alpha>
void BlendNormalSpan(uint8_t* p, uint32_t len, const uint8_t* color, int step, const uint8_t* covers) {
  constexpr int pb = N + (Alpha ? 1 : 0);
  for (uint32_t i = 0; i < len; ++i, p += pb, color += step) {
    const uint32_t c = covers[i];
    if (c == 0) {
      // Nothing changes under a run of no coverage: passed over at once
      // (a lone pixel, a glyph's gap, by the loop itself). Targets with
      // alpha (a pattern's cell, a group) take their short gaps pixel by
      // pixel: there the run's look cost more than it saved.
      if (Alpha || i + 1 >= len || covers[i + 1] != 0)
        continue;
      const uint32_t end = RunEnd(covers, i + 2, len, 0);
      p += static_cast<ptrdiff_t>(end - 1 - i) * pb;
      color += static_cast<ptrdiff_t>(end - 1 - i) * step;
      i = end - 1;
      continue;
    }
    const uint8_t* s = color;
    if (!Alpha) {
      if (c == 255) {
        // A run of full coverage takes the colours as they are: a row of
        // colours (images, shadings) copied at once, one colour repeated.
        const uint32_t end = RunEnd(covers, i + 1, len, 255);
        const uint32_t run = end - i;
        if (step == N) {
          std::memcpy(p, s, static_cast<size_t>(run) * N);
        } else if (run >= 16) {
          // One colour over a long run: the first pixel, then the filled
          // part copied onto the rest, doubling.
          for (int k = 0; k < N; ++k)
            p[k] = s[k];
          const size_t total = static_cast<size_t>(run) * N;
          for (size_t filled = N; filled < total;) {
            const size_t part = std::min(filled, total - filled);
            std::memcpy(p + filled, p, part);
            filled += part;
          }
        } else {
          uint8_t* q = p;
          for (uint32_t j = 0; j < run; ++j, q += pb, s += step)
            for (int k = 0; k < N; ++k)
              q[k] = s[k];
        }
        p += static_cast<size_t>(run - 1) * pb;
        color += static_cast<size_t>(run - 1) * step;
        i = end - 1;
      } else if (step == N) {
        // A run of partial coverage over a row of colours (an image under
        // a soft mask, a shading's edge): mixed many bytes at once.
        uint32_t end = i + 1;
        while (end < len && covers[end] != 0 && covers[end] != 255)
          ++end;
        const uint32_t run = end - i;
        MixCoverRun<N>(p, s, covers + i, run);
        p += static_cast<size_t>(run - 1) * pb;
        color += static_cast<size_t>(run - 1) * step;
        i = end - 1;
      } else {
        for (int k = 0; k < N; ++k)
          p[k] = MixCover(p[k], s[k], c);
      }
      continue;
    }
    const uint32_t ab = p[N];
    if (c == 255 || ab == 0) {
      // Full coverage, or nothing under it (a picture's clear start): the
      // rounded quotient below is the source byte exactly, and the alpha is
      // the coverage; the division is spared.
      for (int k = 0; k < N; ++k)
        p[k] = s[k];
      p[N] = static_cast<uint8_t>(c);
      continue;
    }
    const uint32_t ar = c + ab - MulDiv255(c, ab);
    if (ar == 0)
      continue;
    for (int k = 0; k < N; ++k) {
      const int d = p[k];
      p[k] = static_cast<uint8_t>(d + ((static_cast<int>(s[k]) - d) * static_cast<int>(c) +
                                       (s[k] >= d ? static_cast<int>(ar / 2) : -static_cast<int>(ar / 2))) /
                                          static_cast<int>(ar));
    }
    p[N] = static_cast<uint8_t>(ar);
  }
}

template <int N>
bool BlendNormalSpanOf(bool alpha, uint8_t* p, uint32_t len, const uint8_t* color, int step, const uint8_t* covers) {
  if (alpha)
    BlendNormalSpan<N, true>(p, len, color, step, covers);
  else
    BlendNormalSpan<N, false>(p, len, color, step, covers);
  return true;
}

} // namespace PixelFormatDetail

void MultiplyCovers(uint8_t* covers, const uint8_t* by, uint32_t len) {
  uint32_t i = 0;
#if defined(__SSE2__)
  // In sixteen-bit lanes: a * b + 128 and its sum with its high byte stay
  // below 65,536.
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  for (; i + 16 <= len; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(covers + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(by + i));
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)), half);
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)), half);
    low = _mm_srli_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), 8);
    high = _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(covers + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < len; ++i)
    covers[i] = static_cast<uint8_t>(MulDiv255(covers[i], by[i]));
}

bool BlendModeNamed(const std::string& name, BlendMode& mode) {
  for (int i = 0; i < 16; ++i) {
    if (name == PixelFormatDetail::kBlendNames[i]) {
      mode = i == 0 ? BlendNormal : static_cast<BlendMode>(BlendMultiply + i - 1);
      return true;
    }
  }
  if (name == "Compatible") {
    mode = BlendNormal;
    return true;
  }
  return false;
}

uint8_t BlendSeparable(BlendMode mode, uint8_t backdrop, uint8_t source) {
  const int b = backdrop, s = source;
  switch (mode) {
  case BlendMultiply: return static_cast<uint8_t>(MulDiv255(b, s));
  case BlendScreen: return static_cast<uint8_t>(b + s - MulDiv255(b, s));
  case BlendOverlay: return BlendSeparable(BlendHardLight, source, backdrop);
  case BlendDarken: return static_cast<uint8_t>(std::min(b, s));
  case BlendLighten: return static_cast<uint8_t>(std::max(b, s));
  case BlendColorDodge:
    if (b == 0)
      return 0;
    return s >= 255 ? 255 : static_cast<uint8_t>(std::min(255, b * 255 / (255 - s)));
  case BlendColorBurn:
    if (b == 255)
      return 255;
    return s <= 0 ? 0 : static_cast<uint8_t>(255 - std::min(255, (255 - b) * 255 / s));
  case BlendHardLight:
    if (s <= 127)
      return static_cast<uint8_t>(MulDiv255(b, 2 * s));
    return static_cast<uint8_t>(b + (2 * s - 255) - MulDiv255(b, 2 * s - 255));
  case BlendSoftLight: {
    const double cb = b / 255.0, cs = s / 255.0;
    double r;
    if (cs <= 0.5) {
      r = cb - (1 - 2 * cs) * cb * (1 - cb);
    } else {
      const double dd = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
      r = cb + (2 * cs - 1) * (dd - cb);
    }
    return ToByte(r);
  }
  case BlendDifference: return static_cast<uint8_t>(std::abs(b - s));
  case BlendExclusion: return static_cast<uint8_t>(b + s - 2 * MulDiv255(b, s));
  default: return source;
  }
}

void BlendNonSeparable(BlendMode mode, const uint8_t* b, const uint8_t* s, uint8_t* out) {
  using namespace PixelFormatDetail;
  int t[3];
  switch (mode) {
  case BlendHue:
    SetSat(s, Sat(b), t);
    SetLum(t[0], t[1], t[2], Lum(b[0], b[1], b[2]), out);
    break;
  case BlendSaturation:
    SetSat(b, Sat(s), t);
    SetLum(t[0], t[1], t[2], Lum(b[0], b[1], b[2]), out);
    break;
  case BlendColor: SetLum(s[0], s[1], s[2], Lum(b[0], b[1], b[2]), out); break;
  case BlendLuminosity: SetLum(b[0], b[1], b[2], Lum(s[0], s[1], s[2]), out); break;
  default:
    out[0] = s[0];
    out[1] = s[1];
    out[2] = s[2];
  }
}

void PixelFormat::BlendSpan(int32_t x, int32_t y, uint32_t len, const uint8_t* color, int step, const uint8_t* covers,
                            BlendMode mode) const {
  uint8_t* p = At(x, y);
  const int n = m_colors;
#if defined(__SSE2__)
  // Spans are swept down a picture: the same pixels of the next row come
  // next. Rows of a page lie far apart, and a narrow span's pixels (an
  // image on a page) would come from memory, waited for, when it gets
  // there; asked for now, they arrive meanwhile. Wide spans the processor
  // streams by itself.
  const size_t spanBytes = static_cast<size_t>(len) * PixelBytes();
  if (spanBytes > 0 && spanBytes <= 1024 && y + 1 < m_originY + static_cast<int64_t>(m_height)) {
    const uint8_t* next = p + m_stride;
    for (size_t k = 0; k < spanBytes; k += 64)
      _mm_prefetch(reinterpret_cast<const char*>(next + k), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(next + spanBytes - 1), _MM_HINT_T0);
  }
#endif
  if (mode == BlendNormal) {
    // Nearly every span of a page: text, paths and images in normal blending.
    using PixelFormatDetail::BlendNormalSpanOf;
    if ((n == 3 && BlendNormalSpanOf<3>(m_alpha, p, len, color, step, covers)) ||
        (n == 1 && BlendNormalSpanOf<1>(m_alpha, p, len, color, step, covers)) ||
        (n == 4 && BlendNormalSpanOf<4>(m_alpha, p, len, color, step, covers)))
      return;
  }
  const int pb = PixelBytes();
  uint8_t mixed[5];
  for (uint32_t i = 0; i < len; ++i, p += pb, color += step) {
    const uint32_t c = covers[i];
    if (c == 0)
      continue;
    const uint8_t* s = color;
    if (mode != BlendNormal) {
      if (m_alpha) {
        const uint32_t ab = p[n];
        uint8_t blended[5];
        PixelFormatDetail::BlendPixel(mode, n, p, color, blended);
        // Where the backdrop is transparent the source shows as it is.
        for (int k = 0; k < n; ++k)
          mixed[k] = static_cast<uint8_t>(MulDiv255(255 - ab, color[k]) + MulDiv255(ab, blended[k]));
      } else if (m_background && std::memcmp(p, m_background, static_cast<size_t>(n)) == 0) {
        std::memcpy(mixed, color, static_cast<size_t>(n));
      } else {
        PixelFormatDetail::BlendPixel(mode, n, p, color, mixed);
      }
      s = mixed;
    }
    if (!m_alpha) {
      if (c == 255) {
        for (int k = 0; k < n; ++k)
          p[k] = s[k];
      } else {
        for (int k = 0; k < n; ++k)
          p[k] = static_cast<uint8_t>(
              p[k] + ((static_cast<int>(s[k]) - p[k]) * static_cast<int>(c) + (s[k] >= p[k] ? 127 : -127)) / 255);
      }
      continue;
    }
    const uint32_t ab = p[n];
    const uint32_t ar = c + ab - MulDiv255(c, ab);
    if (ar == 0)
      continue;
    for (int k = 0; k < n; ++k) {
      const int d = p[k];
      p[k] = static_cast<uint8_t>(d + ((static_cast<int>(s[k]) - d) * static_cast<int>(c) +
                                       (s[k] >= d ? static_cast<int>(ar / 2) : -static_cast<int>(ar / 2))) /
                                          static_cast<int>(ar));
    }
    p[n] = static_cast<uint8_t>(ar);
  }
}

void PixelFormat::KnockoutSpan(int32_t x, int32_t y, uint32_t len, const uint8_t* color, int step,
                               const uint8_t* shape, const uint8_t* opacity) const {
  const int n = m_colors;
  if (!m_alpha) {
    uint8_t covers[256];
    for (uint32_t done = 0; done < len;) {
      const uint32_t part = std::min<uint32_t>(256, len - done);
      for (uint32_t i = 0; i < part; ++i)
        covers[i] = static_cast<uint8_t>(MulDiv255(shape[done + i], opacity[done + i]));
      BlendSpan(x + static_cast<int32_t>(done), y, part, color + static_cast<size_t>(done) * step, step, covers,
                BlendNormal);
      done += part;
    }
    return;
  }
  uint8_t* p = At(x, y);
  const int pb = PixelBytes();
  for (uint32_t i = 0; i < len; ++i, p += pb, color += step) {
    const uint32_t f = shape[i];
    if (f == 0)
      continue;
    // Premultiplied: what was there keeps 1 - f of itself, the paint adds
    // f of itself at its opacity.
    const uint32_t keep = MulDiv255(255 - f, p[n]);
    const uint32_t add = MulDiv255(f, opacity[i]);
    const uint32_t ar = keep + add;
    if (ar == 0) {
      p[n] = 0;
      continue;
    }
    for (int k = 0; k < n; ++k)
      p[k] = static_cast<uint8_t>((p[k] * keep + color[k] * add + ar / 2) / ar);
    p[n] = static_cast<uint8_t>(std::min<uint32_t>(255, ar));
  }
}

void PixelFormat::BlendedWithBackdrop(int32_t x, int32_t y, uint32_t len, const uint8_t* color, int step,
                                      BlendMode mode, uint8_t* out) const {
  const int n = m_colors;
  const int pb = PixelBytes();
  const uint8_t* p = At(x, y);
  uint8_t blended[4];
  for (uint32_t i = 0; i < len; ++i, p += pb, color += step, out += n) {
    const uint32_t backdrop = m_alpha ? p[n] : 255;
    PixelFormatDetail::BlendPixel(mode, n, p, color, blended);
    for (int k = 0; k < n; ++k)
      out[k] = static_cast<uint8_t>(((255 - backdrop) * color[k] + backdrop * blended[k] + 127) / 255);
  }
}

void PixelFormat::Fill(const uint8_t* color, uint8_t alpha) const {
  if (m_height == 0 || m_width == 0)
    return;
  const int pb = PixelBytes();
  uint8_t pixel[5];
  std::memcpy(pixel, color, static_cast<size_t>(m_colors));
  if (m_alpha)
    pixel[m_colors] = alpha;
  // One row by bytes, the others copied from it.
  uint8_t* first = m_row0;
  for (uint32_t i = 0; i < m_width; ++i)
    for (int k = 0; k < pb; ++k)
      first[i * pb + k] = pixel[k];
  const size_t rowBytes = static_cast<size_t>(m_width) * pb;
  for (uint32_t r = 1; r < m_height; ++r)
    std::memcpy(m_row0 + static_cast<int64_t>(r) * m_stride, first, rowBytes);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
