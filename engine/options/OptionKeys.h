#pragma once
// The one description of the option set's keys, in key order. Every use of
// the keys (members, limits, defaults, setters, comparison, saving, loading,
// the conversions from the older records and the tests) expands these lists,
// so a key is named, limited and defaulted in exactly one place.
//
// Row forms, each taking the key's name first:
//   B(Name, default)                   a bool, set plainly
//   N(Name, type, min, max, default)   a number of its own type alias, range-checked
//   E(Name, type, min, max, default)   an enumeration (type: the enumeration), range-checked
//   S(Name, default)                   a wide text with a rule of its own
//   P(Name)                            a page-range record, assigned whole
//   R(Name, type)                      a sub-record, assigned whole
// Limits are inclusive; WRT_OPT_DMAX is the largest finite double.
#include <limits>

#define WRT_OPT_DMAX (std::numeric_limits<double>::max())

#define WRT_OPTIONS_OCR_KEYS(B, N, E, S, P, R)                                                                         \
  E(Mode, Mode, automatic, disabled, automatic)                                                                        \
  N(InputSPI, uint32_t, 1u, 9600u, 300u)                                                                               \
  N(SourceBitmapMaxSize, uint32_t, 100u, 500u, 300u)                                                                   \
  B(AllowReducingInputSPI, false)                                                                                      \
  N(BrighteningFactor, uint8_t, 0, 100, 50)                                                                            \
  E(DecompositionMode, DecompositionMode, decompositionLegacy, decompositionStd, decompositionStd)                     \
  E(RecognitionMode, RecognitionMode, recognitionLegacy, recognitionAccurate, recognitionAccurate)                     \
  B(DeskewImage, true)                                                                                                 \
  B(ForceSpaces, true)                                                                                                 \
  B(ExtractInvalidChars, false)                                                                                        \
  B(SortGlyphsInRows, true)                                                                                            \
  N(MinFontSize, double, 1.0, WRT_OPT_DMAX, 1.0)                                                                       \
  B(ExtractBitmaps, false)                                                                                             \
  B(CalcVLs, true)

#define WRT_OPTIONS_R2V_KEYS(B, N, E, S, P, R)                                                                         \
  E(Mode, Mode, automatic, disabled, automatic)                                                                        \
  N(InputSPI, uint32_t, 1u, 9600u, 300u)                                                                               \
  N(SourceBitmapMaxSize, uint32_t, 100u, 500u, 300u)                                                                   \
  B(AllowReducingInputSPI, false)

#define WRT_OPTIONS_KEYS(B, N, E, S, P, R)                                                                             \
  S(Name, L"")                                                                                                         \
  B(NumFormatExcelBrackets, true)                                                                                      \
  B(RotTokensToExcel, false)                                                                                           \
  B(WordLineSpacingForFrames, false)                                                                                   \
  B(KeepOrigFontNames, false)                                                                                          \
  N(DefaultConversionFactorDX, double, 30.0, 125.0, 125.0)                                                             \
  B(ForceSpaces, true)                                                                                                 \
  B(ForceSpacesForNumbers, false)                                                                                      \
  B(SmallerSpaceGap, false)                                                                                            \
  B(ShowInvalidUnicodeChars, false)                                                                                    \
  B(EliminateRepeatedChars, true)                                                                                      \
  B(EliminateRepeatedForExcelOnly, true)                                                                               \
  B(SplitBkgrImage, true)                                                                                              \
  P(DefPageRangePropForRange)                                                                                          \
  P(DefPageRangePropForPage)                                                                                           \
  B(RotatedCharsToBkgrnd, false)                                                                                       \
  N(DX1Basic, double, -WRT_OPT_DMAX, WRT_OPT_DMAX, 3.5)                                                                \
  N(TokenMinLength, double, 0.001, 1000.0, 1.0)                                                                        \
  N(ColParMinWidth, double, 0.01, WRT_OPT_DMAX, 97.2)                                                                  \
  N(ColParMinWidthShifted, double, 0.01, WRT_OPT_DMAX, 3.0)                                                            \
  N(MinVertShift, double, 0.0, WRT_OPT_DMAX, 1.5)                                                                      \
  N(FooterDistance, double, 0.0, WRT_OPT_DMAX, 20.0)                                                                   \
  B(Landscape, true)                                                                                                   \
  B(EliminateOverlapped, true)                                                                                         \
  B(EliminateOverlappedLater, true)                                                                                    \
  B(ShowOverlappedSameSize, false)                                                                                     \
  B(HorLinesToUnderlined, true)                                                                                        \
  B(ProcessAnnots, true)                                                                                               \
  B(ProcessSubSupers, true)                                                                                            \
  B(KeepFontScaleOnPage, true)                                                                                         \
  B(UseHorGraphicLines, true)                                                                                          \
  N(HorGraphicLineMinLen, double, 0.0, WRT_OPT_DMAX, 200.0)                                                            \
  B(UseVertGraphicLines, true)                                                                                         \
  N(VertGraphicLineMinLen, double, 0.0, WRT_OPT_DMAX, 200.0)                                                           \
  B(UseFilledRectBorders, false)                                                                                       \
  B(UseFilledRects, true)                                                                                              \
  B(UseZOrder, true)                                                                                                   \
  B(UseClippingPath, true)                                                                                             \
  N(VectGrAccuracy, double, 0.000001, 1000000.0, 0.01)                                                                 \
  N(PageAutoRotationThreshold, double, 0.0, 100.0, 10.0)                                                               \
  B(UseFrenchAccent, true)                                                                                             \
  N(HeaderLineSpacing, double, -WRT_OPT_DMAX, WRT_OPT_DMAX, 12.0)                                                      \
  B(ShadingTilingOn, true)                                                                                             \
  B(DotsAfterToken, true)                                                                                              \
  B(AdjustParWidth, false)                                                                                             \
  B(BoldInRTF, true)                                                                                                   \
  B(StrikeInRTF, true)                                                                                                 \
  B(DeleteTokSections, true)                                                                                           \
  B(ReverseArabicInRtfPPT, true)                                                                                       \
  B(ReverseArabicInExcel, true)                                                                                        \
  B(KeepEmptyHLRowsExcel, true)                                                                                        \
  N(ScalingForFontExpandUpLimit, uint8_t, 100, 200, 150)                                                               \
  N(NumOfRowsForGlyphGap, uint32_t, 1u, 200u, 15u)                                                                     \
  N(NumOfSpacesForGlyphGap, uint32_t, 1u, 2u, 2u)                                                                      \
  N(CustVLineHitTokenRate, uint32_t, 0u, 100u, 20u)                                                                    \
  R(OCR, _OCR)                                                                                                         \
  N(FormConversionMethod1, FormConversionMethod, ignore, asBitmap, asBitmap)                                           \
  N(FormConversionMethod2, FormConversionMethod, ignore, asBitmap, ignore)                                             \
  B(ExcelSpacing, true)                                                                                                \
  B(ExcelFonts, true)                                                                                                  \
  B(ExcelSingleWorksheet, true)                                                                                        \
  N(LeftMargin, double, 0.0, 72.0, 0.0)                                                                                \
  N(RightMargin, double, 0.0, 72.0, 0.0)                                                                               \
  N(TopMargin, double, 0.0, 72.0, 0.0)                                                                                 \
  N(BottomMargin, double, 0.0, 72.0, 0.0)                                                                              \
  E(PageMargins, PageMargins, calculate, useCustom, calculate)                                                         \
  B(TrailMinusesExcel, false)                                                                                          \
  B(KeepSeparateUSD, false)                                                                                            \
  B(SmartVectGr, true)                                                                                                 \
  B(ImagesToBkgrnd, true)                                                                                              \
  B(ImagesToHeaderFooter, true)                                                                                        \
  B(DownsampleImages, true)                                                                                            \
  N(ImageSPI, uint32_t, 18u, 1200u, 150u)                                                                              \
  E(ImageSizeMainParam, ImageSizeMainParam, spi, height, spi)                                                          \
  N(ImageWidth, uint32_t, 1u, 4294967295u, 1000u)                                                                      \
  N(ImageHeight, uint32_t, 1u, 4294967295u, 1000u)                                                                     \
  N(ImageJPEGQuality, uint8_t, 1, 100, 90)                                                                             \
  N(ImageGIFFrameDelay, uint16_t, 0, 65535, 0)                                                                         \
  B(LinesToRTF, false)                                                                                                 \
  B(AnchorVGrToPar, false)                                                                                             \
  B(AnchorGraphicsToPar, false)                                                                                        \
  B(EuropNumbers, false)                                                                                               \
  B(DataAsTxt, true)                                                                                                   \
  B(KeepHyphens, false)                                                                                                \
  B(ExcelTableUnfold, false)                                                                                           \
  B(AddHeader, false)                                                                                                  \
  B(AddFooter, false)                                                                                                  \
  B(AutoHeader, false)                                                                                                 \
  B(AutoFooter, false)                                                                                                 \
  B(DrawHeadFootIfNoTokInside, false)                                                                                  \
  B(DrawHeadFootOn1stPage, false)                                                                                      \
  B(DifferentHeadersFooters, false)                                                                                    \
  N(KPagesToCalcHeadFoot, uint32_t, 2u, 10u, 6u)                                                                       \
  N(HeaderSize, double, 0.0, WRT_OPT_DMAX, 36.0)                                                                       \
  N(FooterSize, double, 0.0, WRT_OPT_DMAX, 36.0)                                                                       \
  N(HeaderSizeTopLimit, double, 0.0, WRT_OPT_DMAX, 108.0)                                                              \
  N(FooterSizeTopLimit, double, 0.0, WRT_OPT_DMAX, 108.0)                                                              \
  N(MaxHeadFootFontSize, double, 1.0, WRT_OPT_DMAX, 20.0)                                                              \
  E(LineFeeds, LineFeeds, lineFeedsDefault, lineFeedsMin, lineFeedsDefault)                                            \
  B(MergeConsecLinesToPolyLine, false)                                                                                 \
  B(ACADUnitsMM, true)                                                                                                 \
  N(TransitionX, double, -WRT_OPT_DMAX, WRT_OPT_DMAX, 0.0)                                                             \
  N(TransitionY, double, -WRT_OPT_DMAX, WRT_OPT_DMAX, 0.0)                                                             \
  B(AutoCADColored, false)                                                                                             \
  B(ConvertImagePages, false)                                                                                          \
  B(ZeroWidthForACADLines, false)                                                                                      \
  B(MSWordTables, true)                                                                                                \
  B(MSWordTablesExact, true)                                                                                           \
  B(MSWordTablesExtended, true)                                                                                        \
  N(MSWordTableHLnLenMin, double, 5.0, 100.0, 10.0)                                                                    \
  N(FontRoundUpValueRTF, double, 0.0, 0.5, 0.15)                                                                       \
  B(UnicodeExpandLigatures, true)                                                                                      \
  E(Conv2TextFileEncoding, Conv2TextFileEncoding, ascii, utf16BE, utf8)                                                \
  E(Conv2TextNewLineFormat, Conv2TextNewLineFormat, platformDefault, crLF, platformDefault)                            \
  B(Impove1TokRowPosExcel, false)                                                                                      \
  B(ColParToPlainText, false)                                                                                          \
  B(NoGraphicsInRTF, false)                                                                                            \
  B(NoColPars, false)                                                                                                  \
  B(NoRightIndent, false)                                                                                              \
  B(NoJustifyAlign, false)                                                                                             \
  B(LFInEachParRow, false)                                                                                             \
  B(LineBreaks, true)                                                                                                  \
  B(TabsInParNew, true)                                                                                                \
  B(ExtraRowsExcel, false)                                                                                             \
  B(EliminateEmptyRows, false)                                                                                         \
  B(ExcelColumnsText, false)                                                                                           \
  B(KeepAllSpaces, false)                                                                                              \
  B(RemoveAllUnderscores, false)                                                                                       \
  B(NoTables, false)                                                                                                   \
  N(NumOfRowsBetweenPagesExcel, uint32_t, 0u, 4294967295u, 1u)                                                         \
  B(MakeMSPowerPointVisible, false)                                                                                    \
  B(SeparateEqualSigns, true)                                                                                          \
  E(DateFormat, DateFormat, american, british, american)                                                               \
  B(MultithreadedConversion, true)                                                                                     \
  N(OutputColorModelSpace, ColorModelSpace, gsGamma_1_8, appleRGB, sRGB)                                               \
  B(ConvertInvisibleText, false)                                                                                       \
  N(Scale, double, 0.000001, WRT_OPT_DMAX, 1.0)                                                                        \
  E(ResImageFormat, ResImageFormat, jpeg, png, jpeg)                                                                   \
  S(ResDirNamePostfix, L"_files")                                                                                      \
  S(MultOutputFileNameDelim, L"-")                                                                                     \
  E(GlyphMetricsSource4TokenInfo, GlyphMetricsSource4TokenInfo, textMatrix, fontAny, textMatrix)                       \
  S(DSVDelimiter, L",")                                                                                                \
  B(P2SPIgnoreCharMapErrors, true)                                                                                     \
  B(P2SPAbortIfNoChange, false)                                                                                        \
  R(R2V, _R2V)
