#pragma once
// The separable blend functions B(b, s) of a group's compositing, by blend
// code, in single precision on channels 0..1 (b the backdrop, s the source).
// Code 3 (plain source-over) composites without B.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

enum BlendCode : int32_t {
  BlendCodeNormal = 1,
  BlendCodeSourceOver = 3,
  BlendCodeMultiply = 14,
  BlendCodeScreen = 15,
  BlendCodeOverlay = 16,
  BlendCodeDarken = 17,
  BlendCodeLighten = 18,
  BlendCodeColorDodge = 19,
  BlendCodeColorBurn = 20,
  BlendCodeHardLight = 21,
  BlendCodeSoftLight = 22,
  BlendCodeDifference = 23,
  BlendCodeExclusion = 24
};

inline float ClampUnit(float v) { return std::min(1.0f, std::max(0.0f, v)); }

inline float SeparableBlend(int32_t code, float b, float s) {
  switch (code) {
  case BlendCodeMultiply: return b * s;
  case BlendCodeScreen: return 1.0f - (1.0f - b) * (1.0f - s);
  case BlendCodeOverlay: return b <= 0.5f ? 2.0f * s * b : 1.0f - 2.0f * (1.0f - b) * (1.0f - s);
  case BlendCodeDarken: return std::min(b, s);
  case BlendCodeLighten: return std::max(b, s);
  case BlendCodeColorDodge: return s < 1.0f ? std::min(1.0f, b / (1.0f - s)) : 1.0f;
  case BlendCodeColorBurn: return s > 0.0f && (1.0f - b) / s <= 1.0f ? 1.0f - (1.0f - b) / s : 0.0f;
  case BlendCodeHardLight: return s <= 0.5f ? 2.0f * s * b : ClampUnit(1.0f - 2.0f * (1.0f - b) * (1.0f - s));
  case BlendCodeSoftLight: {
    if (s <= 0.5f)
      return b - (1.0f - 2.0f * s) * b * (1.0f - b);
    const float d = b <= 0.25f ? ((16.0f * b - 12.0f) * b + 4.0f) * b : std::sqrt(b);
    return ClampUnit(b + (2.0f * s - 1.0f) * (d - b));
  }
  case BlendCodeDifference: return std::fabs(b - s);
  case BlendCodeExclusion: return ClampUnit(b + s - 2.0f * b * s);
  default: return s;
  }
}

// A composited channel to its byte: 255 from 1 up, 0 below 0, else
// floor(255 r), truncated.
inline uint8_t CompositedByte(float r) {
  if (r >= 1.0f)
    return 255;
  if (r < 0.0f)
    return 0;
  return static_cast<uint8_t>(255.0f * r);
}

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
