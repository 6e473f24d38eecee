#pragma once
// The option set of one conversion: every setting the engine's passes,
// drawers and writers read, held as named keys. A plain value: each holder
// keeps its own copy and replaces it whole.
//
// Each key K (described once in OptionKeys.h) has KName(), KDefault(), for
// numbers and enumerations KMin() and KMax() (inclusive), GetK(), SetK() and
// IsKApplicable(). Setters of numbers, enumerations and texts check the value
// ("WRT::outOfRange", or "WRT::wrongParam" with the refused text) and leave
// the key unchanged on refusal; a NaN is refused by every double key.
#include "engine/Geometry.h"
#include "engine/options/OptionKeys.h"
#include "engine/templates/PageRangePropsBase.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

class ExProperty;
class Property;
namespace G8 {
class Options;
}
namespace G9 {
struct Options;
}

// Declarations generated for one key of a record class.
#define WRT_OPT_WIDE2(s) L##s
#define WRT_OPT_WIDE(s) WRT_OPT_WIDE2(s)
#define WRT_OPT_DECL_B(K, def)                                                                                         \
  static const wchar_t* K##Name() { return WRT_OPT_WIDE(#K); }                                                         \
  static bool K##Default() { return def; }                                                                             \
  bool Get##K() const { return m_##K; }                                                                                \
  void Set##K(bool value) { m_##K = value; }                                                                           \
  bool Is##K##Applicable() const { return IsApplicable(KeyId::K); }
#define WRT_OPT_DECL_LIMITED(K, T, lo, hi, def)                                                                        \
  static const wchar_t* K##Name() { return WRT_OPT_WIDE(#K); }                                                         \
  static T K##Min() { return lo; }                                                                                     \
  static T K##Max() { return hi; }                                                                                     \
  static T K##Default() { return def; }                                                                                \
  T Get##K() const { return m_##K; }                                                                                   \
  void Set##K(T value);                                                                                                \
  bool Is##K##Applicable() const { return IsApplicable(KeyId::K); }
#define WRT_OPT_DECL_N(K, T, lo, hi, def)                                                                              \
  typedef T K;                                                                                                         \
  WRT_OPT_DECL_LIMITED(K, K, lo, hi, def)
#define WRT_OPT_DECL_E(K, T, lo, hi, def) WRT_OPT_DECL_LIMITED(K, T, lo, hi, def)
#define WRT_OPT_DECL_S(K, def)                                                                                         \
  static const wchar_t* K##Name() { return WRT_OPT_WIDE(#K); }                                                         \
  static std::wstring K##Default() { return def; }                                                                     \
  const std::wstring& Get##K() const { return m_##K; }                                                                 \
  void Set##K(const std::wstring& value);                                                                              \
  bool Is##K##Applicable() const { return IsApplicable(KeyId::K); }
#define WRT_OPT_DECL_R(K, T)                                                                                           \
  static const wchar_t* K##Name() { return WRT_OPT_WIDE(#K); }                                                         \
  static T K##Default() { return T(); }                                                                                \
  const T& Get##K() const { return m_##K; }                                                                            \
  T& Get##K() { return m_##K; }                                                                                        \
  void Set##K(const T& value) { m_##K = value; }                                                                       \
  bool Is##K##Applicable() const { return IsApplicable(KeyId::K); }
#define WRT_OPT_DECL_P(K) WRT_OPT_DECL_R(K, PageRangePropsBase)

#define WRT_OPT_ID_B(K, ...) K,
#define WRT_OPT_ID_N(K, ...) K,
#define WRT_OPT_ID_P(K) K,

#define WRT_OPT_MEMBER_B(K, def) bool m_##K;
#define WRT_OPT_MEMBER_N(K, T, lo, hi, def) K m_##K;
#define WRT_OPT_MEMBER_E(K, T, lo, hi, def) T m_##K;
#define WRT_OPT_MEMBER_S(K, def) std::wstring m_##K;
#define WRT_OPT_MEMBER_R(K, T) T m_##K;
#define WRT_OPT_MEMBER_P(K) PageRangePropsBase m_##K;

// The members common to the three record classes: reset, comparison,
// saving (all: the keys at their defaults too) and loading.
#define WRT_OPT_RECORD_COMMON(Class)                                                                                   \
  void SetDefaults();                                                                                                  \
  bool operator==(const Class& other) const;                                                                           \
  bool operator!=(const Class& other) const { return !(*this == other); }                                              \
  void Save(ExProperty& node, bool all) const;                                                                         \
  void Load(const Property& prop);

class Options {
public:
  enum FormConversionMethod : int32_t { ignore = 0, asControl = 1, asBitmap = 2 };
  enum PageMargins : int32_t { calculate = 0, useDefault = 1, useCustom = 2 };
  enum ImageSizeMainParam : int32_t { spi = 0, width = 1, height = 2 };
  enum LineFeeds : int32_t { lineFeedsDefault = 0, lineFeedsWeak = 1, lineFeedsMin = 2 };
  enum Conv2TextFileEncoding : int32_t { ascii = 0, asciiExtended = 1, utf8 = 2, utf16LE = 3, utf16BE = 4 };
  enum Conv2TextNewLineFormat : int32_t { platformDefault = 0, lf = 1, crLF = 2 };
  enum DateFormat : int32_t { american = 0, british = 1 };
  enum ResImageFormat : int32_t { jpeg = 0, gif = 1, png = 2 };
  enum GlyphMetricsSource4TokenInfo : int32_t { textMatrix = 0, fontAccurateOnly = 1, fontAny = 2 };

  // The optical character recognition settings.
  class _OCR {
  public:
    enum Mode : int32_t { automatic = 0, enabled = 1, disabled = 2 };
    enum DecompositionMode : int32_t { decompositionLegacy = 0, decompositionStd = 1 };
    enum RecognitionMode : int32_t { recognitionLegacy = 0, recognitionStd = 1, recognitionAccurate = 2 };
    enum class KeyId {
      WRT_OPTIONS_OCR_KEYS(WRT_OPT_ID_B, WRT_OPT_ID_N, WRT_OPT_ID_N, WRT_OPT_ID_B, WRT_OPT_ID_P, WRT_OPT_ID_B)
    };

    _OCR() { SetDefaults(); }
    WRT_OPT_RECORD_COMMON(_OCR)
    WRT_OPTIONS_OCR_KEYS(WRT_OPT_DECL_B, WRT_OPT_DECL_N, WRT_OPT_DECL_E, WRT_OPT_DECL_S, WRT_OPT_DECL_P, WRT_OPT_DECL_R)

  private:
    bool IsApplicable(KeyId) const { return true; }
    WRT_OPTIONS_OCR_KEYS(WRT_OPT_MEMBER_B, WRT_OPT_MEMBER_N, WRT_OPT_MEMBER_E, WRT_OPT_MEMBER_S, WRT_OPT_MEMBER_P,
                         WRT_OPT_MEMBER_R)
  };

  // The raster-to-vector settings.
  class _R2V {
  public:
    enum Mode : int32_t { automatic = 0, enabled = 1, disabled = 2 };
    enum class KeyId {
      WRT_OPTIONS_R2V_KEYS(WRT_OPT_ID_B, WRT_OPT_ID_N, WRT_OPT_ID_N, WRT_OPT_ID_B, WRT_OPT_ID_P, WRT_OPT_ID_B)
    };

    _R2V() { SetDefaults(); }
    WRT_OPT_RECORD_COMMON(_R2V)
    WRT_OPTIONS_R2V_KEYS(WRT_OPT_DECL_B, WRT_OPT_DECL_N, WRT_OPT_DECL_E, WRT_OPT_DECL_S, WRT_OPT_DECL_P, WRT_OPT_DECL_R)

  private:
    bool IsApplicable(KeyId) const { return true; }
    WRT_OPTIONS_R2V_KEYS(WRT_OPT_MEMBER_B, WRT_OPT_MEMBER_N, WRT_OPT_MEMBER_E, WRT_OPT_MEMBER_S, WRT_OPT_MEMBER_P,
                         WRT_OPT_MEMBER_R)
  };

  enum class KeyId {
    WRT_OPTIONS_KEYS(WRT_OPT_ID_B, WRT_OPT_ID_N, WRT_OPT_ID_N, WRT_OPT_ID_B, WRT_OPT_ID_P, WRT_OPT_ID_B)
  };

  Options() { SetDefaults(); }
  // From the option records of the 8.0 and 9.0 settings: the defaults, then
  // every key from its counterpart as it comes; an enumeration outside the
  // older numbering ("WRT::inconsistency") or a value a sub-record's setter
  // refuses fails, leaving the set partly converted.
  explicit Options(const G8::Options& other);
  explicit Options(const G9::Options& other);
  Options& operator=(const G8::Options& other);
  Options& operator=(const G9::Options& other);

  WRT_OPT_RECORD_COMMON(Options)
  // The 7.0 texts (client and server forms) over the 7.0 preset, in place;
  // the 8.0 settings tree through the 8.0 record (a tree the 8.0 record
  // cannot read leaves the set untouched).
  void Load_7_0_CL(const Property& node);
  void Load_7_0_Server(const Property& node);
  void Load_8_0(const Property& node);
  // The defaults with the page margins and the image resolution of 7.0.
  void SetDefaults_7_0();

  WRT_OPTIONS_KEYS(WRT_OPT_DECL_B, WRT_OPT_DECL_N, WRT_OPT_DECL_E, WRT_OPT_DECL_S, WRT_OPT_DECL_P, WRT_OPT_DECL_R)

private:
  // The walk of both 7.0 loaders; the loader's own signature and line go
  // into the entry a failure appends.
  void Load_7_0(const Property& node, bool client, const char* loader, int line);
  // Whether a key takes effect given the values of the others; only the
  // saver asks.
  bool IsApplicable(KeyId key) const;

  WRT_OPTIONS_KEYS(WRT_OPT_MEMBER_B, WRT_OPT_MEMBER_N, WRT_OPT_MEMBER_E, WRT_OPT_MEMBER_S, WRT_OPT_MEMBER_P,
                   WRT_OPT_MEMBER_R)
};

// The words of the enumerations in the settings trees. A text that is no
// word (exact, case-sensitive) is "WRT::inconsistency" with the text and
// leaves the value; a value without a word is "WRT::inconsistency" with the
// number.
#define WRT_OPT_WORDS_DECL(E)                                                                                          \
  void StrToProp(const std::wstring& text, E& value);                                                                  \
  std::wstring PropToStr(E value);
WRT_OPT_WORDS_DECL(Options::_OCR::Mode)
WRT_OPT_WORDS_DECL(Options::_OCR::DecompositionMode)
WRT_OPT_WORDS_DECL(Options::_OCR::RecognitionMode)
WRT_OPT_WORDS_DECL(Options::_R2V::Mode)
WRT_OPT_WORDS_DECL(Options::FormConversionMethod)
WRT_OPT_WORDS_DECL(Options::PageMargins)
WRT_OPT_WORDS_DECL(Options::ImageSizeMainParam)
WRT_OPT_WORDS_DECL(Options::LineFeeds)
WRT_OPT_WORDS_DECL(Options::Conv2TextFileEncoding)
WRT_OPT_WORDS_DECL(Options::Conv2TextNewLineFormat)
WRT_OPT_WORDS_DECL(Options::DateFormat)
WRT_OPT_WORDS_DECL(Options::ResImageFormat)
WRT_OPT_WORDS_DECL(Options::GlyphMetricsSource4TokenInfo)
WRT_OPT_WORDS_DECL(ColorModelSpace)
#undef WRT_OPT_WORDS_DECL

#undef WRT_OPT_RECORD_COMMON
#undef WRT_OPT_MEMBER_B
#undef WRT_OPT_MEMBER_N
#undef WRT_OPT_MEMBER_E
#undef WRT_OPT_MEMBER_S
#undef WRT_OPT_MEMBER_R
#undef WRT_OPT_MEMBER_P
#undef WRT_OPT_ID_B
#undef WRT_OPT_ID_N
#undef WRT_OPT_ID_P
#undef WRT_OPT_DECL_B
#undef WRT_OPT_DECL_LIMITED
#undef WRT_OPT_DECL_N
#undef WRT_OPT_DECL_E
#undef WRT_OPT_DECL_S
#undef WRT_OPT_DECL_R
#undef WRT_OPT_DECL_P

} // namespace WRT
} // namespace Brevanteclor
