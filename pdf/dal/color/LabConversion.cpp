#include "pdf/dal/color/LabConversion.h"

#include "pdf/dal/color/ColorProfiles.h"

#include <lcms2.h>
#include <emmintrin.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace LabConversionDetail {

struct Kept {
  std::mutex lock;
  // By the profile and the intent it was asked under (null: none possible).
  std::map<void*, std::shared_ptr<const LabConversion>> entries;
};

// Never destroyed: profiles closed at exit still tell it.
Kept& KeptConversions() {
  static Kept* kept = new Kept;
  return *kept;
}

// The inverse of Lab's cube-root curve: its cube above the break, its
// straight line below.
inline float InverseCurve(float t) {
  constexpr float kBreak = 6.0f / 29.0f;
  return t > kBreak ? t * t * t : 3.0f * kBreak * kBreak * (t - 4.0f / 29.0f);
}

struct ToneCurveGuard {
  cmsToneCurve* curve = nullptr;
  ~ToneCurveGuard() {
    if (curve)
      cmsFreeToneCurve(curve);
  }
};

bool Invert(const double m[9], double out[9]) {
  const double det =
      m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  if (!(std::fabs(det) > 1e-12))
    return false;
  out[0] = (m[4] * m[8] - m[5] * m[7]) / det;
  out[1] = -(m[1] * m[8] - m[2] * m[7]) / det;
  out[2] = (m[1] * m[5] - m[2] * m[4]) / det;
  out[3] = -(m[3] * m[8] - m[5] * m[6]) / det;
  out[4] = (m[0] * m[8] - m[2] * m[6]) / det;
  out[5] = -(m[0] * m[5] - m[2] * m[3]) / det;
  out[6] = (m[3] * m[7] - m[4] * m[6]) / det;
  out[7] = -(m[0] * m[7] - m[1] * m[6]) / det;
  out[8] = (m[0] * m[4] - m[1] * m[3]) / det;
  return true;
}

} // namespace LabConversionDetail

using namespace LabConversionDetail;

std::shared_ptr<const LabConversion> LabConversion::Into(void* profile) {
  // Other intents adapt the Lab space's white (absolute) or may map the
  // gamut: those stay with Little CMS.
  if (!profile || CurrentLCMSIntent() != INTENT_RELATIVE_COLORIMETRIC)
    return nullptr;
  Kept& kept = KeptConversions();
  {
    std::lock_guard<std::mutex> guard(kept.lock);
    const auto found = kept.entries.find(profile);
    if (found != kept.entries.end())
      return found->second;
  }
  std::shared_ptr<LabConversion> made;
  if (cmsGetColorSpace(profile) == cmsSigRgbData && cmsGetPCS(profile) == cmsSigXYZData && cmsIsMatrixShaper(profile)) {
    const cmsCIEXYZ* columns[3] = {static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigRedColorantTag)),
                                   static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigGreenColorantTag)),
                                   static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigBlueColorantTag))};
    const cmsToneCurve* curves[3] = {static_cast<const cmsToneCurve*>(cmsReadTag(profile, cmsSigRedTRCTag)),
                                     static_cast<const cmsToneCurve*>(cmsReadTag(profile, cmsSigGreenTRCTag)),
                                     static_cast<const cmsToneCurve*>(cmsReadTag(profile, cmsSigBlueTRCTag))};
    double toXYZ[9], toRGB[9];
    bool usable = columns[0] && columns[1] && columns[2] && curves[0] && curves[1] && curves[2];
    if (usable) {
      for (int c = 0; c < 3; ++c) {
        toXYZ[c] = columns[c]->X;
        toXYZ[3 + c] = columns[c]->Y;
        toXYZ[6 + c] = columns[c]->Z;
      }
      usable = Invert(toXYZ, toRGB);
    }
    if (usable) {
      made.reset(new LabConversion);
      // The white's X and Z are folded into the matrix's first and last columns.
      const double white[3] = {cmsD50_XYZ()->X, 1.0, cmsD50_XYZ()->Z};
      for (int i = 0; i < 9; ++i)
        made->m_matrix[i] = static_cast<float>(toRGB[i] * white[i % 3]);
      for (int c = 0; c < 3 && made; ++c) {
        // Profiles of one tone curve for the three channels (sRGB among
        // them) link the tags to one curve: its table is made once.
        if (c > 0 && curves[c] == curves[c - 1]) {
          made->m_curveOf[c] = made->m_curveOf[c - 1];
          continue;
        }
        ToneCurveGuard reverse;
        reverse.curve = static_cast<cmsToneCurve*>(ReverseToneCurve(curves[c]));
        if (!reverse.curve) {
          made.reset();
          break;
        }
        std::vector<float>& table = made->m_curves[c];
        table.resize(kTableSize + 1);
        // Indexed by the square root of linear light: a gamma curve rises
        // steeply from black, and there the entries lie closest.
        for (int i = 0; i <= kTableSize; ++i) {
          const double root = static_cast<double>(i) / kTableSize;
          table[i] = cmsEvalToneCurveFloat(reverse.curve, static_cast<float>(root * root));
        }
      }
    }
  }
  std::lock_guard<std::mutex> guard(kept.lock);
  return kept.entries.emplace(profile, std::move(made)).first->second;
}

void LabConversion::Forget(void* profile) {
  Kept& kept = KeptConversions();
  std::lock_guard<std::mutex> guard(kept.lock);
  kept.entries.erase(profile);
}

namespace LabConversionDetail {

// What the per-colour formula reads, copied out of the conversion: every
// byte written could otherwise be one of its members, read again for the
// next colour.
struct Formula {
  float matrix[9];
  const float* curves[3];
};

inline void Linear(const Formula& f, const float* lab, float* rgb) {
  const float fy = (lab[0] + 16.0f) / 116.0f;
  const float x = InverseCurve(fy + lab[1] / 500.0f);
  const float y = InverseCurve(fy);
  const float z = InverseCurve(fy - lab[2] / 200.0f);
  for (int c = 0; c < 3; ++c)
    rgb[c] = f.matrix[3 * c] * x + f.matrix[3 * c + 1] * y + f.matrix[3 * c + 2] * z;
}

inline float Encoded(const float* table, float linear) {
  // Past the output's gamut each channel is limited, as the transform's
  // limited results were; NaN falls to 0 with the negatives.
  constexpr int kTableSize = LabConversion::kTableSize;
  if (!(linear > 0.0f))
    return table[0];
  if (linear >= 1.0f)
    return table[kTableSize];
  const float at = std::sqrt(linear) * kTableSize;
  // The root of a value just below 1 may round up to 1 itself.
  const int i = std::min(static_cast<int>(at), kTableSize - 1);
  return table[i] + (table[i + 1] - table[i]) * (at - static_cast<float>(i));
}

// The same steps four colours at a time, lane by lane the same
// single-precision operations in the same order (the vector unit rounds
// each as the scalar one does), so that a run gives the bytes and values its
// colours give one by one; only the table reads go lane by lane.
typedef float Floats __attribute__((vector_size(16)));
typedef int32_t Ints __attribute__((vector_size(16)));

inline Floats Splat(float value) { return Floats{value, value, value, value}; }

inline Floats InverseCurves(Floats t) {
  constexpr float kBreak = 6.0f / 29.0f;
  return t > kBreak ? t * t * t : 3.0f * kBreak * kBreak * (t - 4.0f / 29.0f);
}

inline Floats Encoded4(const float* table, Floats linear) {
  constexpr int kTableSize = LabConversion::kTableSize;
  const Ints above = linear > 0.0f, within = above & (linear < 1.0f);
  // Lanes off the table's span take a root of 0 and are replaced below.
  const Floats inside = within ? linear : Splat(0.0f);
  const Floats at = static_cast<Floats>(_mm_sqrt_ps(static_cast<__m128>(inside))) * static_cast<float>(kTableSize);
  Ints i = __builtin_convertvector(at, Ints);
  i = i < kTableSize - 1 ? i : Ints{kTableSize - 1, kTableSize - 1, kTableSize - 1, kTableSize - 1};
  // Each lane's two neighbouring entries in one read, then sorted into the
  // lower and the upper entries.
  const auto pair = [table](int32_t at) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + at)));
  };
  const __m128 first = _mm_unpacklo_ps(pair(i[0]), pair(i[1])), second = _mm_unpacklo_ps(pair(i[2]), pair(i[3]));
  const Floats low = static_cast<Floats>(_mm_movelh_ps(first, second));
  const Floats high = static_cast<Floats>(_mm_movehl_ps(second, first));
  const Floats blended = low + (high - low) * (at - __builtin_convertvector(i, Floats));
  return within ? blended : above ? Splat(table[kTableSize]) : Splat(table[0]);
}

// One component of four colours three doubles apart, each narrowed to
// single precision as the scalar steps narrow it.
inline Floats Narrowed(const double* first) {
  const __m128d low = _mm_loadh_pd(_mm_load_sd(first), first + 3), high = _mm_loadh_pd(_mm_load_sd(first + 6), first + 9);
  return static_cast<Floats>(_mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high)));
}

// Four colours' linear light of channel c from their x, y and z.
inline Floats Channel(const Formula& f, int c, Floats x, Floats y, Floats z) {
  return f.matrix[3 * c] * x + f.matrix[3 * c + 1] * y + f.matrix[3 * c + 2] * z;
}

// The bytes of four encoded values, as ToBytes rounds each.
inline Ints Bytes4(Floats v) {
  const Ints rounded = __builtin_convertvector(v * 255.0f + 0.5f, Ints);
  const Ints zero = {0, 0, 0, 0}, full = {255, 255, 255, 255};
  return v <= 0.0f ? zero : v >= 1.0f ? full : rounded;
}

} // namespace LabConversionDetail

LabConversionDetail::Formula LabConversion::Snapshot() const {
  Formula f;
  std::copy(m_matrix, m_matrix + 9, f.matrix);
  for (int c = 0; c < 3; ++c)
    f.curves[c] = m_curves[m_curveOf[c]].data();
  return f;
}

void LabConversion::ToRGB(const double* lab, size_t count, double* rgb) const {
  const Formula f = Snapshot();
  size_t p = 0;
  for (; p + 4 <= count; p += 4) {
    const double* in = lab + 3 * p;
    const Floats l = Narrowed(in), a = Narrowed(in + 1), b = Narrowed(in + 2);
    const Floats fy = (l + 16.0f) / 116.0f;
    const Floats x = InverseCurves(fy + a / 500.0f), y = InverseCurves(fy), z = InverseCurves(fy - b / 200.0f);
    double* out = rgb + 3 * p;
    for (int c = 0; c < 3; ++c) {
      Floats v = Encoded4(f.curves[c], Channel(f, c, x, y, z));
      // Limited as the scalar steps limit it (NaN stays).
      v = v < 0.0f ? Splat(0.0f) : v > 1.0f ? Splat(1.0f) : v;
      const __m128d low = _mm_cvtps_pd(static_cast<__m128>(v)),
                    high = _mm_cvtps_pd(_mm_movehl_ps(static_cast<__m128>(v), static_cast<__m128>(v)));
      _mm_store_sd(out + c, low);
      _mm_storeh_pd(out + 3 + c, low);
      _mm_store_sd(out + 6 + c, high);
      _mm_storeh_pd(out + 9 + c, high);
    }
  }
  for (; p < count; ++p) {
    const float in[3] = {static_cast<float>(lab[3 * p]), static_cast<float>(lab[3 * p + 1]),
                         static_cast<float>(lab[3 * p + 2])};
    float linear[3];
    Linear(f, in, linear);
    for (int c = 0; c < 3; ++c) {
      const float v = Encoded(f.curves[c], linear[c]);
      rgb[3 * p + c] = v < 0.0f ? 0.0 : v > 1.0f ? 1.0 : static_cast<double>(v);
    }
  }
}

void LabConversion::ToBytes(const float* lab, size_t count, uint8_t* rgb) const {
  const Formula f = Snapshot();
  for (size_t p = 0; p < count; ++p) {
    float linear[3];
    Linear(f, lab + 3 * p, linear);
    for (int c = 0; c < 3; ++c) {
      const float v = Encoded(f.curves[c], linear[c]);
      rgb[3 * p + c] = v <= 0.0f ? 0 : v >= 1.0f ? 255 : static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
  }
}

void LabConversion::TermsOf(const float* decoded, CodeTerms& terms) {
  for (int v = 0; v < 256; ++v) {
    // The same sums as Linear's, each once a code.
    terms.lightness[v] = (decoded[v] + 16.0f) / 116.0f;
    terms.y[v] = InverseCurve(terms.lightness[v]);
    terms.a[v] = decoded[256 + v] / 500.0f;
    terms.b[v] = decoded[512 + v] / 200.0f;
  }
}

void LabConversion::CodesToBytes(const uint8_t* codes, size_t count, const CodeTerms& terms, uint8_t* rgb) const {
  const Formula f = Snapshot();
  size_t p = 0;
  for (; p + 4 <= count; p += 4) {
    const uint8_t* code = codes + 3 * p;
    const Floats fy = {terms.lightness[code[0]], terms.lightness[code[3]], terms.lightness[code[6]],
                       terms.lightness[code[9]]};
    const Floats a = {terms.a[code[1]], terms.a[code[4]], terms.a[code[7]], terms.a[code[10]]};
    const Floats b = {terms.b[code[2]], terms.b[code[5]], terms.b[code[8]], terms.b[code[11]]};
    const Floats y = {terms.y[code[0]], terms.y[code[3]], terms.y[code[6]], terms.y[code[9]]};
    const Floats x = InverseCurves(fy + a), z = InverseCurves(fy - b);
    // The three bytes of each colour side by side in its lane, written a
    // lane at a time (the fourth byte of a lane is the next colour's first,
    // written over; the last colour's three written as they are).
    const Ints words = Bytes4(Encoded4(f.curves[0], Channel(f, 0, x, y, z))) |
                       Bytes4(Encoded4(f.curves[1], Channel(f, 1, x, y, z))) << 8 |
                       Bytes4(Encoded4(f.curves[2], Channel(f, 2, x, y, z))) << 16;
    const __m128i lanes = reinterpret_cast<const __m128i&>(words);
    uint8_t* out = rgb + 3 * p;
    const uint32_t w0 = static_cast<uint32_t>(_mm_cvtsi128_si32(lanes)),
                   w1 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(lanes, 4))),
                   w2 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(lanes, 8))),
                   w3 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(lanes, 12)));
    std::memcpy(out, &w0, 4);
    std::memcpy(out + 3, &w1, 4);
    std::memcpy(out + 6, &w2, 4);
    out[9] = static_cast<uint8_t>(w3);
    out[10] = static_cast<uint8_t>(w3 >> 8);
    out[11] = static_cast<uint8_t>(w3 >> 16);
  }
  for (; p < count; ++p) {
    const uint8_t* code = codes + 3 * p;
    const float fy = terms.lightness[code[0]];
    const float x = InverseCurve(fy + terms.a[code[1]]);
    const float y = terms.y[code[0]];
    const float z = InverseCurve(fy - terms.b[code[2]]);
    for (int c = 0; c < 3; ++c) {
      const float linear = f.matrix[3 * c] * x + f.matrix[3 * c + 1] * y + f.matrix[3 * c + 2] * z;
      const float v = Encoded(f.curves[c], linear);
      rgb[3 * p + c] = v <= 0.0f ? 0 : v >= 1.0f ? 255 : static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
