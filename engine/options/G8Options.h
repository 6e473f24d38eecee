#pragma once
// The option record of the 8.0 settings: its keys in record order with the
// 8.0 defaults. Enumerations count from 1; a few keys hold what the current
// set keeps elsewhere (the OCR keys) or in another unit.
#include "engine/options/Options.h"
#include "engine/templates/G8PageRangePropsBase.h"

#include <cstdint>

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
  SP(DefPageRangePropForDocument, G8::PageRangePropsBase, G8::PageRangePropsBase(false))                               \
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

namespace Brevanteclor {
namespace WRT {
namespace G8 {

#define WRT_G8_ACCESS(K, T)                                                                                            \
  const T& Get##K() const { return m_##K; }                                                                            \
  void Set##K(const T& value) { m_##K = value; }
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
  Options() {}
  virtual ~Options() {}

  // From an 8.0 settings tree: each child named after a key gives its value
  // (bools "true"/"false"/"1"/"0", decimal numbers, enumerations as their
  // 8.0 numbers, the page-range records as nodes of their own); children of
  // other names are skipped. A malformed value, or a value key with
  // children, is the cause's error and "WRT::wrongFormat"; the record then
  // stays as it was.
  void Load(const Property& node);

  WRT_G8_OPTIONS_KEYS(WRT_G8_ACCESS_CB, WRT_G8_ACCESS_CN, WRT_G8_ACCESS_CE, WRT_G8_ACCESS_SP)

private:
  WRT_G8_OPTIONS_KEYS(WRT_G8_MEMBER_CB, WRT_G8_MEMBER_CN, WRT_G8_MEMBER_CE, WRT_G8_MEMBER_SP)
};

#undef WRT_G8_ACCESS
#undef WRT_G8_ACCESS_CB
#undef WRT_G8_ACCESS_CN
#undef WRT_G8_ACCESS_CE
#undef WRT_G8_ACCESS_SP
#undef WRT_G8_MEMBER_CB
#undef WRT_G8_MEMBER_CN
#undef WRT_G8_MEMBER_CE
#undef WRT_G8_MEMBER_SP

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
