#pragma once
// The option set of one conversion: the keys the engine core and its search and
// plain-text roads read, each with its default. Numeric setters refuse a value
// outside the key's limits with "WRT::outOfRange".
#include "engine/templates/PageRangePropsBase.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

class Options {
public:
  enum Conv2TextNewLineFormat : int32_t { platformDefault = 0, lf = 1, crLF = 2 };
  enum Conv2TextFileEncoding : int32_t { ascii = 0, asciiExtended = 1, utf8 = 2, utf16LE = 3, utf16BE = 4 };
  enum FormConversionMethod : int32_t { asText = 0, asFormFields = 1, asBitmap = 2 };

  class _OCR {
  public:
    enum Mode : int32_t { automatic = 0, enabled = 1, disabled = 2 };
    Mode GetMode() const { return m_mode; }
    void SetMode(Mode value);
    bool GetForceSpaces() const { return m_forceSpaces; }
    void SetForceSpaces(bool value) { m_forceSpaces = value; }
    bool GetExtractInvalidChars() const { return m_extractInvalidChars; }
    void SetExtractInvalidChars(bool value) { m_extractInvalidChars = value; }

  private:
    Mode m_mode = automatic;
    bool m_forceSpaces = true;
    bool m_extractInvalidChars = false;
  };

  Options() {}

  bool GetKeepOrigFontNames() const { return m_keepOrigFontNames; }
  void SetKeepOrigFontNames(bool value) { m_keepOrigFontNames = value; }
  double GetDefaultConversionFactorDX() const { return m_defaultConversionFactorDX; }
  void SetDefaultConversionFactorDX(double value);
  bool GetForceSpaces() const { return m_forceSpaces; }
  void SetForceSpaces(bool value) { m_forceSpaces = value; }
  bool GetForceSpacesForNumbers() const { return m_forceSpacesForNumbers; }
  void SetForceSpacesForNumbers(bool value) { m_forceSpacesForNumbers = value; }
  bool GetSmallerSpaceGap() const { return m_smallerSpaceGap; }
  void SetSmallerSpaceGap(bool value) { m_smallerSpaceGap = value; }
  bool GetShowInvalidUnicodeChars() const { return m_showInvalidUnicodeChars; }
  void SetShowInvalidUnicodeChars(bool value) { m_showInvalidUnicodeChars = value; }
  bool GetEliminateRepeatedChars() const { return m_eliminateRepeatedChars; }
  void SetEliminateRepeatedChars(bool value) { m_eliminateRepeatedChars = value; }
  bool GetEliminateRepeatedForExcelOnly() const { return m_eliminateRepeatedForExcelOnly; }
  void SetEliminateRepeatedForExcelOnly(bool value) { m_eliminateRepeatedForExcelOnly = value; }
  double GetPageAutoRotationThreshold() const { return m_pageAutoRotationThreshold; }
  void SetPageAutoRotationThreshold(double value);
  bool GetShadingTilingOn() const { return m_shadingTilingOn; }
  void SetShadingTilingOn(bool value) { m_shadingTilingOn = value; }
  uint32_t GetNumOfRowsForGlyphGap() const { return m_numOfRowsForGlyphGap; }
  void SetNumOfRowsForGlyphGap(uint32_t value);
  uint32_t GetNumOfSpacesForGlyphGap() const { return m_numOfSpacesForGlyphGap; }
  void SetNumOfSpacesForGlyphGap(uint32_t value);
  FormConversionMethod GetFormConversionMethod1() const { return m_formConversionMethod1; }
  void SetFormConversionMethod1(FormConversionMethod value);
  bool GetLinesToRTF() const { return m_linesToRTF; }
  void SetLinesToRTF(bool value) { m_linesToRTF = value; }
  bool GetConvertImagePages() const { return m_convertImagePages; }
  void SetConvertImagePages(bool value) { m_convertImagePages = value; }
  Conv2TextFileEncoding GetConv2TextFileEncoding() const { return m_conv2TextFileEncoding; }
  void SetConv2TextFileEncoding(Conv2TextFileEncoding value);
  Conv2TextNewLineFormat GetConv2TextNewLineFormat() const { return m_conv2TextNewLineFormat; }
  void SetConv2TextNewLineFormat(Conv2TextNewLineFormat value);
  bool GetMultithreadedConversion() const { return m_multithreadedConversion; }
  void SetMultithreadedConversion(bool value) { m_multithreadedConversion = value; }
  bool GetConvertInvisibleText() const { return m_convertInvisibleText; }
  void SetConvertInvisibleText(bool value) { m_convertInvisibleText = value; }
  double GetScale() const { return m_scale; }
  void SetScale(double value);
  // Reading a PDF page into tokens.
  bool GetUseClippingPath() const { return m_useClippingPath; }
  void SetUseClippingPath(bool value) { m_useClippingPath = value; }
  bool GetUseZOrder() const { return m_useZOrder; }
  void SetUseZOrder(bool value) { m_useZOrder = value; }
  bool GetUseFilledRects() const { return m_useFilledRects; }
  void SetUseFilledRects(bool value) { m_useFilledRects = value; }
  bool GetUseHorGraphicLines() const { return m_useHorGraphicLines; }
  void SetUseHorGraphicLines(bool value) { m_useHorGraphicLines = value; }
  bool GetUseVertGraphicLines() const { return m_useVertGraphicLines; }
  void SetUseVertGraphicLines(bool value) { m_useVertGraphicLines = value; }
  // The sides of wide filled rectangles become vertical lines too.
  bool GetUseFilledRectBorders() const { return m_useFilledRectBorders; }
  void SetUseFilledRectBorders(bool value) { m_useFilledRectBorders = value; }
  // Tolerance of the point-in-polygon and crossing tests on painted paths
  // (1e-6 to 1e6; anything else, NaN included, is refused with outOfRange).
  double GetVectGrAccuracy() const { return m_vectGrAccuracy; }
  void SetVectGrAccuracy(double value);
  bool GetSplitBkgrImage() const { return m_splitBkgrImage; }
  void SetSplitBkgrImage(bool value) { m_splitBkgrImage = value; }
  bool GetRotatedCharsToBkgrnd() const { return m_rotatedCharsToBkgrnd; }
  void SetRotatedCharsToBkgrnd(bool value) { m_rotatedCharsToBkgrnd = value; }
  // Samples per inch of background images.
  double GetImageSPI() const { return m_imageSPI; }
  void SetImageSPI(double value) { m_imageSPI = value; }
  int32_t GetOutputColorModelSpace() const { return m_outputColorModelSpace; }
  void SetOutputColorModelSpace(int32_t value) { m_outputColorModelSpace = value; }
  bool GetProcessAnnots() const { return m_processAnnots; }
  void SetProcessAnnots(bool value) { m_processAnnots = value; }
  // 0: glyph boxes from the font size; 1 and 2: from the font's box.
  int32_t GetGlyphMetricsSource4TokenInfo() const { return m_glyphMetricsSource4TokenInfo; }
  void SetGlyphMetricsSource4TokenInfo(int32_t value) { m_glyphMetricsSource4TokenInfo = value; }
  bool GetUnicodeExpandLigatures() const { return m_unicodeExpandLigatures; }
  void SetUnicodeExpandLigatures(bool value) { m_unicodeExpandLigatures = value; }
  const std::wstring& GetMultOutputFileNameDelim() const { return m_multOutputFileNameDelim; }
  // Refuses a delimiter that could leave the output folder ('/', NUL) with "WRT::wrongParam".
  void SetMultOutputFileNameDelim(const std::wstring& value);

  // Finishing, editing and querying tokens.
  bool GetDotsAfterToken() const { return m_dotsAfterToken; }
  void SetDotsAfterToken(bool value) { m_dotsAfterToken = value; }
  // Narrower text tokens are discarded (points; 0.001 to 1000).
  double GetTokenMinLength() const { return m_tokenMinLength; }
  void SetTokenMinLength(double value);
  // Order of day and month in dates: 1 day first, otherwise month first.
  int32_t GetDateFormat() const { return m_dateFormat; }
  void SetDateFormat(int32_t value) { m_dateFormat = value; }
  bool GetEuropNumbers() const { return m_europNumbers; }
  void SetEuropNumbers(bool value) { m_europNumbers = value; }
  bool GetTrailMinusesExcel() const { return m_trailMinusesExcel; }
  void SetTrailMinusesExcel(bool value) { m_trailMinusesExcel = value; }
  bool GetRotTokensToExcel() const { return m_rotTokensToExcel; }
  void SetRotTokensToExcel(bool value) { m_rotTokensToExcel = value; }
  // Delimiter of delimiter-separated text; "WRT::wrongParam" for an empty one
  // or one holding a double quote.
  const std::wstring& GetDSVDelimiter() const { return m_dsvDelimiter; }
  void SetDSVDelimiter(const std::wstring& value);
  // Empty rows between the pages of a spreadsheet (0 to 1000).
  int32_t GetNumOfRowsBetweenPagesExcel() const { return m_numOfRowsBetweenPagesExcel; }
  void SetNumOfRowsBetweenPagesExcel(int32_t value);
  bool GetKeepSeparateUSD() const { return m_keepSeparateUSD; }
  void SetKeepSeparateUSD(bool value) { m_keepSeparateUSD = value; }
  bool GetStrikeInRTF() const { return m_strikeInRTF; }
  void SetStrikeInRTF(bool value) { m_strikeInRTF = value; }
  // Share of a token's width (percent) that a column line may cut into.
  int32_t GetCustVLineHitTokenRate() const { return m_custVLineHitTokenRate; }
  void SetCustVLineHitTokenRate(int32_t value) { m_custVLineHitTokenRate = value; }

  // Page headers and footers: marked by position (points from the top and
  // from the bottom) and font size; with the automatic forms confirmed by text.
  bool GetAddHeader() const { return m_addHeader; }
  void SetAddHeader(bool value) { m_addHeader = value; }
  bool GetAddFooter() const { return m_addFooter; }
  void SetAddFooter(bool value) { m_addFooter = value; }
  bool GetAutoHeader() const { return m_autoHeader; }
  void SetAutoHeader(bool value) { m_autoHeader = value; }
  bool GetAutoFooter() const { return m_autoFooter; }
  void SetAutoFooter(bool value) { m_autoFooter = value; }
  bool GetDifferentHeadersFooters() const { return m_differentHeadersFooters; }
  void SetDifferentHeadersFooters(bool value) { m_differentHeadersFooters = value; }
  double GetHeaderSize() const { return m_headerSize; }
  void SetHeaderSize(double value) { m_headerSize = value; }
  double GetFooterSize() const { return m_footerSize; }
  void SetFooterSize(double value) { m_footerSize = value; }
  double GetHeaderLineSpacing() const { return m_headerLineSpacing; }
  void SetHeaderLineSpacing(double value) { m_headerLineSpacing = value; }
  double GetMaxHeadFootFontSize() const { return m_maxHeadFootFontSize; }
  void SetMaxHeadFootFontSize(double value) { m_maxHeadFootFontSize = value; }

  // Column paragraphs: the narrowest column (points), the narrowest column
  // that a conflict pair keeps from merging, and the vertical rules that
  // separate columns (used at all, and from which length in points).
  double GetColParMinWidth() const { return m_colParMinWidth; }
  void SetColParMinWidth(double value);
  double GetColParMinWidthShifted() const { return m_colParMinWidthShifted; }
  void SetColParMinWidthShifted(double value);
  // UseVertGraphicLines (with the graphic-line options above) also says
  // whether vertical rules separate columns.
  double GetVertGraphicLineMinLen() const { return m_vertGraphicLineMinLen; }
  void SetVertGraphicLineMinLen(double value);

  // --- Column paragraphs and word-processor tables ---
  // No column paragraphs are looked for at all.
  bool GetNoColPars() const { return m_noColPars; }
  void SetNoColPars(bool value) { m_noColPars = value; }
  // A horizontal rule at least this long (points) ends a column set whose
  // columns it crosses (UseHorGraphicLines).
  double GetHorGraphicLineMinLen() const { return m_horGraphicLineMinLen; }
  void SetHorGraphicLineMinLen(double value);
  // Text this far (points) above the page's bottom edge or lower is a footer
  // and ends the column-paragraph pass, unless it fits the columns.
  double GetFooterDistance() const { return m_footerDistance; }
  void SetFooterDistance(double value);
  // Ruled tables of the page are found for the word-processing writers;
  // the extended form lets the grid pass extend, snap and add lines.
  bool GetMSWordTables() const { return m_msWordTables; }
  void SetMSWordTables(bool value) { m_msWordTables = value; }
  bool GetMSWordTablesExtended() const { return m_msWordTablesExtended; }
  void SetMSWordTablesExtended(bool value) { m_msWordTablesExtended = value; }
  // The shortest horizontal rule (points) that starts a ruled table.
  double GetMSWordTableHLnLenMin() const { return m_msWordTableHLnLenMin; }
  void SetMSWordTableHLnLenMin(double value);
  // --- end of column paragraphs and word-processor tables ---

  const PageRangePropsBase& GetDefPageRangePropForPage() const { return m_defPageRangePropForPage; }
  void SetDefPageRangePropForPage(const PageRangePropsBase& value) { m_defPageRangePropForPage = value; }
  const PageRangePropsBase& GetDefPageRangePropForRange() const { return m_defPageRangePropForRange; }
  void SetDefPageRangePropForRange(const PageRangePropsBase& value) { m_defPageRangePropForRange = value; }

  const _OCR& GetOCR() const { return m_ocr; }
  _OCR& GetOCR() { return m_ocr; }
  // Every row of a page counts as running text.
  bool GetNoTables() const { return m_noTables; }
  void SetNoTables(bool value) { m_noTables = value; }
  // Reading order: the sort frees the table sections when its caller asks it to.
  bool GetDeleteTokSections() const { return m_deleteTokSections; }
  void SetDeleteTokSections(bool value) { m_deleteTokSections = value; }

  // Text-token building: blanks, underscores, overprinted glyphs, accents,
  // raised runs, rules of equal signs and dot leaders.
  bool GetKeepAllSpaces() const { return m_keepAllSpaces; }
  void SetKeepAllSpaces(bool value) { m_keepAllSpaces = value; }
  bool GetRemoveAllUnderscores() const { return m_removeAllUnderscores; }
  void SetRemoveAllUnderscores(bool value) { m_removeAllUnderscores = value; }
  bool GetEliminateOverlapped() const { return m_eliminateOverlapped; }
  void SetEliminateOverlapped(bool value) { m_eliminateOverlapped = value; }
  bool GetEliminateOverlappedLater() const { return m_eliminateOverlappedLater; }
  void SetEliminateOverlappedLater(bool value) { m_eliminateOverlappedLater = value; }
  bool GetShowOverlappedSameSize() const { return m_showOverlappedSameSize; }
  void SetShowOverlappedSameSize(bool value) { m_showOverlappedSameSize = value; }
  bool GetUseFrenchAccent() const { return m_useFrenchAccent; }
  void SetUseFrenchAccent(bool value) { m_useFrenchAccent = value; }
  bool GetProcessSubSupers() const { return m_processSubSupers; }
  void SetProcessSubSupers(bool value) { m_processSubSupers = value; }
  bool GetSeparateEqualSigns() const { return m_separateEqualSigns; }
  void SetSeparateEqualSigns(bool value) { m_separateEqualSigns = value; }
  // Dot leaders stay in the text of their tokens (the text roads read them
  // as drawn) instead of being cut off into the token's leader end.
  bool GetKeepLeaderText() const { return m_keepLeaderText; }
  void SetKeepLeaderText(bool value) { m_keepLeaderText = value; }
  // Space threshold factor of text-token building; any finite value
  // (infinities are "WRT::outOfRange").
  double GetDX1Basic() const { return m_dx1Basic; }
  void SetDX1Basic(double value);
  // --- end of text-token building ---

private:
  bool m_keepOrigFontNames = false;
  double m_defaultConversionFactorDX = 125;
  bool m_forceSpaces = true;
  bool m_forceSpacesForNumbers = false;
  bool m_smallerSpaceGap = false;
  bool m_showInvalidUnicodeChars = false;
  bool m_eliminateRepeatedChars = true;
  bool m_eliminateRepeatedForExcelOnly = true;
  double m_pageAutoRotationThreshold = 10;
  bool m_shadingTilingOn = true;
  uint32_t m_numOfRowsForGlyphGap = 15;
  uint32_t m_numOfSpacesForGlyphGap = 2;
  FormConversionMethod m_formConversionMethod1 = asBitmap;
  bool m_linesToRTF = false;
  bool m_convertImagePages = false;
  Conv2TextFileEncoding m_conv2TextFileEncoding = utf8;
  Conv2TextNewLineFormat m_conv2TextNewLineFormat = platformDefault;
  bool m_multithreadedConversion = true;
  bool m_convertInvisibleText = false;
  double m_scale = 1;
  bool m_useClippingPath = true;
  bool m_useZOrder = true;
  bool m_useFilledRects = true;
  bool m_useHorGraphicLines = true;
  bool m_useVertGraphicLines = true;
  bool m_useFilledRectBorders = false;
  double m_vectGrAccuracy = 0.01;
  bool m_splitBkgrImage = false;
  bool m_rotatedCharsToBkgrnd = false;
  double m_imageSPI = 150;
  int32_t m_outputColorModelSpace = 2;
  bool m_processAnnots = true;
  int32_t m_glyphMetricsSource4TokenInfo = 0;
  bool m_unicodeExpandLigatures = true;
  std::wstring m_multOutputFileNameDelim = L"-";
  PageRangePropsBase m_defPageRangePropForPage;
  PageRangePropsBase m_defPageRangePropForRange;
  _OCR m_ocr;
  bool m_dotsAfterToken = true;
  double m_tokenMinLength = 1;
  int32_t m_dateFormat = 0;
  bool m_europNumbers = false;
  bool m_trailMinusesExcel = false;
  bool m_rotTokensToExcel = false;
  std::wstring m_dsvDelimiter = L",";
  int32_t m_numOfRowsBetweenPagesExcel = 0;
  bool m_keepSeparateUSD = false;
  bool m_strikeInRTF = false;
  int32_t m_custVLineHitTokenRate = 10;
  bool m_addHeader = false;
  bool m_addFooter = false;
  bool m_autoHeader = false;
  bool m_autoFooter = false;
  bool m_differentHeadersFooters = false;
  double m_headerSize = 0;
  double m_footerSize = 0;
  double m_headerLineSpacing = 0;
  double m_maxHeadFootFontSize = 14;
  bool m_noTables = false;
  // Reading order.
  bool m_deleteTokSections = true;
  double m_colParMinWidth = 97.2;
  double m_colParMinWidthShifted = 3;
  double m_vertGraphicLineMinLen = 200;
  // Column paragraphs and word-processor tables.
  bool m_noColPars = false;
  double m_horGraphicLineMinLen = 200;
  double m_footerDistance = 20;
  bool m_msWordTables = true;
  bool m_msWordTablesExtended = false;
  double m_msWordTableHLnLenMin = 10;
  // Text-token building.
  bool m_keepAllSpaces = false;
  bool m_removeAllUnderscores = false;
  bool m_eliminateOverlapped = true;
  bool m_eliminateOverlappedLater = true;
  bool m_showOverlappedSameSize = false;
  bool m_useFrenchAccent = true;
  bool m_processSubSupers = true;
  bool m_separateEqualSigns = true;
  bool m_keepLeaderText = true;
  double m_dx1Basic = 3.5;
  // --- end of text-token building ---
};

} // namespace WRT
} // namespace Brevanteclor
