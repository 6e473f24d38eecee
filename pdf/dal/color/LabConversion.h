#pragma once
// Lab colours into an RGB matrix-shaper output profile by formula: the
// inverse of the cube-root curve into XYZ (D50, as Little CMS reads Lab
// under the relative colorimetric intent), the output's inverse colorant
// matrix, linear light limited to 0..1, and the output's tone curves
// through small tables. Little CMS evaluates every stage in doubles at every
// pixel, powers included, which made Lab images and shadings the slowest
// colours of a page; this gives the same colours within a rounding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace LabConversionDetail {
struct Formula;
}

class LabConversion {
public:
  // The conversion into profile, made once and kept; null when profile is
  // not an RGB matrix-shaper one or the thread's intent reads Lab otherwise
  // than as relative colorimetric.
  static std::shared_ptr<const LabConversion> Into(void* profile);
  // Drops the conversion kept for profile (before the profile is closed).
  static void Forget(void* profile);

  // count colours of L*, a*, b* into R, G, B in 0..1; values the formula
  // cannot place (NaN) become 0.
  void ToRGB(const double* lab, size_t count, double* rgb) const;
  // count colours of L*, a*, b* into bytes of R, G, B.
  void ToBytes(const float* lab, size_t count, uint8_t* rgb) const;

  // What the formula takes of each 8-bit code's L*, a* and b*, worked out
  // once for an image from the decoded values (L* of code v at decoded[v],
  // a* at decoded[256 + v], b* at decoded[512 + v]).
  struct CodeTerms {
    float lightness[256]; // (L* + 16) / 116
    float y[256];         // Y of that lightness
    float a[256];         // a* / 500
    float b[256];         // b* / 200
  };
  static void TermsOf(const float* decoded, CodeTerms& terms);
  // count colours of three 8-bit codes into bytes of R, G, B: the bytes
  // ToBytes gives for the decoded values.
  void CodesToBytes(const uint8_t* codes, size_t count, const CodeTerms& terms, uint8_t* rgb) const;

  // Entries of each tone table over 0..1 of the square root of linear light.
  static constexpr int kTableSize = 4096;

private:
  LabConversion() = default;
  LabConversionDetail::Formula Snapshot() const;

  float m_matrix[9] = {};
  std::vector<float> m_curves[3];
  // Which of m_curves holds each channel's table: channels of one curve
  // share one, which stays in the cache.
  int m_curveOf[3] = {0, 1, 2};
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
