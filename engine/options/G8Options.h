#pragma once
// The option record of the 8.0 settings: its keys in record order with the
// 8.0 defaults. Enumerations count from 1; a few keys hold what the current
// set keeps elsewhere (the OCR keys) or in another unit.
#include "engine/options/Options.h"
#include "engine/templates/G8PageRangePropsBase.h"

#include <cstdint>
#include <limits>

// Row forms:
//   CB(Name)           a bool, taken over by the current key of that name
//   CN(Name, type)     a number, taken over through the current key's setter
//   CE(Name, count)    an enumeration counted 1..count, taken over as value - 1
//   SP(Name, type, default)  a key with a rule of its own (renamed, moved to
//                      the OCR record, another unit, or not taken over)
// Keys of the first three forms have the current key's default.
#define WRT_G8_OPTIONS_KEYS(CB, CN, CE, SP)                                                                            \
  CB(NumFormatExcelBrackets)                                                                                           \
  CB(RotTokensToExcel)                                                                                                 \
  CB(WordLineSpacingForFrames)                                                                                         \
  CB(KeepOrigFontNames)                                                                                                \
  CN(DefaultConversionFactorDX, double)                                                                                \
  CB(ForceSpaces)                                                                                                      \
  CB(ForceSpacesForNumbers)                                                                                            \
  SP(ForceSpacesForOCR, bool, true)                                                                                    \
  CB(SmallerSpaceGap)                                                                                                  \
  CB(ShowInvalidUnicodeChars)                                                                                          \
  SP(InvalidUnicodeCharsFromOCR, bool, false)                                                                          \
  CB(EliminateRepeatedChars)                                                                                           \
  CB(EliminateRepeatedForExcelOnly)                                                                                    \
  CB(SplitBkgrImage)                                                                                                   \
  SP(DefPageRangePropForDocument, G8::PageRangePropsBase, G8::PageRangePropsBase(true))                                \
  SP(DefPageRangePropForPage, G8::PageRangePropsBase, G8::PageRangePropsBase(false))                                   \
  CB(RotatedCharsToBkgrnd)                                                                                             \
  SP(UnrecgnCharsAsImage, bool, true)                                                                                  \
  CN(DX1Basic, double)                                                                                                 \
  CN(TokenMinLength, double)                                                                                           \
  CN(ColParMinWidth, double)                                                                                           \
  CN(ColParMinWidthShifted, double)                                                                                    \
  SP(MinVertShift, double, 4.0)                                                                                        \
  CN(FooterDistance, double)                                                                                           \
  SP(NumOfPagesToUseDiskBuf, uint32_t, 100u)                                                                           \
  SP(NumOfPagesToCleanTokVHLines, uint32_t, 0u)                                                                        \
  SP(SortGlyphsInRowsAfterOCR, bool, true)                                                                             \
  CB(Landscape)                                                                                                        \
  CB(EliminateOverlapped)                                                                                              \
  CB(EliminateOverlappedLater)                                                                                         \
  CB(ShowOverlappedSameSize)                                                                                           \
  CB(HorLinesToUnderlined)                                                                                             \
  SP(ProcessHyperLinks, bool, true)                                                                                    \
  CB(ProcessSubSupers)                                                                                                 \
  CB(KeepFontScaleOnPage)                                                                                              \
  CB(UseHorGraphicLines)                                                                                               \
  CN(HorGraphicLineMinLen, double)                                                                                     \
  CB(UseVertGraphicLines)                                                                                              \
  CN(VertGraphicLineMinLen, double)                                                                                    \
  SP(UseFilledRect, bool, false)                                                                                       \
  CB(UseZOrder)                                                                                                        \
  CB(UseClippingPath)                                                                                                  \
  CN(VectGrAccuracy, double)                                                                                           \
  SP(UseAutoRotation, bool, true)                                                                                      \
  CB(UseFrenchAccent)                                                                                                  \
  CN(HeaderLineSpacing, double)                                                                                        \
  CB(ShadingTilingOn)                                                                                                  \
  CB(DotsAfterToken)                                                                                                   \
  CB(AdjustParWidth)                                                                                                   \
  CB(BoldInRTF)                                                                                                        \
  CB(StrikeInRTF)                                                                                                      \
  CB(DeleteTokSections)                                                                                                \
  CB(ReverseArabicInRtfPPT)                                                                                            \
  CB(ReverseArabicInExcel)                                                                                             \
  CB(KeepEmptyHLRowsExcel)                                                                                             \
  CN(ScalingForFontExpandUpLimit, uint8_t)                                                                             \
  CN(NumOfRowsForGlyphGap, uint32_t)                                                                                   \
  SP(OCRMode, int32_t, 1)                                                                                              \
  SP(OCRInputSPI, uint32_t, 300u)                                                                                      \
  CE(FormConversionMethod1, 3)                                                                                         \
  CE(FormConversionMethod2, 3)                                                                                         \
  CB(ExcelSpacing)                                                                                                     \
  CB(ExcelFonts)                                                                                                       \
  CB(ExcelSingleWorksheet)                                                                                             \
  CN(LeftMargin, double)                                                                                               \
  CN(RightMargin, double)                                                                                              \
  CN(TopMargin, double)                                                                                                \
  CN(BottomMargin, double)                                                                                             \
  CE(PageMargins, 3)                                                                                                   \
  SP(UseHorLine1, bool, true)                                                                                          \
  SP(Show1stHeader, bool, true)                                                                                        \
  SP(UseHorLine2, bool, true)                                                                                          \
  SP(ShowLastFooter, bool, false)                                                                                      \
  SP(MinFontSizeForOCR, double, 1.0)                                                                                   \
  CB(TrailMinusesExcel)                                                                                                \
  CB(KeepSeparateUSD)                                                                                                  \
  CB(SmartVectGr)                                                                                                      \
  CB(ImagesToBkgrnd)                                                                                                   \
  CB(ImagesToHeaderFooter)                                                                                             \
  CB(DownsampleImages)                                                                                                 \
  SP(BackgroundImageSPI, uint32_t, 150u)                                                                               \
  SP(ImageQuality, uint8_t, 90)                                                                                        \
  SP(OCRZoning, bool, false)                                                                                           \
  CB(LinesToRTF)                                                                                                       \
  CB(AnchorVGrToPar)                                                                                                   \
  CB(AnchorGraphicsToPar)                                                                                              \
  CB(EuropNumbers)                                                                                                     \
  CB(DataAsTxt)                                                                                                        \
  CB(KeepHyphens)                                                                                                      \
  CB(ExcelTableUnfold)                                                                                                 \
  CB(AddHeader)                                                                                                        \
  CB(AddFooter)                                                                                                        \
  CB(AutoHeader)                                                                                                       \
  CB(AutoFooter)                                                                                                       \
  CB(DrawHeadFootIfNoTokInside)                                                                                        \
  CB(DrawHeadFootOn1stPage)                                                                                            \
  CB(DifferentHeadersFooters)                                                                                          \
  CN(KPagesToCalcHeadFoot, uint32_t)                                                                                   \
  CN(HeaderSize, double)                                                                                               \
  CN(FooterSize, double)                                                                                               \
  CN(HeaderSizeTopLimit, double)                                                                                       \
  CN(FooterSizeTopLimit, double)                                                                                       \
  CN(MaxHeadFootFontSize, double)                                                                                      \
  CE(LineFeeds, 3)                                                                                                     \
  CB(MergeConsecLinesToPolyLine)                                                                                       \
  CB(ACADUnitsMM)                                                                                                      \
  SP(ACADScale, double, 1.0)                                                                                           \
  CN(TransitionX, double)                                                                                              \
  CN(TransitionY, double)                                                                                              \
  CB(ConvertImagePages)                                                                                                \
  SP(CalcVertLinesForOCR, bool, true)                                                                                  \
  CB(ZeroWidthForACADLines)                                                                                            \
  CB(MSWordTables)                                                                                                     \
  CB(MSWordTablesExact)                                                                                                \
  CB(MSWordTablesExtended)                                                                                             \
  CN(MSWordTableHLnLenMin, double)                                                                                     \
  CN(FontRoundUpValueRTF, double)                                                                                      \
  SP(UnicodeExpandLigatures, double, 1.0)                                                                              \
  CE(Conv2TextFileEncoding, 5)                                                                                         \
  CE(Conv2TextNewLineFormat, 3)                                                                                        \
  CB(Impove1TokRowPosExcel)                                                                                            \
  CB(ColParToPlainText)                                                                                                \
  CB(NoGraphicsInRTF)                                                                                                  \
  CB(NoColPars)                                                                                                        \
  CB(NoRightIndent)                                                                                                    \
  CB(NoJustifyAlign)                                                                                                   \
  CB(LFInEachParRow)                                                                                                   \
  CB(LineBreaks)                                                                                                       \
  CB(TabsInParNew)                                                                                                     \
  CB(ExtraRowsExcel)                                                                                                   \
  CB(EliminateEmptyRows)                                                                                               \
  CB(ExcelColumnsText)                                                                                                 \
  CB(KeepAllSpaces)                                                                                                    \
  CB(RemoveAllUnderscores)                                                                                             \
  CB(NoTables)                                                                                                         \
  CN(NumOfRowsBetweenPagesExcel, uint32_t)                                                                             \
  SP(NoWordAuto, bool, false)                                                                                          \
  CB(MakeMSPowerPointVisible)                                                                                          \
  CB(SeparateEqualSigns)

// The 8.0 bounds (inclusive) of the keys whose setters test the value: below
// the minimum or above the maximum is refused with "WRT::outOfRange" and the
// key keeps its value. A NaN passes both tests, as it did in 8.0.
#define WRT_G8_DMAX std::numeric_limits<double>::max()
#define WRT_G8_UMAX std::numeric_limits<uint32_t>::max()
#define WRT_G8_RANGED_KEYS(R)                                                                                          \
  R(DefaultConversionFactorDX, double, 30.0, 125.0)                                                                    \
  R(DX1Basic, double, -WRT_G8_DMAX, WRT_G8_DMAX)                                                                       \
  R(TokenMinLength, double, 0.001, 1000.0)                                                                             \
  R(ColParMinWidth, double, 0.01, WRT_G8_DMAX)                                                                         \
  R(ColParMinWidthShifted, double, 0.01, WRT_G8_DMAX)                                                                  \
  R(MinVertShift, double, 0.0, WRT_G8_DMAX)                                                                            \
  R(FooterDistance, double, 0.0, WRT_G8_DMAX)                                                                          \
  R(NumOfPagesToUseDiskBuf, uint32_t, 1u, WRT_G8_UMAX)                                                                 \
  R(NumOfPagesToCleanTokVHLines, uint32_t, 0u, WRT_G8_UMAX)                                                            \
  R(HorGraphicLineMinLen, double, 0.0, WRT_G8_DMAX)                                                                    \
  R(VertGraphicLineMinLen, double, 0.0, WRT_G8_DMAX)                                                                   \
  R(VectGrAccuracy, double, 0.000001, 1000000.0)                                                                       \
  R(HeaderLineSpacing, double, -WRT_G8_DMAX, WRT_G8_DMAX)                                                              \
  R(ScalingForFontExpandUpLimit, uint8_t, 100, 200)                                                                    \
  R(NumOfRowsForGlyphGap, uint32_t, 1u, 200u)                                                                          \
  R(OCRMode, int32_t, 1, 3)                                                                                            \
  R(OCRInputSPI, uint32_t, 75u, 1200u)                                                                                 \
  R(FormConversionMethod1, int32_t, 1, 3)                                                                              \
  R(FormConversionMethod2, int32_t, 1, 3)                                                                              \
  R(LeftMargin, double, 0.0, 72.0)                                                                                     \
  R(RightMargin, double, 0.0, 72.0)                                                                                    \
  R(TopMargin, double, 0.0, 72.0)                                                                                      \
  R(BottomMargin, double, 0.0, 72.0)                                                                                   \
  R(PageMargins, int32_t, 1, 3)                                                                                        \
  R(MinFontSizeForOCR, double, 1.0, WRT_G8_DMAX)                                                                       \
  R(BackgroundImageSPI, uint32_t, 18u, 1200u)                                                                          \
  R(ImageQuality, uint8_t, 1, 100)                                                                                     \
  R(KPagesToCalcHeadFoot, uint32_t, 2u, 10u)                                                                           \
  R(HeaderSize, double, 0.0, WRT_G8_DMAX)                                                                              \
  R(FooterSize, double, 0.0, WRT_G8_DMAX)                                                                              \
  R(HeaderSizeTopLimit, double, 0.0, WRT_G8_DMAX)                                                                      \
  R(FooterSizeTopLimit, double, 0.0, WRT_G8_DMAX)                                                                      \
  R(MaxHeadFootFontSize, double, 1.0, WRT_G8_DMAX)                                                                     \
  R(LineFeeds, int32_t, 1, 3)                                                                                          \
  R(ACADScale, double, 0.000001, WRT_G8_DMAX)                                                                          \
  R(TransitionX, double, -WRT_G8_DMAX, WRT_G8_DMAX)                                                                    \
  R(TransitionY, double, -WRT_G8_DMAX, WRT_G8_DMAX)                                                                    \
  R(MSWordTableHLnLenMin, double, 5.0, 100.0)                                                                          \
  R(FontRoundUpValueRTF, double, 0.0, 0.5)                                                                             \
  R(Conv2TextFileEncoding, int32_t, 1, 5)                                                                              \
  R(Conv2TextNewLineFormat, int32_t, 1, 3)                                                                             \
  R(NumOfRowsBetweenPagesExcel, uint32_t, 0u, WRT_G8_UMAX)

namespace Brevanteclor {
namespace WRT {
namespace G8 {

namespace G8OptionsDetail {
// One tag per key; the ranged keys' tags carry their bounds.
#define WRT_G8_TAG(K, ...) struct K##Tag {};
WRT_G8_OPTIONS_KEYS(WRT_G8_TAG, WRT_G8_TAG, WRT_G8_TAG, WRT_G8_TAG)
#undef WRT_G8_TAG
template <class Tag> struct Range {
  static constexpr bool limited = false;
};
#define WRT_G8_RANGE(K, T, lo, hi)                                                                                     \
  template <> struct Range<K##Tag> {                                                                                   \
    static constexpr bool limited = true;                                                                              \
    static T Min() { return lo; }                                                                                      \
    static T Max() { return hi; }                                                                                      \
  };
WRT_G8_RANGED_KEYS(WRT_G8_RANGE)
#undef WRT_G8_RANGE
[[noreturn]] void RaiseOutOfRange(const char* where, int line);

template <class Tag, class T> void CheckRange(const T& value, const char* where, int line) {
  if constexpr (Range<Tag>::limited) {
    if (Range<Tag>::Min() > value || Range<Tag>::Max() < value)
      RaiseOutOfRange(where, line);
  }
}

} // namespace G8OptionsDetail

#define WRT_G8_ACCESS(K, T)                                                                                            \
  const T& Get##K() const { return m_##K; }                                                                            \
  void Set##K(const T& value) {                                                                                        \
    G8OptionsDetail::CheckRange<G8OptionsDetail::K##Tag>(value, __PRETTY_FUNCTION__, __LINE__);                        \
    m_##K = value;                                                                                                     \
  }
#define WRT_G8_BOUNDS(K, T, lo, hi)                                                                                    \
  static T Get##K##Min() { return G8OptionsDetail::Range<G8OptionsDetail::K##Tag>::Min(); }                           \
  static T Get##K##Max() { return G8OptionsDetail::Range<G8OptionsDetail::K##Tag>::Max(); }
#define WRT_G8_ACCESS_CB(K) WRT_G8_ACCESS(K, bool)
#define WRT_G8_ACCESS_CN(K, T) WRT_G8_ACCESS(K, T)
#define WRT_G8_ACCESS_CE(K, n) WRT_G8_ACCESS(K, int32_t)
#define WRT_G8_ACCESS_SP(K, T, def) WRT_G8_ACCESS(K, T)
#define WRT_G8_MEMBER_CB(K) bool m_##K = WRT::Options::K##Default();
#define WRT_G8_MEMBER_CN(K, T) T m_##K = WRT::Options::K##Default();
#define WRT_G8_MEMBER_CE(K, n) int32_t m_##K = static_cast<int32_t>(WRT::Options::K##Default()) + 1;
#define WRT_G8_MEMBER_SP(K, T, def) T m_##K = def;

class Options {
public:
  // The 8.0 enumerations, stored as their 8.0 numbers (from 1).
  enum OCRMode : int32_t { ocrAuto = 1, ocrEnabled = 2, ocrDisabled = 3 };
  enum FormConversionMethod : int32_t { formIgnore = 1, formAsControl = 2, formAsBitmap = 3 };
  enum PageMargins : int32_t { marginsCalculate = 1, marginsUseDefault = 2, marginsUseCustom = 3 };
  enum LineFeeds : int32_t { lineFeedsDefault = 1, lineFeedsWeak = 2, lineFeedsMin = 3 };
  enum Conv2TextFileEncoding : int32_t {
    encodingAscii = 1,
    encodingAsciiExtended = 2,
    encodingUtf8 = 3,
    encodingUtf16LE = 4,
    encodingUtf16BE = 5
  };
  enum Conv2TextNewLineFormat : int32_t { newLinePlatformDefault = 1, newLineLF = 2, newLineCrLF = 3 };
  typedef FormConversionMethod FormConversionMethod1;
  typedef FormConversionMethod FormConversionMethod2;

  Options() {}
  virtual ~Options() {}

  // From an 8.0 settings tree: each child named after a key gives its value
  // (bools "true"/"false"/"1"/"0", decimal numbers, enumerations as their
  // 8.0 numbers, the page-range records as nodes of their own); children of
  // other names are skipped. A malformed value, or a value key with
  // children, is the cause's error and "WRT::wrongFormat". Read in place from
  // the defaults: the children before the failing one stay loaded.
  void Load(const Property& node);

  // Key by key in record order; doubles by IEEE equality (a NaN equals
  // nothing, +0 equals -0).
  bool operator==(const Options& o) const {
#define WRT_G8_EQ(K, ...) &&m_##K == o.m_##K
    return true WRT_G8_OPTIONS_KEYS(WRT_G8_EQ, WRT_G8_EQ, WRT_G8_EQ, WRT_G8_EQ);
#undef WRT_G8_EQ
  }
  bool operator!=(const Options& o) const { return !(*this == o); }

  // Every key back at its 8.0 default.
  void SetDefaults() { *this = Options(); }

  // Whether a key has an effect under the other keys' values; only reported,
  // never enforced (a key that does not apply keeps its value). Keys without
  // a rule here always apply.
  bool IsForceSpacesForNumbersApplicable() const { return m_ForceSpaces; }
  bool IsSmallerSpaceGapApplicable() const { return m_ForceSpaces; }
  bool IsLeftMarginApplicable() const { return m_PageMargins == 3; }
  bool IsRightMarginApplicable() const { return m_PageMargins == 3; }
  bool IsTopMarginApplicable() const { return m_PageMargins == 3; }
  bool IsBottomMarginApplicable() const { return m_PageMargins == 3; }
  bool IsImagesToBkgrndApplicable() const { return !m_SmartVectGr; }
  bool IsLinesToRTFApplicable() const { return !m_SmartVectGr; }
  bool IsAutoHeaderApplicable() const { return m_AddHeader; }
  bool IsAutoFooterApplicable() const { return m_AddFooter; }
  bool IsHeaderSizeApplicable() const { return m_AddHeader && !m_AutoHeader; }
  bool IsFooterSizeApplicable() const { return m_AddFooter && !m_AutoFooter; }
  bool IsMaxHeadFootFontSizeApplicable() const { return m_AddHeader || m_AddFooter; }
  bool IsConvertImagePagesApplicable() const { return m_OCRMode == 1; }
  bool IsMSWordTablesExactApplicable() const { return m_MSWordTables; }

  WRT_G8_OPTIONS_KEYS(WRT_G8_ACCESS_CB, WRT_G8_ACCESS_CN, WRT_G8_ACCESS_CE, WRT_G8_ACCESS_SP)
  WRT_G8_RANGED_KEYS(WRT_G8_BOUNDS)

private:
  WRT_G8_OPTIONS_KEYS(WRT_G8_MEMBER_CB, WRT_G8_MEMBER_CN, WRT_G8_MEMBER_CE, WRT_G8_MEMBER_SP)
};

#undef WRT_G8_ACCESS
#undef WRT_G8_BOUNDS
#undef WRT_G8_ACCESS_CB
#undef WRT_G8_ACCESS_CN
#undef WRT_G8_ACCESS_CE
#undef WRT_G8_ACCESS_SP
#undef WRT_G8_MEMBER_CB
#undef WRT_G8_MEMBER_CN
#undef WRT_G8_MEMBER_CE
#undef WRT_G8_MEMBER_SP

} // namespace G8

// The 8.0 enumerations' texts: the decimal number (the 32-bit integer reader's
// refusal as it is); a number that is none of the enumeration's values is
// "WRT::inconsistency" with the text, the output unchanged.
void StrToProp(const std::wstring& text, G8::Options::LineFeeds& value);
void StrToProp(const std::wstring& text, G8::Options::PageMargins& value);
void StrToProp(const std::wstring& text, G8::Options::OCRMode& value);
void StrToProp(const std::wstring& text, G8::Options::Conv2TextNewLineFormat& value);
void StrToProp(const std::wstring& text, G8::Options::FormConversionMethod& value);
void StrToProp(const std::wstring& text, G8::Options::Conv2TextFileEncoding& value);

} // namespace WRT
} // namespace Brevanteclor
