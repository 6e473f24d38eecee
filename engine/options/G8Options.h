/*
 * Builds a settings class out of three lists of keys, each expanded with different row macros, so
 * that fields, defaults, setters, bounds, names, comparison and reset follow from one row per key.
 * Load puts the defaults in place, reads a child's text with StrToProp and hands the value to the
 * key's setter. The setter has CheckRange look up the bounds through the key's tag and throws
 * before the field is written. A new bounded key needs a row in the first list and one in the
 * ranged list, and its applicability comes from the third list or from a method written by hand.
 */
#pragma once
// The option record of the 8.0 settings: its keys in record order with the
// 8.0 defaults. Enumerations count from 1; a few keys hold what the current
// set keeps elsewhere (the OCR keys) or in another unit.
#include "engine/options/Options.h"
#include "engine/templates/G8PageRangePropsBase.h"

#include <cstdint>
#include <limits>
#include <type_traits>

// Row forms, each with the key's 8.0 default:
//   CB(Name, default)        a bool, taken over by the current key of that name
//   CN(Name, type, default)  a number, taken over through the current key's
//                            setter
//   CE(Name, count, default) an enumeration of the key's own name, counted
//                            1..count, taken over as value - 1
//   CS(Name, count, default) as CE, for a key whose type is a shared
//                            enumeration under the key's name
//   SP(Name, type, default)  a key with a rule of its own (renamed, moved to
//                            the OCR record, another unit, or not taken over)
//   SR(Name, type, default)  as SP, for a key that has bounds
// The fields of the bounded keys whose member type is a typedef (CN, CS, SR)
// are m_Name, since a field cannot share a typedef's name. Every other field,
// the enumeration keys' (CE, and OCRMode's SP) among them, is named by the key;
// a field may share an enumeration's name, which the class then writes as
// "enum Name".
#define WRT_G8_OPTIONS_KEYS(CB, CN, CE, CS, SP, SR)                                                                    \
  CB(NumFormatExcelBrackets, true)                                                                                     \
  CB(RotTokensToExcel, false)                                                                                          \
  CB(WordLineSpacingForFrames, false)                                                                                  \
  CB(KeepOrigFontNames, false)                                                                                         \
  CN(DefaultConversionFactorDX, double, 125.0)                                                                         \
  CB(ForceSpaces, true)                                                                                                \
  CB(ForceSpacesForNumbers, false)                                                                                     \
  SP(ForceSpacesForOCR, bool, true)                                                                                    \
  CB(SmallerSpaceGap, false)                                                                                           \
  CB(ShowInvalidUnicodeChars, false)                                                                                   \
  SP(InvalidUnicodeCharsFromOCR, bool, false)                                                                          \
  CB(EliminateRepeatedChars, true)                                                                                     \
  CB(EliminateRepeatedForExcelOnly, true)                                                                              \
  CB(SplitBkgrImage, true)                                                                                             \
  SP(DefPageRangePropForDocument, G8::PageRangePropsBase, G8::PageRangePropsBase(true))                                \
  SP(DefPageRangePropForPage, G8::PageRangePropsBase, G8::PageRangePropsBase(false))                                   \
  CB(RotatedCharsToBkgrnd, false)                                                                                      \
  SP(UnrecgnCharsAsImage, bool, true)                                                                                  \
  CN(DX1Basic, double, 3.5)                                                                                            \
  CN(TokenMinLength, double, 1.0)                                                                                      \
  CN(ColParMinWidth, double, 97.2)                                                                                     \
  CN(ColParMinWidthShifted, double, 3.0)                                                                               \
  SR(MinVertShift, double, 4.0)                                                                                        \
  CN(FooterDistance, double, 20.0)                                                                                     \
  SR(NumOfPagesToUseDiskBuf, uint32_t, 100u)                                                                           \
  SR(NumOfPagesToCleanTokVHLines, uint32_t, 0u)                                                                        \
  SP(SortGlyphsInRowsAfterOCR, bool, true)                                                                             \
  CB(Landscape, true)                                                                                                  \
  CB(EliminateOverlapped, true)                                                                                        \
  CB(EliminateOverlappedLater, true)                                                                                   \
  CB(ShowOverlappedSameSize, false)                                                                                    \
  CB(HorLinesToUnderlined, true)                                                                                       \
  SP(ProcessHyperLinks, bool, true)                                                                                    \
  CB(ProcessSubSupers, true)                                                                                           \
  CB(KeepFontScaleOnPage, true)                                                                                        \
  CB(UseHorGraphicLines, true)                                                                                         \
  CN(HorGraphicLineMinLen, double, 200.0)                                                                              \
  CB(UseVertGraphicLines, true)                                                                                        \
  CN(VertGraphicLineMinLen, double, 200.0)                                                                             \
  SP(UseFilledRect, bool, false)                                                                                       \
  CB(UseZOrder, true)                                                                                                  \
  CB(UseClippingPath, true)                                                                                            \
  CN(VectGrAccuracy, double, 0.01)                                                                                     \
  SP(UseAutoRotation, bool, true)                                                                                      \
  CB(UseFrenchAccent, true)                                                                                            \
  CN(HeaderLineSpacing, double, 12.0)                                                                                  \
  CB(ShadingTilingOn, true)                                                                                            \
  CB(DotsAfterToken, true)                                                                                             \
  CB(AdjustParWidth, false)                                                                                            \
  CB(BoldInRTF, true)                                                                                                  \
  CB(StrikeInRTF, true)                                                                                                \
  CB(DeleteTokSections, true)                                                                                          \
  CB(ReverseArabicInRtfPPT, true)                                                                                      \
  CB(ReverseArabicInExcel, true)                                                                                       \
  CB(KeepEmptyHLRowsExcel, true)                                                                                       \
  CN(ScalingForFontExpandUpLimit, uint8_t, 150)                                                                        \
  CN(NumOfRowsForGlyphGap, uint32_t, 15u)                                                                              \
  SP(OCRMode, enum OCRMode, ocrAuto)                                                                                   \
  SR(OCRInputSPI, uint32_t, 300u)                                                                                      \
  CS(FormConversionMethod1, 3, formAsBitmap)                                                                           \
  CS(FormConversionMethod2, 3, formIgnore)                                                                             \
  CB(ExcelSpacing, true)                                                                                               \
  CB(ExcelFonts, true)                                                                                                 \
  CB(ExcelSingleWorksheet, true)                                                                                       \
  CN(LeftMargin, double, 0.0)                                                                                          \
  CN(RightMargin, double, 0.0)                                                                                         \
  CN(TopMargin, double, 0.0)                                                                                           \
  CN(BottomMargin, double, 0.0)                                                                                        \
  CE(PageMargins, 3, marginsCalculate)                                                                                 \
  SP(UseHorLine1, bool, true)                                                                                          \
  SP(Show1stHeader, bool, true)                                                                                        \
  SP(UseHorLine2, bool, true)                                                                                          \
  SP(ShowLastFooter, bool, false)                                                                                      \
  SR(MinFontSizeForOCR, double, 1.0)                                                                                   \
  CB(TrailMinusesExcel, false)                                                                                         \
  CB(KeepSeparateUSD, false)                                                                                           \
  CB(SmartVectGr, true)                                                                                                \
  CB(ImagesToBkgrnd, true)                                                                                             \
  CB(ImagesToHeaderFooter, true)                                                                                       \
  CB(DownsampleImages, true)                                                                                           \
  SR(BackgroundImageSPI, uint32_t, 150u)                                                                               \
  SR(ImageQuality, uint8_t, 90)                                                                                        \
  SP(OCRZoning, bool, false)                                                                                           \
  CB(LinesToRTF, false)                                                                                                \
  CB(AnchorVGrToPar, false)                                                                                            \
  CB(AnchorGraphicsToPar, false)                                                                                       \
  CB(EuropNumbers, false)                                                                                              \
  CB(DataAsTxt, true)                                                                                                  \
  CB(KeepHyphens, false)                                                                                               \
  CB(ExcelTableUnfold, false)                                                                                          \
  CB(AddHeader, false)                                                                                                 \
  CB(AddFooter, false)                                                                                                 \
  CB(AutoHeader, false)                                                                                                \
  CB(AutoFooter, false)                                                                                                \
  CB(DrawHeadFootIfNoTokInside, false)                                                                                 \
  CB(DrawHeadFootOn1stPage, false)                                                                                     \
  CB(DifferentHeadersFooters, false)                                                                                   \
  CN(KPagesToCalcHeadFoot, uint32_t, 6u)                                                                               \
  CN(HeaderSize, double, 36.0)                                                                                         \
  CN(FooterSize, double, 36.0)                                                                                         \
  CN(HeaderSizeTopLimit, double, 108.0)                                                                                \
  CN(FooterSizeTopLimit, double, 108.0)                                                                                \
  CN(MaxHeadFootFontSize, double, 20.0)                                                                                \
  CE(LineFeeds, 3, lineFeedsDefault)                                                                                   \
  CB(MergeConsecLinesToPolyLine, false)                                                                                \
  CB(ACADUnitsMM, true)                                                                                                \
  SR(ACADScale, double, 1.0)                                                                                           \
  CN(TransitionX, double, 0.0)                                                                                         \
  CN(TransitionY, double, 0.0)                                                                                         \
  CB(ConvertImagePages, false)                                                                                         \
  SP(CalcVertLinesForOCR, bool, true)                                                                                  \
  CB(ZeroWidthForACADLines, false)                                                                                     \
  CB(MSWordTables, true)                                                                                               \
  CB(MSWordTablesExact, true)                                                                                          \
  CB(MSWordTablesExtended, true)                                                                                       \
  CN(MSWordTableHLnLenMin, double, 10.0)                                                                               \
  CN(FontRoundUpValueRTF, double, 0.15)                                                                                \
  SP(UnicodeExpandLigatures, double, 1.0)                                                                              \
  CE(Conv2TextFileEncoding, 5, encodingUtf8)                                                                           \
  CE(Conv2TextNewLineFormat, 3, newLinePlatformDefault)                                                                \
  CB(Impove1TokRowPosExcel, false)                                                                                     \
  CB(ColParToPlainText, false)                                                                                         \
  CB(NoGraphicsInRTF, false)                                                                                           \
  CB(NoColPars, false)                                                                                                 \
  CB(NoRightIndent, false)                                                                                             \
  CB(NoJustifyAlign, false)                                                                                            \
  CB(LFInEachParRow, false)                                                                                            \
  CB(LineBreaks, true)                                                                                                 \
  CB(TabsInParNew, true)                                                                                               \
  CB(ExtraRowsExcel, false)                                                                                            \
  CB(EliminateEmptyRows, false)                                                                                        \
  CB(ExcelColumnsText, false)                                                                                          \
  CB(KeepAllSpaces, false)                                                                                             \
  CB(RemoveAllUnderscores, false)                                                                                      \
  CB(NoTables, false)                                                                                                  \
  CN(NumOfRowsBetweenPagesExcel, uint32_t, 1u)                                                                         \
  SP(NoWordAuto, bool, false)                                                                                          \
  CB(MakeMSPowerPointVisible, false)                                                                                   \
  CB(SeparateEqualSigns, true)

// The 8.0 bounds (inclusive) of the keys whose setters test the value: below
// the minimum or above the maximum is refused with "WRT::outOfRange" and the
// key keeps its value. A NaN passes both tests, as it did in 8.0. R is a
// number key, E an enumeration key of its own enumeration, S a key of a shared
// enumeration.
#define WRT_G8_DMAX std::numeric_limits<double>::max()
// As an upper bound this never refuses a uint32_t, so a row ending in it is limited only from
// below. Macros in a list are replaced where the list is expanded, so this one has to stay defined
// for as long as the ranged list is used.
#define WRT_G8_UMAX std::numeric_limits<uint32_t>::max()
// Three row forms are needed because a number row also creates a type named after the key, while
// enumeration rows must not. The type column is the type of the bounds, int32_t for enumerations,
// whose values compare with it as plain integers. Even a row from -WRT_G8_DMAX to WRT_G8_DMAX has
// an effect: it refuses both infinities. Defaults are stored without a check, so a default has to
// lie inside its own row; DefaultConversionFactorDX sits exactly on its maximum of 125.
#define WRT_G8_RANGED_KEYS(R, E, S)                                                                                    \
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
  E(OCRMode, int32_t, 1, 3)                                                                                            \
  R(OCRInputSPI, uint32_t, 75u, 1200u)                                                                                 \
  S(FormConversionMethod1, int32_t, 1, 3)                                                                              \
  S(FormConversionMethod2, int32_t, 1, 3)                                                                              \
  R(LeftMargin, double, 0.0, 72.0)                                                                                     \
  R(RightMargin, double, 0.0, 72.0)                                                                                    \
  R(TopMargin, double, 0.0, 72.0)                                                                                      \
  R(BottomMargin, double, 0.0, 72.0)                                                                                   \
  E(PageMargins, int32_t, 1, 3)                                                                                        \
  R(MinFontSizeForOCR, double, 1.0, WRT_G8_DMAX)                                                                       \
  R(BackgroundImageSPI, uint32_t, 18u, 1200u)                                                                          \
  R(ImageQuality, uint8_t, 1, 100)                                                                                     \
  R(KPagesToCalcHeadFoot, uint32_t, 2u, 10u)                                                                           \
  R(HeaderSize, double, 0.0, WRT_G8_DMAX)                                                                              \
  R(FooterSize, double, 0.0, WRT_G8_DMAX)                                                                              \
  R(HeaderSizeTopLimit, double, 0.0, WRT_G8_DMAX)                                                                      \
  R(FooterSizeTopLimit, double, 0.0, WRT_G8_DMAX)                                                                      \
  R(MaxHeadFootFontSize, double, 1.0, WRT_G8_DMAX)                                                                     \
  E(LineFeeds, int32_t, 1, 3)                                                                                          \
  R(ACADScale, double, 0.000001, WRT_G8_DMAX)                                                                          \
  R(TransitionX, double, -WRT_G8_DMAX, WRT_G8_DMAX)                                                                    \
  R(TransitionY, double, -WRT_G8_DMAX, WRT_G8_DMAX)                                                                    \
  R(MSWordTableHLnLenMin, double, 5.0, 100.0)                                                                          \
  R(FontRoundUpValueRTF, double, 0.0, 0.5)                                                                             \
  E(Conv2TextFileEncoding, int32_t, 1, 5)                                                                              \
  E(Conv2TextNewLineFormat, int32_t, 1, 3)                                                                             \
  R(NumOfRowsBetweenPagesExcel, uint32_t, 0u, WRT_G8_UMAX)

// The keys whose effect depends on no other key.
#define WRT_G8_ALWAYS_APPLICABLE(A)                                                                                    \
  A(NumFormatExcelBrackets)                                                                                            \
  A(RotTokensToExcel)                                                                                                  \
  A(WordLineSpacingForFrames)                                                                                          \
  A(KeepOrigFontNames)                                                                                                 \
  A(DefaultConversionFactorDX)                                                                                         \
  A(ForceSpaces)                                                                                                       \
  A(ForceSpacesForOCR)                                                                                                 \
  A(ShowInvalidUnicodeChars)                                                                                           \
  A(InvalidUnicodeCharsFromOCR)                                                                                        \
  A(EliminateRepeatedChars)                                                                                            \
  A(EliminateRepeatedForExcelOnly)                                                                                     \
  A(SplitBkgrImage)                                                                                                    \
  A(DefPageRangePropForDocument)                                                                                       \
  A(DefPageRangePropForPage)                                                                                           \
  A(RotatedCharsToBkgrnd)                                                                                              \
  A(UnrecgnCharsAsImage)                                                                                               \
  A(DX1Basic)                                                                                                          \
  A(TokenMinLength)                                                                                                    \
  A(ColParMinWidth)                                                                                                    \
  A(ColParMinWidthShifted)                                                                                             \
  A(MinVertShift)                                                                                                      \
  A(FooterDistance)                                                                                                    \
  A(NumOfPagesToUseDiskBuf)                                                                                            \
  A(NumOfPagesToCleanTokVHLines)                                                                                       \
  A(SortGlyphsInRowsAfterOCR)                                                                                          \
  A(Landscape)                                                                                                         \
  A(EliminateOverlapped)                                                                                               \
  A(EliminateOverlappedLater)                                                                                          \
  A(ShowOverlappedSameSize)                                                                                            \
  A(HorLinesToUnderlined)                                                                                              \
  A(ProcessHyperLinks)                                                                                                 \
  A(ProcessSubSupers)                                                                                                  \
  A(KeepFontScaleOnPage)                                                                                               \
  A(UseHorGraphicLines)                                                                                                \
  A(HorGraphicLineMinLen)                                                                                              \
  A(UseVertGraphicLines)                                                                                               \
  A(VertGraphicLineMinLen)                                                                                             \
  A(UseFilledRect)                                                                                                     \
  A(UseZOrder)                                                                                                         \
  A(UseClippingPath)                                                                                                   \
  A(VectGrAccuracy)                                                                                                    \
  A(UseAutoRotation)                                                                                                   \
  A(UseFrenchAccent)                                                                                                   \
  A(HeaderLineSpacing)                                                                                                 \
  A(ShadingTilingOn)                                                                                                   \
  A(DotsAfterToken)                                                                                                    \
  A(AdjustParWidth)                                                                                                    \
  A(BoldInRTF)                                                                                                         \
  A(StrikeInRTF)                                                                                                       \
  A(DeleteTokSections)                                                                                                 \
  A(ReverseArabicInRtfPPT)                                                                                             \
  A(ReverseArabicInExcel)                                                                                              \
  A(KeepEmptyHLRowsExcel)                                                                                              \
  A(ScalingForFontExpandUpLimit)                                                                                       \
  A(NumOfRowsForGlyphGap)                                                                                              \
  A(OCRMode)                                                                                                           \
  A(OCRInputSPI)                                                                                                       \
  A(FormConversionMethod1)                                                                                             \
  A(FormConversionMethod2)                                                                                             \
  A(ExcelSpacing)                                                                                                      \
  A(ExcelFonts)                                                                                                        \
  A(ExcelSingleWorksheet)                                                                                              \
  A(PageMargins)                                                                                                       \
  A(UseHorLine1)                                                                                                       \
  A(Show1stHeader)                                                                                                     \
  A(UseHorLine2)                                                                                                       \
  A(ShowLastFooter)                                                                                                    \
  A(MinFontSizeForOCR)                                                                                                 \
  A(TrailMinusesExcel)                                                                                                 \
  A(KeepSeparateUSD)                                                                                                   \
  A(SmartVectGr)                                                                                                       \
  A(ImagesToHeaderFooter)                                                                                              \
  A(DownsampleImages)                                                                                                  \
  A(BackgroundImageSPI)                                                                                                \
  A(ImageQuality)                                                                                                      \
  A(OCRZoning)                                                                                                         \
  A(AnchorVGrToPar)                                                                                                    \
  A(AnchorGraphicsToPar)                                                                                               \
  A(EuropNumbers)                                                                                                      \
  A(DataAsTxt)                                                                                                         \
  A(KeepHyphens)                                                                                                       \
  A(ExcelTableUnfold)                                                                                                  \
  A(AddHeader)                                                                                                         \
  A(AddFooter)                                                                                                         \
  A(DrawHeadFootIfNoTokInside)                                                                                         \
  A(DrawHeadFootOn1stPage)                                                                                             \
  A(DifferentHeadersFooters)                                                                                           \
  A(KPagesToCalcHeadFoot)                                                                                              \
  A(HeaderSizeTopLimit)                                                                                                \
  A(FooterSizeTopLimit)                                                                                                \
  A(LineFeeds)                                                                                                         \
  A(MergeConsecLinesToPolyLine)                                                                                        \
  A(ACADUnitsMM)                                                                                                       \
  A(ACADScale)                                                                                                         \
  A(TransitionX)                                                                                                       \
  A(TransitionY)                                                                                                       \
  A(CalcVertLinesForOCR)                                                                                               \
  A(ZeroWidthForACADLines)                                                                                             \
  A(MSWordTables)                                                                                                      \
  A(MSWordTablesExtended)                                                                                              \
  A(MSWordTableHLnLenMin)                                                                                              \
  A(FontRoundUpValueRTF)                                                                                               \
  A(UnicodeExpandLigatures)                                                                                            \
  A(Conv2TextFileEncoding)                                                                                             \
  A(Conv2TextNewLineFormat)                                                                                            \
  A(Impove1TokRowPosExcel)                                                                                             \
  A(ColParToPlainText)                                                                                                 \
  A(NoGraphicsInRTF)                                                                                                   \
  A(NoColPars)                                                                                                         \
  A(NoRightIndent)                                                                                                     \
  A(NoJustifyAlign)                                                                                                    \
  A(LFInEachParRow)                                                                                                    \
  A(LineBreaks)                                                                                                        \
  A(TabsInParNew)                                                                                                      \
  A(ExtraRowsExcel)                                                                                                    \
  A(EliminateEmptyRows)                                                                                                \
  A(ExcelColumnsText)                                                                                                  \
  A(KeepAllSpaces)                                                                                                     \
  A(RemoveAllUnderscores)                                                                                              \
  A(NoTables)                                                                                                          \
  A(NumOfRowsBetweenPagesExcel)                                                                                        \
  A(NoWordAuto)                                                                                                        \
  A(MakeMSPowerPointVisible)                                                                                           \
  A(SeparateEqualSigns)

namespace Brevanteclor {
namespace WRT {
namespace G8 {

namespace G8OptionsDetail {
// One tag per key; the ranged keys' tags carry their bounds.
#define WRT_G8_TAG(K, ...) struct K##Tag {};
// The row CB(ForceSpaces, true) becomes an empty struct ForceSpacesTag, used only as a template
// argument. The tags must exist before the ranges below are specialised. A ranged row whose key
// has no row in the main list therefore does not compile, as its tag is unknown.
WRT_G8_OPTIONS_KEYS(WRT_G8_TAG, WRT_G8_TAG, WRT_G8_TAG, WRT_G8_TAG, WRT_G8_TAG, WRT_G8_TAG)
#undef WRT_G8_TAG
template <class Tag> struct Range {
  // The general case, for keys without bounds. It has no Min or Max at all, which works because
  // CheckRange discards the code that would call them.
  static constexpr bool limited = false;
};
// Turns one ranged row into a specialisation for that key's tag. For ImageQuality it gives limited
// as true, Min() as 1 and Max() as 100, both as uint8_t. A second row for the same key would
// define the specialisation twice and stop the build. The specialisations have to come before the
// setters in Options, which use them.
#define WRT_G8_RANGE(K, T, lo, hi)                                                                                     \
  template <> struct Range<K##Tag> {                                                                                   \
    static constexpr bool limited = true;                                                                              \
    static T Min() { return lo; }                                                                                      \
    static T Max() { return hi; }                                                                                      \
  };
// All three row forms take the same macro here, because an enumeration row carries int32_t as its
// type: the range of LineFeeds yields the integers 1 and 3, not enumerators.
WRT_G8_RANGED_KEYS(WRT_G8_RANGE, WRT_G8_RANGE, WRT_G8_RANGE)
#undef WRT_G8_RANGE
[[noreturn]] void RaiseOutOfRange(const char* where, int line);

// A getter gives a number, a truth value or an enumeration by value and a
// record by reference.
template <class T> using Value = std::conditional_t<std::is_class<T>::value, const T&, T>;

// Called by each generated setter before it stores the value. For a key without bounds the body is
// empty after compilation, so a bool or a page-range record needs no ordering operators. For a
// bounded key both limits are allowed values: 1 and 100 pass for ImageQuality, while 0 and 101
// raise the error.
template <class Tag, class T> void CheckRange(const T& value, const char* where, int line) {
  if constexpr (Range<Tag>::limited) {
    // The form of the test matters for NaN: both comparisons are false for it, so it passes.
    // Rewritten as "not within Min and Max" the test would refuse NaN. RaiseOutOfRange does not
    // return, so the setter's assignment is not reached after a refusal.
    if (Range<Tag>::Min() > value || Range<Tag>::Max() < value)
      RaiseOutOfRange(where, line);
  }
}

} // namespace G8OptionsDetail

// The range check names the setter by its signature in the record's types.
#define WRT_G8_ACCESS(K, T, F)                                                                                         \
  G8OptionsDetail::Value<T> Get##K() const { return F; }                                                               \
  void Set##K(T value) {                                                                                               \
    G8OptionsDetail::CheckRange<G8OptionsDetail::K##Tag>(                                                              \
        value, "void Brevanteclor::WRT::G8::Options::Set" #K "(Brevanteclor::WRT::G8::Options::" #K ")", __LINE__);    \
    F = value;                                                                                                         \
  }
// The cast is there for the enumerations: their range holds int32_t, which does not convert to an
// enumeration by itself. GetPageMarginsMax() thus returns marginsUseCustom, the enumerator with
// the number 3. The methods are static, so a caller can ask for the bounds without having an
// options object.
#define WRT_G8_BOUNDS_OF(K, V)                                                                                         \
  static V Get##K##Min() { return static_cast<V>(G8OptionsDetail::Range<G8OptionsDetail::K##Tag>::Min()); }            \
  static V Get##K##Max() { return static_cast<V>(G8OptionsDetail::Range<G8OptionsDetail::K##Tag>::Max()); }
// For number keys and for the two form conversion keys, whose plain name is a type inside the
// class. The result type reads like the key: GetImageQualityMin() returns an ImageQuality, which
// is uint8_t.
#define WRT_G8_BOUNDS(K, T, lo, hi) WRT_G8_BOUNDS_OF(K, K)
// For enumerations that share their name with a field. There the plain name would mean the field
// once the class is complete, so the type is written with "enum" in front.
#define WRT_G8_BOUNDS_ENUM(K, T, lo, hi) WRT_G8_BOUNDS_OF(K, enum K)
// Gives the key's name to its number type, for example uint8_t to ImageQuality. The name is then
// taken, which ties the two lists together: a key with an R row must use the CN or SR form in the
// main list, whose field is m_Name. With CB or SP the field and the type would collide and the
// class would not compile.
#define WRT_G8_TYPE(K, T, lo, hi) typedef T K;
// Expands to nothing for the enumeration rows. Their names are already types, declared by hand at
// the top of the class, and a second declaration as int32_t would conflict.
#define WRT_G8_NO_TYPE(K, T, lo, hi)
// Makes the key's name into a wide string, so ForceSpaces gives L"ForceSpaces". Load compares a
// child's name with this text exactly, case included. The spelling of a row is therefore part of
// the settings format: after a rename, trees with the former name are still accepted, but that
// child is skipped and the key stays at its default. The trailing "..." swallows the remaining
// columns, so one macro fits all row forms.
#define WRT_G8_NAME(K, ...)                                                                                            \
  static const wchar_t* Get##K##Name() { return L## #K; }
// Gives GetForceSpaces() and SetForceSpaces(bool) on the field ForceSpaces. No bool key has a
// ranged row, so the check in these setters does nothing.
#define WRT_G8_ACCESS_CB(K, def) WRT_G8_ACCESS(K, bool, K)
// The plain key name is a type here, so the methods work on m_Name. The value type comes from the
// row in the main list, the bounds from the ranged list; the type columns of both rows have to
// agree.
#define WRT_G8_ACCESS_CN(K, T, def) WRT_G8_ACCESS(K, T, m_##K)
// The type is passed as "enum K", while the field is the plain K: inside the setter's body, which
// is compiled against the complete class, the plain name means the field. An enumeration is not a
// class type, so the getter returns it by value.
#define WRT_G8_ACCESS_CE(K, n, def) WRT_G8_ACCESS(K, enum K, K)
// K is a typedef here, so it can serve as the type without "enum", and the field is m_Name. Both
// keys of this form have the same underlying enumeration, so the compiler does not notice when the
// value of one is given to the setter of the other.
#define WRT_G8_ACCESS_CS(K, n, def) WRT_G8_ACCESS(K, K, m_##K)
// Serves several kinds of value: bool, double, the OCRMode enumeration and the page-range records.
// For a record the getter returns a const reference into the object, while the setter takes a
// copy. OCRMode is the one key of this form with a ranged row, so its setter does check the value.
#define WRT_G8_ACCESS_SP(K, T, def) WRT_G8_ACCESS(K, T, K)
// Produces the same code as the CN form. The two forms differ in how a key is taken over into the
// current settings, not in how this class stores or checks it, and Load reads both with one macro
// as well.
#define WRT_G8_ACCESS_SR(K, T, def) WRT_G8_ACCESS(K, T, m_##K)
// The default is written once, in the row, and reached through this method. Both the field's
// initialiser and SetDefaults call it, so a new object and a reset one cannot differ.
#define WRT_G8_DEFAULT_CB(K, def)                                                                                      \
  static bool Get##K##Default() { return def; }
// The row's literal is converted to the key's type on return: the 150 of
// ScalingForFontExpandUpLimit comes back as uint8_t.
#define WRT_G8_DEFAULT_CN(K, T, def)                                                                                   \
  static T Get##K##Default() { return def; }
// The row names an enumerator such as marginsCalculate. This resolves without a qualifier because
// the enumerations are unscoped and declared in the same class.
#define WRT_G8_DEFAULT_CE(K, n, def)                                                                                   \
  static enum K Get##K##Default() { return def; }
// The two form conversion keys start out differently although they share an enumeration: the first
// returns formAsBitmap, the second formIgnore.
#define WRT_G8_DEFAULT_CS(K, n, def)                                                                                   \
  static K Get##K##Default() { return def; }
// Used for the SP and SR rows alike, as only the type and the value matter here. It returns by
// value, so a page-range default is built anew on each call, from PageRangePropsBase(true) for the
// document and PageRangePropsBase(false) for the page. A caller can change its copy without
// touching the default.
#define WRT_G8_DEFAULT_SP(K, T, def)                                                                                   \
  static T Get##K##Default() { return def; }
// The initialiser gives the field its value in the constructor, which is why Options() can have an
// empty body and still produce a complete set of defaults.
#define WRT_G8_MEMBER_CB(K, def) bool K = Get##K##Default();
// The m_ prefix keeps the field apart from the number type of the same name. The equality, reset
// and access macros for this form must use the same prefix.
#define WRT_G8_MEMBER_CN(K, T, def) T m_##K = Get##K##Default();
// Expands to, for example, "enum LineFeeds LineFeeds", a field named like its own type. From there
// on the plain name stands for the field, and the type is reachable only with "enum".
#define WRT_G8_MEMBER_CE(K, n, def) enum K K = Get##K##Default();
// The first K is the typedef, the second part the field: FormConversionMethod1
// m_FormConversionMethod1.
#define WRT_G8_MEMBER_CS(K, n, def) K m_##K = Get##K##Default();
// The row itself supplies "enum OCRMode" as the type of that key, so this form needs no special
// case for it. The page-range records are held by value, so copying the options copies them too.
#define WRT_G8_MEMBER_SP(K, T, def) T K = Get##K##Default();
// Like the CN field, m_Name, because each key of this form has a ranged row and so a type of its
// own name.
#define WRT_G8_MEMBER_SR(K, T, def) T m_##K = Get##K##Default();
// For CB, CE and SP rows. It assigns the field directly and not through the setter, so a reset
// involves no range check.
#define WRT_G8_SET_DEFAULT_BY_KEY(K, ...) K = Get##K##Default();
// For CN, CS and SR rows. The plain key name would be a type in this place, and assigning to it
// would not compile, so a form passed to the wrong one of these two macros shows up in the build.
#define WRT_G8_SET_DEFAULT_BY_M(K, ...) m_##K = Get##K##Default();

// A value type: the fields are private and held directly, with no pointers to share, so a copy is
// independent of its source. Inside the class the enumerations and typedefs come first, since the
// generated signatures name them, and the fields come last. Method bodies may use the fields all
// the same, because they are compiled against the complete class. A setter that throws leaves the
// object as it was, while a failing Load leaves it partly filled.
class Options {
public:
  // The 8.0 enumerations, stored as their 8.0 numbers (from 1).
  enum OCRMode : int32_t { ocrAuto = 1, ocrEnabled = 2, ocrDisabled = 3 };
  // Shared by two keys and the name of neither, so no field hides it and it can be written without
  // "enum". The highest number appears again in both S rows, in the count column of both CS rows
  // and as the limit in StrToProp; a further value has to be added in all of them.
  enum FormConversionMethod : int32_t { formIgnore = 1, formAsControl = 2, formAsBitmap = 3 };
  // The margin methods below compare with the number 3, so marginsUseCustom must keep that value.
  // The four margin keys apply under it alone.
  enum PageMargins : int32_t { marginsCalculate = 1, marginsUseDefault = 2, marginsUseCustom = 3 };
  // The numbers are what a settings tree holds: the text "2" is read as lineFeedsWeak. The texts
  // "0" and "4" are refused by StrToProp as an inconsistency, before the setter's range check is
  // reached. Renumbering would silently change the meaning of stored settings.
  enum LineFeeds : int32_t { lineFeedsDefault = 1, lineFeedsWeak = 2, lineFeedsMin = 3 };
  // The one enumeration here with five values. Its limit 5 stands in three places that must agree:
  // the count in the key's row, the ranged row and the call in StrToProp. If only the enumeration
  // grew, the new value would be refused both on loading and by the setter.
  enum Conv2TextFileEncoding : int32_t {
    encodingAscii = 1,
    encodingAsciiExtended = 2,
    // The key's default. By the rule of the CE rows, value - 1, it is taken over into the current
    // settings as 2.
    encodingUtf8 = 3,
    encodingUtf16LE = 4,
    encodingUtf16BE = 5
  };
  // Concerns line ends in text output, with newLinePlatformDefault as the key's default. The text
  // "2" selects newLineLF and "3" selects newLineCrLF.
  enum Conv2TextNewLineFormat : int32_t { newLinePlatformDefault = 1, newLineLF = 2, newLineCrLF = 3 };
  // Written by hand because S rows create no type. The CS macros use the key's name as a type for
  // the field, the default and the methods, and the bounds methods return it.
  typedef FormConversionMethod FormConversionMethod1;
  // An alias like the one above, not a separate type. One StrToProp overload therefore reads both
  // keys, and a second one would be a redefinition.
  typedef FormConversionMethod FormConversionMethod2;
  // The type of each ranged number key, named after it.
  WRT_G8_RANGED_KEYS(WRT_G8_TYPE, WRT_G8_NO_TYPE, WRT_G8_NO_TYPE)

  Options() {}
  // Virtual, so an object of a derived class can be deleted through a pointer to Options.
  // Declaring the destructor also means that no move operations are generated: moving an Options
  // copies it, the page-range records included.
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
// Each row adds one more term, beginning with &&. Within the body the plain name is the field,
// also for enumerations, so CB, CE and SP rows can share this macro.
#define WRT_G8_EQ_BY_KEY(K, ...) &&K == o.K
// The counterpart for CN, CS and SR rows, whose plain name is a type and cannot be compared.
#define WRT_G8_EQ_BY_M(K, ...) &&m_##K == o.m_##K
    // The leading "true" gives the first generated && its left operand. The chain stops at the
    // first key that differs. Page-range records are compared with their own operator. Since a NaN
    // passes the setters' range check, an object can hold one, for example in DX1Basic, and then
    // it does not even equal its own copy.
    return true WRT_G8_OPTIONS_KEYS(WRT_G8_EQ_BY_KEY, WRT_G8_EQ_BY_M, WRT_G8_EQ_BY_KEY, WRT_G8_EQ_BY_M,
                                    WRT_G8_EQ_BY_KEY, WRT_G8_EQ_BY_M);
#undef WRT_G8_EQ_BY_KEY
#undef WRT_G8_EQ_BY_M
  }
  // The plain negation of ==, so an object holding a NaN is unequal to itself as well. Code that
  // uses this to detect changes would see a change each time.
  bool operator!=(const Options& o) const { return !(*this == o); }

  // Every key back at its 8.0 default, in record order.
  void SetDefaults() {
    // The six macros stand in the order of the list's parameters, CB, CN, CE, CS, SP, SR, and each
    // form must get the macro that fits its field name. Load starts with this reset, so a key
    // missing from the tree ends at its default and not at the value it had before the load.
    WRT_G8_OPTIONS_KEYS(WRT_G8_SET_DEFAULT_BY_KEY, WRT_G8_SET_DEFAULT_BY_M, WRT_G8_SET_DEFAULT_BY_KEY,
                        WRT_G8_SET_DEFAULT_BY_M, WRT_G8_SET_DEFAULT_BY_KEY, WRT_G8_SET_DEFAULT_BY_M)
  }

  // Whether a key has an effect under the other keys' values; only reported,
  // never enforced (a key that does not apply keeps its value).
  bool IsForceSpacesForNumbersApplicable() const { return ForceSpaces; }
  // Shares its condition with the method above. ForceSpaces is true by default, so both keys apply
  // in a new object.
  bool IsSmallerSpaceGapApplicable() const { return ForceSpaces; }
  // PageMargins is the field here, not the enumeration, and 3 is marginsUseCustom. The default is
  // marginsCalculate, so in a new object this is false.
  bool IsLeftMarginApplicable() const { return PageMargins == 3; }
  // Depends on the margin mode alone, not on the other margins.
  bool IsRightMarginApplicable() const { return PageMargins == 3; }
  // SetTopMargin does not ask this method: under another mode it still checks the bounds of 0 to
  // 72 and stores the value.
  bool IsTopMarginApplicable() const { return PageMargins == 3; }
  // A bottom margin of 36 set under marginsCalculate is kept and reported as not applicable. Once
  // PageMargins is set to marginsUseCustom the same 36 is reported as applicable, without being
  // set again.
  bool IsBottomMarginApplicable() const { return PageMargins == 3; }
  // False in a new object, because SmartVectGr is true by default. ImagesToBkgrnd itself still
  // reads true there, so its value alone does not tell whether it counts.
  bool IsImagesToBkgrndApplicable() const { return !SmartVectGr; }
  // Under the same switch as the images above: with SmartVectGr on, the key's value is kept but
  // reported as having no effect.
  bool IsLinesToRTFApplicable() const { return !SmartVectGr; }
  // Automatic headers presuppose headers at all. AddHeader is false by default, so this starts out
  // false.
  bool IsAutoHeaderApplicable() const { return AddHeader; }
  // Looks at the footer switch only; turning headers on does not make this key apply.
  bool IsAutoFooterApplicable() const { return AddFooter; }
  // A fixed height counts only when headers are added and not sized automatically. With AddHeader
  // on and AutoHeader off the result is true; turning AutoHeader on makes it false, and so does
  // turning AddHeader off, whatever AutoHeader holds.
  bool IsHeaderSizeApplicable() const { return AddHeader && !AutoHeader; }
  // The same rule with the footer's own two switches, so a header can be automatic while the
  // footer uses its fixed height.
  bool IsFooterSizeApplicable() const { return AddFooter && !AutoFooter; }
  // One limit serves headers and footers together, hence "or": it drops out only when both are
  // off, which is the default state.
  bool IsMaxHeadFootFontSizeApplicable() const { return AddHeader || AddFooter; }
  // The number 1 is ocrAuto, the default, so the key applies in a new object. With ocrEnabled and
  // with ocrDisabled it does not. OCRMode is the field in this place.
  bool IsConvertImagePagesApplicable() const { return OCRMode == 1; }
  // MSWordTables is true by default, so the key applies until Word tables are switched off.
  bool IsMSWordTablesExactApplicable() const { return MSWordTables; }
// Gives keys without a condition a method of the same shape as the ones above, so callers need not
// know which keys depend on others.
#define WRT_G8_APPLICABLE(K)                                                                                           \
  bool Is##K##Applicable() const { return true; }
  // A key that gains a condition must leave this list when its own method is written, as having
  // both would define the method twice. A key found in neither place causes no error here; it
  // merely lacks the method, which shows only when something calls it.
  WRT_G8_ALWAYS_APPLICABLE(WRT_G8_APPLICABLE)
#undef WRT_G8_APPLICABLE

  // The descriptors: each key's text and default, and the bounds of the
  // ranged keys, of the key's own type.
  WRT_G8_OPTIONS_KEYS(WRT_G8_NAME, WRT_G8_NAME, WRT_G8_NAME, WRT_G8_NAME, WRT_G8_NAME, WRT_G8_NAME)
  WRT_G8_OPTIONS_KEYS(WRT_G8_DEFAULT_CB, WRT_G8_DEFAULT_CN, WRT_G8_DEFAULT_CE, WRT_G8_DEFAULT_CS, WRT_G8_DEFAULT_SP,
                      WRT_G8_DEFAULT_SP)
  WRT_G8_RANGED_KEYS(WRT_G8_BOUNDS, WRT_G8_BOUNDS_ENUM, WRT_G8_BOUNDS)

  WRT_G8_OPTIONS_KEYS(WRT_G8_ACCESS_CB, WRT_G8_ACCESS_CN, WRT_G8_ACCESS_CE, WRT_G8_ACCESS_CS, WRT_G8_ACCESS_SP,
                      WRT_G8_ACCESS_SR)
  // The page-range records are also changed in place.
  PageRangePropsBase& GetDefPageRangePropForDocument() { return DefPageRangePropForDocument; }
  // Chosen over the const getter when the object is not const. The reference points into this
  // object, so it is valid only as long as the object lives, and changes made through it take
  // effect at once without passing the setter. On a const Options the generated getter is used,
  // which allows reading only.
  PageRangePropsBase& GetDefPageRangePropForPage() { return DefPageRangePropForPage; }

private:
  // The fields are declared in row order, which is therefore also the order in which they are
  // initialised. SP rows get a field named by the key and SR rows one with m_, so the two forms
  // need different macros here, unlike for the defaults. The fields are private, so outside code
  // changes them through the setters, Load and SetDefaults, or through the two references above.
  WRT_G8_OPTIONS_KEYS(WRT_G8_MEMBER_CB, WRT_G8_MEMBER_CN, WRT_G8_MEMBER_CE, WRT_G8_MEMBER_CS, WRT_G8_MEMBER_SP,
                      WRT_G8_MEMBER_SR)
};

#undef WRT_G8_ACCESS
#undef WRT_G8_TYPE
#undef WRT_G8_NO_TYPE
#undef WRT_G8_NAME
#undef WRT_G8_DEFAULT_CB
#undef WRT_G8_DEFAULT_CN
#undef WRT_G8_DEFAULT_CE
#undef WRT_G8_DEFAULT_CS
#undef WRT_G8_DEFAULT_SP
#undef WRT_G8_SET_DEFAULT_BY_KEY
#undef WRT_G8_SET_DEFAULT_BY_M
#undef WRT_G8_BOUNDS
#undef WRT_G8_BOUNDS_ENUM
#undef WRT_G8_BOUNDS_OF
#undef WRT_G8_ACCESS_CB
#undef WRT_G8_ACCESS_CN
#undef WRT_G8_ACCESS_CE
#undef WRT_G8_ACCESS_CS
#undef WRT_G8_ACCESS_SP
#undef WRT_G8_ACCESS_SR
#undef WRT_G8_MEMBER_CB
#undef WRT_G8_MEMBER_CN
#undef WRT_G8_MEMBER_CE
#undef WRT_G8_MEMBER_CS
#undef WRT_G8_MEMBER_SP
#undef WRT_G8_MEMBER_SR

} // namespace G8

// The 8.0 enumerations' texts: the decimal number (the 32-bit integer reader's
// refusal as it is); a number that is none of the enumeration's values is
// "WRT::inconsistency" with the text, the output unchanged.
// The five enumerations that share a field's name are written "enum", as the
// field hides their plain name.
void StrToProp(const std::wstring& text, enum G8::Options::LineFeeds& value);
// Accepts the numbers 1 to 3. The value is assigned only after the number has been read and
// tested. Load reads into a temporary, so a refused text does not reach the field in any case.
void StrToProp(const std::wstring& text, enum G8::Options::PageMargins& value);
// Declared in WRT, while the enumeration belongs to a class in G8. Argument-dependent lookup
// searches G8 and does not find the function. The template that reads the values calls StrToProp
// by its plain name, so this declaration must be visible before that template, which including
// this header ensures.
void StrToProp(const std::wstring& text, enum G8::Options::OCRMode& value);
// Accepts 1 to 3. Load then passes the result through the setter, whose range check repeats the
// limits, so the two must be changed together.
void StrToProp(const std::wstring& text, enum G8::Options::Conv2TextNewLineFormat& value);
// Reads both FormConversionMethod1 and FormConversionMethod2, since both names are aliases of this
// enumeration. No field has its name, so "enum" is not needed.
void StrToProp(const std::wstring& text, G8::Options::FormConversionMethod& value);
// Accepts 1 to 5, so "5" gives encodingUtf16BE and "6" is an inconsistency.
void StrToProp(const std::wstring& text, enum G8::Options::Conv2TextFileEncoding& value);

} // namespace WRT
} // namespace Brevanteclor
