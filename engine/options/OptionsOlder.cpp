// The option set from the older settings: the 7.0 texts, and the option
// records of 8.0 and 9.0. Every value goes through the current setters, in
// 64-bit arithmetic, into a copy that replaces the set only when all of it
// was taken over.
#include "engine/Raise.h"
#include "engine/options/G8Options.h"
#include "engine/options/G9Options.h"
#include "engine/options/Options.h"
#include "engine/properties/Property.h"
#include "engine/templates/PropertyNodes.h"

#include <type_traits>

namespace Brevanteclor {
namespace WRT {

namespace OptionsOlderDetail {

bool ReadBool(const std::wstring& text) {
  bool value = false;
  StrToProp(text, value);
  return value;
}

typedef void (*Apply7)(Options& read, const std::wstring& text, bool client);

struct Name7 {
  const wchar_t* name;
  bool server;
  Apply7 apply;
};

// The 7.0 names (exact case) and how each becomes current keys; the server
// form knows the names marked true.
const Name7 names7[] = {
    {L"UseOCR", true,
     [](Options& o, const std::wstring& t, bool) {
       const int32_t v = PropertyNodes::ReadInt32(t);
       if (v < 1 || v > 3)
         WRT_THROW(wrongFormat, v);
       o.GetOCR().SetMode(static_cast<Options::_OCR::Mode>(v - 1));
     }},
    {L"Margins", true,
     [](Options& o, const std::wstring& t, bool) {
       // Inches, 0 to 1.
       double v = 0;
       StrToProp(t, v);
       if (!(v >= 0 && v <= 1))
         WRT_THROW(wrongFormat);
       o.SetLeftMargin(v * 72);
       o.SetRightMargin(v * 72);
       o.SetTopMargin(v * 72);
       o.SetBottomMargin(v * 72);
     }},
    {L"VectorGraphicsToRTF", true, [](Options& o, const std::wstring& t, bool) { o.SetLinesToRTF(ReadBool(t)); }},
    {L"bTrailMinusesExcel", true, [](Options& o, const std::wstring& t, bool) { o.SetTrailMinusesExcel(ReadBool(t)); }},
    {L"SmartVectGr", false, [](Options& o, const std::wstring& t, bool) { o.SetSmartVectGr(ReadBool(t)); }},
    {L"bImagesToBkgrnd", true, [](Options& o, const std::wstring& t, bool) { o.SetImagesToBkgrnd(ReadBool(t)); }},
    {L"bEuropNumbers", true, [](Options& o, const std::wstring& t, bool) { o.SetEuropNumbers(ReadBool(t)); }},
    {L"bForceSpaces", true, [](Options& o, const std::wstring& t, bool) { o.SetForceSpaces(ReadBool(t)); }},
    {L"bForceSpacesForNumbers", true,
     [](Options& o, const std::wstring& t, bool) { o.SetForceSpacesForNumbers(ReadBool(t)); }},
    {L"bEliminateRepeatedChars", true,
     [](Options& o, const std::wstring& t, bool) { o.SetEliminateRepeatedChars(ReadBool(t)); }},
    {L"bEliminateRepeatedForExcelOnly", false,
     [](Options& o, const std::wstring& t, bool) { o.SetEliminateRepeatedForExcelOnly(ReadBool(t)); }},
    {L"bKeepSeparateUSD", true, [](Options& o, const std::wstring& t, bool) { o.SetKeepSeparateUSD(ReadBool(t)); }},
    {L"DEFAULT_CONVERSION_FACTOR_DX", true,
     [](Options& o, const std::wstring& t, bool client) {
       const int32_t v = PropertyNodes::ReadInt32(t);
       if (client && (v < 30 || v > 125))
         WRT_THROW(wrongFormat);
       o.SetDefaultConversionFactorDX(v);
     }},
    {L"Column_Paragraph_Min_Width", true,
     [](Options& o, const std::wstring& t, bool) { o.SetColParMinWidth(PropertyNodes::ReadInt32(t) * 0.05); }},
    {L"Excel_Fonts", true, [](Options& o, const std::wstring& t, bool) { o.SetExcelFonts(ReadBool(t)); }},
    {L"Excel_Spacing", true, [](Options& o, const std::wstring& t, bool) { o.SetExcelSpacing(ReadBool(t)); }},
    {L"Excel_Single_Worksheet", true,
     [](Options& o, const std::wstring& t, bool) { o.SetExcelSingleWorksheet(ReadBool(t)); }},
    {L"bOCR_Zoning", false, [](Options& o, const std::wstring& t, bool) { o.GetOCR().SetExtractBitmaps(ReadBool(t)); }},
    {L"bAnchorGraphicsToPar", false,
     [](Options& o, const std::wstring& t, bool) { o.SetAnchorGraphicsToPar(ReadBool(t)); }},
    {L"bConvertImagePages", false,
     [](Options& o, const std::wstring& t, bool) { o.SetConvertImagePages(ReadBool(t)); }},
    {L"bDataAsTxt", false, [](Options& o, const std::wstring& t, bool) { o.SetDataAsTxt(ReadBool(t)); }},
    {L"bDefaultMargins", false,
     [](Options& o, const std::wstring& t, bool) {
       o.SetPageMargins(ReadBool(t) ? Options::useDefault : Options::useCustom);
     }},
    {L"bDownsampleImages", false, [](Options& o, const std::wstring& t, bool) { o.SetDownsampleImages(ReadBool(t)); }},
    {L"iResolution", false,
     [](Options& o, const std::wstring& t, bool) {
       // Multiples of 92 samples per inch; the product is checked before it narrows.
       const int64_t spi = static_cast<int64_t>(PropertyNodes::ReadInt32(t)) * 92;
       if (spi < 0 || spi > 4294967295LL)
         WRT_THROW(outOfRange);
       o.SetImageSPI(static_cast<uint32_t>(spi));
     }},
    {L"bHeader", false, [](Options& o, const std::wstring& t, bool) { o.SetAddHeader(ReadBool(t)); }},
    {L"bFooter", false, [](Options& o, const std::wstring& t, bool) { o.SetAddFooter(ReadBool(t)); }},
    {L"iHeader", false, [](Options& o, const std::wstring& t, bool) { o.SetHeaderSize(PropertyNodes::ReadInt32(t)); }},
    {L"iFooter", false, [](Options& o, const std::wstring& t, bool) { o.SetFooterSize(PropertyNodes::ReadInt32(t)); }},
    {L"iMaxHeadFootFontSz", false,
     [](Options& o, const std::wstring& t, bool) { o.SetMaxHeadFootFontSize(PropertyNodes::ReadInt32(t)); }},
    {L"bKeepHyphens", false, [](Options& o, const std::wstring& t, bool) { o.SetKeepHyphens(ReadBool(t)); }},
    {L"bKeepPDFfonts", false, [](Options& o, const std::wstring& t, bool) { o.SetKeepOrigFontNames(ReadBool(t)); }},
    {L"bShowInvalidUnicodeChars", false,
     [](Options& o, const std::wstring& t, bool) { o.SetShowInvalidUnicodeChars(ReadBool(t)); }},
};

// A 9.0 field: enumerations from 1 to the current maximum + 1 become value - 1.
template <class T> T FromG9(typename G9::G9OptionsDetail::Field<T>::type value, T max) {
  if constexpr (std::is_enum<T>::value) {
    if (value < 1 || value > static_cast<int32_t>(max) + 1)
      WRT_THROW(inconsistency, value);
    return static_cast<T>(value - 1);
  } else {
    return value;
  }
}

} // namespace OptionsOlderDetail

void Options::Load_7_0Into(const Property& node, bool client) {
  SetDefaults_7_0();
  for (const Property& sub : node.subs) {
    try {
      for (const OptionsOlderDetail::Name7& n : OptionsOlderDetail::names7)
        if ((client || n.server) && sub.name == n.name) {
          n.apply(*this, sub.value, client);
          break;
        }
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
}

void Options::Load_7_0_CL(const Property& node) {
  Options read;
  read.Load_7_0Into(node, true);
  *this = read;
}

void Options::Load_7_0_Server(const Property& node) {
  Options read;
  read.Load_7_0Into(node, false);
  *this = read;
}

Options::Options(const G8::Options& other) { *this = other; }

Options::Options(const G9::Options& other) { *this = other; }

Options& Options::operator=(const G8::Options& g) {
  Options read;
  _OCR& ocr = read.GetOCR();
#define WRT_G8_CB(K) read.Set##K(g.Get##K());
#define WRT_G8_CN(K, T) read.Set##K(g.Get##K());
#define WRT_G8_CE(K, n)                                                                                                \
  {                                                                                                                    \
    const int32_t v = g.Get##K();                                                                                      \
    if (v < 1 || v > n)                                                                                                \
      WRT_THROW(inconsistency, v);                                                                                     \
    read.Set##K(static_cast<decltype(read.Get##K())>(v - 1));                                                          \
  }
#define WRT_G8_SP(K, T, def) Convert_##K(g.Get##K());
  // The keys with rules of their own, by their 8.0 names.
  auto Convert_ForceSpacesForOCR = [&](bool v) { ocr.SetForceSpaces(v); };
  auto Convert_InvalidUnicodeCharsFromOCR = [&](bool v) { ocr.SetExtractInvalidChars(v); };
  auto Convert_DefPageRangePropForDocument = [&](const G8::PageRangePropsBase& v) {
    read.SetDefPageRangePropForRange(PageRangePropsBase(v));
  };
  auto Convert_DefPageRangePropForPage = [&](const G8::PageRangePropsBase& v) {
    read.SetDefPageRangePropForPage(PageRangePropsBase(v));
  };
  auto Convert_UnrecgnCharsAsImage = [](bool) {};
  // 8.0 counted the shift in half units.
  auto Convert_MinVertShift = [&](double v) { read.SetMinVertShift(v * 0.5); };
  auto Convert_NumOfPagesToUseDiskBuf = [](uint32_t) {};
  auto Convert_NumOfPagesToCleanTokVHLines = [](uint32_t) {};
  auto Convert_SortGlyphsInRowsAfterOCR = [&](bool v) { ocr.SetSortGlyphsInRows(v); };
  auto Convert_ProcessHyperLinks = [&](bool v) { read.SetProcessAnnots(v); };
  auto Convert_UseFilledRect = [&](bool v) { read.SetUseFilledRectBorders(v); };
  auto Convert_UseAutoRotation = [&](bool v) { read.SetPageAutoRotationThreshold(v ? 10.0 : 0.0); };
  auto Convert_OCRMode = [&](int32_t v) {
    if (v < 1 || v > 3)
      WRT_THROW(inconsistency, v);
    ocr.SetMode(static_cast<_OCR::Mode>(v - 1));
  };
  auto Convert_OCRInputSPI = [&](uint32_t v) { ocr.SetInputSPI(v); };
  auto Convert_UseHorLine1 = [](bool) {};
  auto Convert_Show1stHeader = [](bool) {};
  auto Convert_UseHorLine2 = [](bool) {};
  auto Convert_ShowLastFooter = [](bool) {};
  auto Convert_MinFontSizeForOCR = [&](double v) { ocr.SetMinFontSize(v); };
  auto Convert_BackgroundImageSPI = [&](uint32_t v) { read.SetImageSPI(v); };
  auto Convert_ImageQuality = [&](uint8_t v) { read.SetImageJPEGQuality(v); };
  auto Convert_OCRZoning = [&](bool v) { ocr.SetExtractBitmaps(v); };
  auto Convert_ACADScale = [](double) {};
  auto Convert_CalcVertLinesForOCR = [&](bool v) { ocr.SetCalcVLs(v); };
  // A factor in 8.0; any factor but zero expanded the ligatures.
  auto Convert_UnicodeExpandLigatures = [&](double v) { read.SetUnicodeExpandLigatures(!(v == 0.0)); };
  auto Convert_NoWordAuto = [](bool) {};
  WRT_G8_OPTIONS_KEYS(WRT_G8_CB, WRT_G8_CN, WRT_G8_CE, WRT_G8_SP)
#undef WRT_G8_CB
#undef WRT_G8_CN
#undef WRT_G8_CE
#undef WRT_G8_SP
  return *this = read;
}

Options& Options::operator=(const G9::Options& g) {
  Options read;
  _OCR& ocr = read.GetOCR();
#define WRT_G9_B(K, ...) read.Set##K(g.K);
#define WRT_G9_N(K, ...) read.Set##K(OptionsOlderDetail::FromG9<decltype(K##Default())>(g.K, K##Max()));
#define WRT_G9_P(K) read.Set##K(PageRangePropsBase(g.K));
#define WRT_G9_R(K, T)
  WRT_OPTIONS_KEYS(WRT_G9_B, WRT_G9_N, WRT_G9_N, WRT_G9_B, WRT_G9_P, WRT_G9_R)
#undef WRT_G9_B
#undef WRT_G9_N
#undef WRT_G9_P
#undef WRT_G9_R
  ocr.SetForceSpaces(g.ForceSpacesForOCR);
  ocr.SetExtractInvalidChars(g.InvalidUnicodeCharsFromOCR);
  ocr.SetSortGlyphsInRows(g.SortGlyphsInRowsAfterOCR);
  // The one OCR block of 9.0 feeds both records.
  const _OCR::Mode mode = OptionsOlderDetail::FromG9<_OCR::Mode>(g.OCRMode, _OCR::ModeMax());
  ocr.SetMode(mode);
  read.GetR2V().SetMode(static_cast<_R2V::Mode>(mode));
  ocr.SetInputSPI(g.OCRInputSPI);
  read.GetR2V().SetInputSPI(g.OCRInputSPI);
  ocr.SetSourceBitmapMaxSize(g.OCRSourceBitmapMaxSize);
  read.GetR2V().SetSourceBitmapMaxSize(g.OCRSourceBitmapMaxSize);
  ocr.SetAllowReducingInputSPI(g.OCRAllowReducingInputSPI);
  read.GetR2V().SetAllowReducingInputSPI(g.OCRAllowReducingInputSPI);
  ocr.SetBrighteningFactor(g.OCRBrighteningFactor);
  ocr.SetDecompositionMode(
      OptionsOlderDetail::FromG9<_OCR::DecompositionMode>(g.OCRDecompositionMode, _OCR::DecompositionModeMax()));
  ocr.SetRecognitionMode(
      OptionsOlderDetail::FromG9<_OCR::RecognitionMode>(g.OCRRecognitionMode, _OCR::RecognitionModeMax()));
  ocr.SetDeskewImage(g.OCRDeskewImage);
  ocr.SetMinFontSize(g.MinFontSizeForOCR);
  ocr.SetExtractBitmaps(g.OCRZoning);
  ocr.SetCalcVLs(g.CalcVertLinesForOCR);
  return *this = read;
}

void Options::Load_8_0(const Property& node) {
  G8::Options older;
  older.Load(node);
  *this = older;
}

} // namespace WRT
} // namespace Brevanteclor
