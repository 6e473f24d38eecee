// The option set from the older settings: the 7.0 texts over the 7.0 preset,
// and the option records of 8.0 and 9.0 over the defaults, each read in
// place.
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

// A 7.0 integer: one whole decimal number of 32 bits, as the property texts
// read it (white space and a sign before it allowed).
int32_t ReadInt(const std::wstring& text) {
  int32_t value = 0;
  StrToProp(text, value);
  return value;
}

} // namespace OptionsOlderDetail

// In place from the 7.0 preset: a failed load keeps the children before the
// failing one. Apart from the OCR mode the values are written into their
// fields as they come, without the current keys' limits.
void Options::Load_7_0(const Property& node, bool client, const char* loader, int line) {
  typedef void (*Apply7)(Options & read, const std::wstring& text, bool client);

  struct Name7 {
    const wchar_t* name;
    bool server;
    Apply7 apply;
  };

  // The 7.0 names (exact case) and how each becomes current keys; the server
  // form knows the names marked true.
  static const Name7 names7[] = {
      {L"UseOCR", true,
       [](Options& o, const std::wstring& t, bool) {
         const int32_t v = OptionsOlderDetail::ReadInt(t);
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
         o.m_LeftMargin = v * 72;
         o.m_RightMargin = v * 72;
         o.m_TopMargin = v * 72;
         o.m_BottomMargin = v * 72;
       }},
      {L"VectorGraphicsToRTF", true,
       [](Options& o, const std::wstring& t, bool) { o.SetLinesToRTF(OptionsOlderDetail::ReadBool(t)); }},
      {L"bTrailMinusesExcel", true,
       [](Options& o, const std::wstring& t, bool) { o.SetTrailMinusesExcel(OptionsOlderDetail::ReadBool(t)); }},
      {L"SmartVectGr", false,
       [](Options& o, const std::wstring& t, bool) { o.SetSmartVectGr(OptionsOlderDetail::ReadBool(t)); }},
      {L"bImagesToBkgrnd", true,
       [](Options& o, const std::wstring& t, bool) { o.SetImagesToBkgrnd(OptionsOlderDetail::ReadBool(t)); }},
      {L"bEuropNumbers", true,
       [](Options& o, const std::wstring& t, bool) { o.SetEuropNumbers(OptionsOlderDetail::ReadBool(t)); }},
      {L"bForceSpaces", true,
       [](Options& o, const std::wstring& t, bool) { o.SetForceSpaces(OptionsOlderDetail::ReadBool(t)); }},
      {L"bForceSpacesForNumbers", true,
       [](Options& o, const std::wstring& t, bool) { o.SetForceSpacesForNumbers(OptionsOlderDetail::ReadBool(t)); }},
      {L"bEliminateRepeatedChars", true,
       [](Options& o, const std::wstring& t, bool) { o.SetEliminateRepeatedChars(OptionsOlderDetail::ReadBool(t)); }},
      {L"bEliminateRepeatedForExcelOnly", false,
       [](Options& o, const std::wstring& t, bool) {
         o.SetEliminateRepeatedForExcelOnly(OptionsOlderDetail::ReadBool(t));
       }},
      {L"bKeepSeparateUSD", true,
       [](Options& o, const std::wstring& t, bool) { o.SetKeepSeparateUSD(OptionsOlderDetail::ReadBool(t)); }},
      {L"DEFAULT_CONVERSION_FACTOR_DX", true,
       [](Options& o, const std::wstring& t, bool client) {
         const int32_t v = OptionsOlderDetail::ReadInt(t);
         if (client && (v < 30 || v > 125))
           WRT_THROW(wrongFormat);
         o.m_DefaultConversionFactorDX = v;
       }},
      {L"Column_Paragraph_Min_Width", true,
       [](Options& o, const std::wstring& t, bool) { o.m_ColParMinWidth = OptionsOlderDetail::ReadInt(t) * 0.05; }},
      {L"Excel_Fonts", true,
       [](Options& o, const std::wstring& t, bool) { o.SetExcelFonts(OptionsOlderDetail::ReadBool(t)); }},
      {L"Excel_Spacing", true,
       [](Options& o, const std::wstring& t, bool) { o.SetExcelSpacing(OptionsOlderDetail::ReadBool(t)); }},
      {L"Excel_Single_Worksheet", true,
       [](Options& o, const std::wstring& t, bool) { o.SetExcelSingleWorksheet(OptionsOlderDetail::ReadBool(t)); }},
      {L"bOCR_Zoning", false,
       [](Options& o, const std::wstring& t, bool) { o.GetOCR().SetExtractBitmaps(OptionsOlderDetail::ReadBool(t)); }},
      {L"bAnchorGraphicsToPar", false,
       [](Options& o, const std::wstring& t, bool) { o.SetAnchorGraphicsToPar(OptionsOlderDetail::ReadBool(t)); }},
      {L"bConvertImagePages", false,
       [](Options& o, const std::wstring& t, bool) { o.SetConvertImagePages(OptionsOlderDetail::ReadBool(t)); }},
      {L"bDataAsTxt", false,
       [](Options& o, const std::wstring& t, bool) { o.SetDataAsTxt(OptionsOlderDetail::ReadBool(t)); }},
      {L"bDefaultMargins", false,
       [](Options& o, const std::wstring& t, bool) {
         o.m_PageMargins = OptionsOlderDetail::ReadBool(t) ? Options::useDefault : Options::useCustom;
       }},
      {L"bDownsampleImages", false,
       [](Options& o, const std::wstring& t, bool) { o.SetDownsampleImages(OptionsOlderDetail::ReadBool(t)); }},
      {L"iResolution", false,
       [](Options& o, const std::wstring& t, bool) {
         // Multiples of 92 samples per inch, stored as they come; only a product
         // the field's 32 bits cannot hold is refused, before it narrows.
         const int64_t spi = static_cast<int64_t>(OptionsOlderDetail::ReadInt(t)) * 92;
         if (spi < 0 || spi > 4294967295LL)
           WRT_THROW(outOfRange);
         o.m_ImageSPI = static_cast<uint32_t>(spi);
       }},
      {L"bHeader", false,
       [](Options& o, const std::wstring& t, bool) { o.SetAddHeader(OptionsOlderDetail::ReadBool(t)); }},
      {L"bFooter", false,
       [](Options& o, const std::wstring& t, bool) { o.SetAddFooter(OptionsOlderDetail::ReadBool(t)); }},
      {L"iHeader", false,
       [](Options& o, const std::wstring& t, bool) { o.m_HeaderSize = OptionsOlderDetail::ReadInt(t); }},
      {L"iFooter", false,
       [](Options& o, const std::wstring& t, bool) { o.m_FooterSize = OptionsOlderDetail::ReadInt(t); }},
      {L"iMaxHeadFootFontSz", false,
       [](Options& o, const std::wstring& t, bool) { o.m_MaxHeadFootFontSize = OptionsOlderDetail::ReadInt(t); }},
      {L"bKeepHyphens", false,
       [](Options& o, const std::wstring& t, bool) { o.SetKeepHyphens(OptionsOlderDetail::ReadBool(t)); }},
      {L"bKeepPDFfonts", false,
       [](Options& o, const std::wstring& t, bool) { o.SetKeepOrigFontNames(OptionsOlderDetail::ReadBool(t)); }},
      {L"bShowInvalidUnicodeChars", false,
       [](Options& o, const std::wstring& t, bool) { o.SetShowInvalidUnicodeChars(OptionsOlderDetail::ReadBool(t)); }},
  };

  SetDefaults_7_0();
  for (const Property& sub : node.subs) {
    try {
      for (const Name7& n : names7)
        if ((client || n.server) && sub.name == n.name) {
          n.apply(*this, sub.value, client);
          break;
        }
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, loader, line);
      throw;
    }
  }
}

void Options::Load_7_0_CL(const Property& node) { Load_7_0(node, true, __PRETTY_FUNCTION__, __LINE__); }

void Options::Load_7_0_Server(const Property& node) { Load_7_0(node, false, __PRETTY_FUNCTION__, __LINE__); }

Options::Options(const G8::Options& other) { *this = other; }

Options::Options(const G9::Options& other) { *this = other; }

// Both conversions work in place: every key back at its default, then the
// older record in its own order, each value stored into its key as it comes
// (no limit test) but where it goes through a sub-record's setter. A failure
// leaves the keys before it converted and the rest at their defaults.
Options& Options::operator=(const G8::Options& g) {
  SetDefaults();
  _OCR& ocr = GetOCR();
#define WRT_G8_CB(K, def) m_##K = g.Get##K();
#define WRT_G8_CN(K, T, def) m_##K = g.Get##K();
#define WRT_G8_CE(K, n, def)                                                                                           \
  {                                                                                                                    \
    const int32_t v = g.Get##K();                                                                                      \
    if (v < 1 || v > n)                                                                                                \
      WRT_THROW(inconsistency, v);                                                                                     \
    m_##K = static_cast<decltype(m_##K)>(v - 1);                                                                       \
  }
#define WRT_G8_SP(K, T, def) Convert_##K(g.Get##K());
  // The keys with rules of their own, by their 8.0 names.
  auto Convert_ForceSpacesForOCR = [&](bool v) { ocr.SetForceSpaces(v); };
  auto Convert_InvalidUnicodeCharsFromOCR = [&](bool v) { ocr.SetExtractInvalidChars(v); };
  auto Convert_DefPageRangePropForDocument = [&](const G8::PageRangePropsBase& v) {
    m_DefPageRangePropForRange = PageRangePropsBase(v);
  };
  auto Convert_DefPageRangePropForPage = [&](const G8::PageRangePropsBase& v) {
    m_DefPageRangePropForPage = PageRangePropsBase(v);
  };
  auto Convert_UnrecgnCharsAsImage = [](bool) {};
  // 8.0 counted the shift in half units.
  auto Convert_MinVertShift = [&](double v) { m_MinVertShift = v * 0.5; };
  auto Convert_NumOfPagesToUseDiskBuf = [](uint32_t) {};
  auto Convert_NumOfPagesToCleanTokVHLines = [](uint32_t) {};
  auto Convert_SortGlyphsInRowsAfterOCR = [&](bool v) { ocr.SetSortGlyphsInRows(v); };
  auto Convert_ProcessHyperLinks = [&](bool v) { m_ProcessAnnots = v; };
  auto Convert_UseFilledRect = [&](bool v) { m_UseFilledRectBorders = v; };
  auto Convert_UseAutoRotation = [&](bool v) { m_PageAutoRotationThreshold = v ? 10.0 : 0.0; };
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
  auto Convert_BackgroundImageSPI = [&](uint32_t v) { m_ImageSPI = v; };
  auto Convert_ImageQuality = [&](uint8_t v) { m_ImageJPEGQuality = v; };
  auto Convert_OCRZoning = [&](bool v) { ocr.SetExtractBitmaps(v); };
  auto Convert_ACADScale = [](double) {};
  auto Convert_CalcVertLinesForOCR = [&](bool v) { ocr.SetCalcVLs(v); };
  // A factor in 8.0; any factor but zero expanded the ligatures.
  auto Convert_UnicodeExpandLigatures = [&](double v) { m_UnicodeExpandLigatures = !(v == 0.0); };
  auto Convert_NoWordAuto = [](bool) {};
  WRT_G8_OPTIONS_KEYS(WRT_G8_CB, WRT_G8_CN, WRT_G8_CE, WRT_G8_CE, WRT_G8_SP, WRT_G8_SP)
#undef WRT_G8_CB
#undef WRT_G8_CN
#undef WRT_G8_CE
#undef WRT_G8_SP
  return *this;
}

Options& Options::operator=(const G9::Options& g) {
  SetDefaults();
  _OCR& ocr = GetOCR();
  _R2V& r2v = GetR2V();
  // The 9.0 fields that stand between the main keys, each after the key it
  // follows in the 9.0 record; the OCR block stands in the OCR record's place.
  const auto after = [&](KeyId key) {
    switch (key) {
    case KeyId::ForceSpacesForNumbers: ocr.SetForceSpaces(g.ForceSpacesForOCR); break;
    case KeyId::ShowInvalidUnicodeChars: ocr.SetExtractInvalidChars(g.InvalidUnicodeCharsFromOCR); break;
    case KeyId::FooterDistance: ocr.SetSortGlyphsInRows(g.SortGlyphsInRowsAfterOCR); break;
    case KeyId::OCR: {
      // The one OCR block of 9.0 feeds both records.
      const _OCR::Mode mode = OptionsOlderDetail::FromG9<_OCR::Mode>(g.OCRMode, _OCR::ModeMax());
      ocr.SetMode(mode);
      r2v.SetMode(static_cast<_R2V::Mode>(mode));
      ocr.SetInputSPI(g.OCRInputSPI);
      r2v.SetInputSPI(g.OCRInputSPI);
      ocr.SetSourceBitmapMaxSize(g.OCRSourceBitmapMaxSize);
      r2v.SetSourceBitmapMaxSize(g.OCRSourceBitmapMaxSize);
      ocr.SetAllowReducingInputSPI(g.OCRAllowReducingInputSPI);
      r2v.SetAllowReducingInputSPI(g.OCRAllowReducingInputSPI);
      ocr.SetBrighteningFactor(g.OCRBrighteningFactor);
      ocr.SetDecompositionMode(
          OptionsOlderDetail::FromG9<_OCR::DecompositionMode>(g.OCRDecompositionMode, _OCR::DecompositionModeMax()));
      ocr.SetRecognitionMode(
          OptionsOlderDetail::FromG9<_OCR::RecognitionMode>(g.OCRRecognitionMode, _OCR::RecognitionModeMax()));
      ocr.SetDeskewImage(g.OCRDeskewImage);
      break;
    }
    case KeyId::PageMargins: ocr.SetMinFontSize(g.MinFontSizeForOCR); break;
    case KeyId::ImageGIFFrameDelay: ocr.SetExtractBitmaps(g.OCRZoning); break;
    case KeyId::ConvertImagePages: ocr.SetCalcVLs(g.CalcVertLinesForOCR); break;
    default: break;
    }
  };
#define WRT_G9_B(K, ...)                                                                                               \
  m_##K = g.K;                                                                                                         \
  after(KeyId::K);
#define WRT_G9_N(K, ...)                                                                                               \
  m_##K = OptionsOlderDetail::FromG9<decltype(K##Default())>(g.K, K##Max());                                           \
  after(KeyId::K);
#define WRT_G9_P(K)                                                                                                    \
  m_##K = PageRangePropsBase(g.K);                                                                                     \
  after(KeyId::K);
#define WRT_G9_R(K, T) after(KeyId::K);
  WRT_OPTIONS_KEYS(WRT_G9_B, WRT_G9_N, WRT_G9_N, WRT_G9_B, WRT_G9_P, WRT_G9_R)
#undef WRT_G9_B
#undef WRT_G9_N
#undef WRT_G9_P
#undef WRT_G9_R
  return *this;
}

void Options::Load_8_0(const Property& node) {
  G8::Options older;
  older.Load(node);
  *this = older;
}

} // namespace WRT
} // namespace Brevanteclor
