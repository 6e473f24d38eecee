#include "engine/options/Options.h"

#include "engine/Raise.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace OptionsDetail {

// NaN fails both comparisons and so is refused too.
bool InLimits(double value, double low, double high) { return value >= low && value <= high; }

} // namespace OptionsDetail

void Options::_OCR::SetMode(Mode value) {
  if (static_cast<int32_t>(value) < 0 || static_cast<int32_t>(value) > 2)
    WRT_THROW(outOfRange);
  m_mode = value;
}

void Options::SetDefaultConversionFactorDX(double value) {
  if (!OptionsDetail::InLimits(value, 30, 125))
    WRT_THROW(outOfRange);
  m_defaultConversionFactorDX = value;
}

void Options::SetDSVDelimiter(const std::wstring& value) {
  if (value.empty() || value.find(L'"') != std::wstring::npos)
    WRT_THROW(wrongParam);
  m_dsvDelimiter = value;
}

void Options::SetNumOfRowsBetweenPagesExcel(int32_t value) {
  if (value < 0 || value > 1000)
    WRT_THROW(outOfRange);
  m_numOfRowsBetweenPagesExcel = value;
}

void Options::SetPageAutoRotationThreshold(double value) {
  if (!OptionsDetail::InLimits(value, 0, 100))
    WRT_THROW(outOfRange);
  m_pageAutoRotationThreshold = value;
}

void Options::SetNumOfRowsForGlyphGap(uint32_t value) {
  if (value < 1 || value > 200)
    WRT_THROW(outOfRange);
  m_numOfRowsForGlyphGap = value;
}

void Options::SetNumOfSpacesForGlyphGap(uint32_t value) {
  if (value < 1 || value > 2)
    WRT_THROW(outOfRange);
  m_numOfSpacesForGlyphGap = value;
}

void Options::SetFormConversionMethod1(FormConversionMethod value) {
  if (static_cast<int32_t>(value) < 0 || static_cast<int32_t>(value) > 2)
    WRT_THROW(outOfRange);
  m_formConversionMethod1 = value;
}

void Options::SetConv2TextFileEncoding(Conv2TextFileEncoding value) {
  if (static_cast<int32_t>(value) < 0 || static_cast<int32_t>(value) > 4)
    WRT_THROW(outOfRange);
  m_conv2TextFileEncoding = value;
}

void Options::SetConv2TextNewLineFormat(Conv2TextNewLineFormat value) {
  if (static_cast<int32_t>(value) < 0 || static_cast<int32_t>(value) > 2)
    WRT_THROW(outOfRange);
  m_conv2TextNewLineFormat = value;
}

void Options::SetScale(double value) {
  if (!OptionsDetail::InLimits(value, 0.000001, std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  m_scale = value;
}

void Options::SetVectGrAccuracy(double value) {
  if (!OptionsDetail::InLimits(value, 0.000001, 1000000))
    WRT_THROW(outOfRange);
  m_vectGrAccuracy = value;
}

void Options::SetTokenMinLength(double value) {
  if (!OptionsDetail::InLimits(value, 0.001, 1000))
    WRT_THROW(outOfRange);
  m_tokenMinLength = value;
}

void Options::SetColParMinWidth(double value) {
  if (!OptionsDetail::InLimits(value, 0.01, std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  m_colParMinWidth = value;
}

void Options::SetColParMinWidthShifted(double value) {
  if (!OptionsDetail::InLimits(value, 0.01, std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  m_colParMinWidthShifted = value;
}

void Options::SetVertGraphicLineMinLen(double value) {
  if (!OptionsDetail::InLimits(value, 0, std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  m_vertGraphicLineMinLen = value;
}

// Column paragraphs and word-processor tables: lengths are finite and not negative.
void Options::SetHorGraphicLineMinLen(double value) {
  if (!OptionsDetail::InLimits(value, 0, std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  m_horGraphicLineMinLen = value;
}

void Options::SetFooterDistance(double value) {
  if (!OptionsDetail::InLimits(value, 0, std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  m_footerDistance = value;
}

void Options::SetMSWordTableHLnLenMin(double value) {
  if (!OptionsDetail::InLimits(value, 0, std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  m_msWordTableHLnLenMin = value;
}

// Text-token building: a NaN is stored, only the infinities are refused.
void Options::SetDX1Basic(double value) {
  if (std::isinf(value))
    WRT_THROW(outOfRange);
  m_dx1Basic = value;
}

void Options::SetMultOutputFileNameDelim(const std::wstring& value) {
  for (wchar_t c : value)
    if (c == L'/' || c == 0)
      WRT_THROW(wrongParam, value);
  m_multOutputFileNameDelim = value;
}

} // namespace WRT
} // namespace Brevanteclor
