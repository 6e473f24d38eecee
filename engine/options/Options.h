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

  const PageRangePropsBase& GetDefPageRangePropForPage() const { return m_defPageRangePropForPage; }
  void SetDefPageRangePropForPage(const PageRangePropsBase& value) { m_defPageRangePropForPage = value; }
  const PageRangePropsBase& GetDefPageRangePropForRange() const { return m_defPageRangePropForRange; }
  void SetDefPageRangePropForRange(const PageRangePropsBase& value) { m_defPageRangePropForRange = value; }

  const _OCR& GetOCR() const { return m_ocr; }
  _OCR& GetOCR() { return m_ocr; }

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
};

} // namespace WRT
} // namespace Brevanteclor
