#pragma once
// The option record of the 9.0 settings: the current main keys (the OCR
// and raster-to-vector records aside) with enumerations counted from 1, the
// page-range records of 9.0, and the OCR settings as keys of their own. A
// default record holds the current defaults in that numbering.
#include "engine/options/Options.h"
#include "engine/templates/G9Records.h"

#include <cstdint>
#include <type_traits>

namespace Brevanteclor {
namespace WRT {
namespace G9 {

namespace G9OptionsDetail {

// Enumerations are 32-bit numbers from 1 in the 9.0 record.
template <class T, bool = std::is_enum<T>::value> struct Field {
  typedef T type;
  static T From(T value) { return value; }
};
template <class T> struct Field<T, true> {
  typedef int32_t type;
  static int32_t From(T value) { return static_cast<int32_t>(value) + 1; }
};

} // namespace G9OptionsDetail

#define WRT_G9_FIELD(K)                                                                                                \
  typename G9OptionsDetail::Field<decltype(WRT::Options::K##Default())>::type K =                                      \
      G9OptionsDetail::Field<decltype(WRT::Options::K##Default())>::From(WRT::Options::K##Default());
#define WRT_G9_FIELD_B(K, ...) WRT_G9_FIELD(K)
#define WRT_G9_FIELD_S(K, ...) std::wstring K = WRT::Options::K##Default();
#define WRT_G9_FIELD_P(K) PageRangePropsBase K;
#define WRT_G9_FIELD_R(K, T)

struct Options {
  WRT_OPTIONS_KEYS(WRT_G9_FIELD_B, WRT_G9_FIELD_B, WRT_G9_FIELD_B, WRT_G9_FIELD_S, WRT_G9_FIELD_P, WRT_G9_FIELD_R)

  bool ForceSpacesForOCR = WRT::Options::_OCR::ForceSpacesDefault();
  bool InvalidUnicodeCharsFromOCR = WRT::Options::_OCR::ExtractInvalidCharsDefault();
  bool SortGlyphsInRowsAfterOCR = WRT::Options::_OCR::SortGlyphsInRowsDefault();
  // 1 auto, 2 enabled, 3 disabled; for both the OCR and the raster-to-vector record.
  int32_t OCRMode = 1;
  uint32_t OCRInputSPI = WRT::Options::_OCR::InputSPIDefault();
  uint32_t OCRSourceBitmapMaxSize = WRT::Options::_OCR::SourceBitmapMaxSizeDefault();
  bool OCRAllowReducingInputSPI = WRT::Options::_OCR::AllowReducingInputSPIDefault();
  uint8_t OCRBrighteningFactor = WRT::Options::_OCR::BrighteningFactorDefault();
  // 1 legacy, 2 std.
  int32_t OCRDecompositionMode = 2;
  // 1 legacy, 2 std, 3 accurate.
  int32_t OCRRecognitionMode = 3;
  bool OCRDeskewImage = WRT::Options::_OCR::DeskewImageDefault();
  double MinFontSizeForOCR = WRT::Options::_OCR::MinFontSizeDefault();
  bool OCRZoning = WRT::Options::_OCR::ExtractBitmapsDefault();
  bool CalcVertLinesForOCR = WRT::Options::_OCR::CalcVLsDefault();
};

#undef WRT_G9_FIELD
#undef WRT_G9_FIELD_B
#undef WRT_G9_FIELD_S
#undef WRT_G9_FIELD_P
#undef WRT_G9_FIELD_R

} // namespace G9
} // namespace WRT
} // namespace Brevanteclor
