/*
 * Keeps the header, footer, even-page shift and split settings of a page range and reads them from
 * a settings node. Load starts from the defaults, sorts each known child by kind (flag, number or
 * split mode), parses its text into a local with StrToProp and passes that to the setter. The
 * range-checking setters throw before they store, so a failed load leaves a mix of values read so
 * far and defaults.
 */
#include "engine/templates/G9PageRangePropsBase.h"

#include "engine/templates/PropertyNodes.h"

#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace G9 {

// The largest finite double: as an upper bound it turns away infinity and no finite position.
PageRangePropsBase::HeaderPos PageRangePropsBase::GetHeaderPosMax() { return std::numeric_limits<double>::max(); }
PageRangePropsBase::FooterPos PageRangePropsBase::GetFooterPosMax() { return std::numeric_limits<double>::max(); }

void PageRangePropsBase::SetDefaults() {
  m_useHeader = GetUseHeaderDefault();
  m_useFooter = GetUseFooterDefault();
  m_keepFirstHeader = GetKeepFirstHeaderDefault();
  m_keepLastFooter = GetKeepLastFooterDefault();
  m_headerPos = GetHeaderPosDefault();
  m_footerPos = GetFooterPosDefault();
  m_evenPagesShift = GetEvenPagesShiftDefault();
  m_splitMode = GetSplitModeDefault();
}

void PageRangePropsBase::SetHeaderPos(HeaderPos v) {
  if (v < GetHeaderPosMin() || v > GetHeaderPosMax())
    WRT_THROW(outOfRange);
  m_headerPos = v;
}

void PageRangePropsBase::SetFooterPos(FooterPos v) {
  if (v < GetFooterPosMin() || v > GetFooterPosMax())
    WRT_THROW(outOfRange);
  m_footerPos = v;
}

// Both ends belong to the range: -200 and 200 are stored, 200.5 throws and the old shift stays.
void PageRangePropsBase::SetEvenPagesShift(EvenPagesShift v) {
  if (v < GetEvenPagesShiftMin() || v > GetEvenPagesShiftMax())
    WRT_THROW(outOfRange);
  m_evenPagesShift = v;
}

void PageRangePropsBase::SetSplitMode(SplitMode v) {
  if (v < GetSplitModeMin() || v > GetSplitModeMax())
    WRT_THROW(outOfRange);
  m_splitMode = v;
}

// Positions and shift are compared exactly, with no tolerance: header positions 12 and 12.001 make
// two records differ.
bool PageRangePropsBase::operator==(const PageRangePropsBase& o) const {
  return m_useHeader == o.m_useHeader && m_useFooter == o.m_useFooter && m_keepFirstHeader == o.m_keepFirstHeader &&
         m_keepLastFooter == o.m_keepLastFooter && m_headerPos == o.m_headerPos && m_footerPos == o.m_footerPos &&
         m_evenPagesShift == o.m_evenPagesShift && m_splitMode == o.m_splitMode;
}

void PageRangePropsBase::Load(const Property& node) {
  SetDefaults();
  for (const Property& sub : node.subs) {
    try {
      const std::wstring& key = sub.name;
      const bool flag = key == GetUseHeaderName() || key == GetUseFooterName() || key == GetKeepFirstHeaderName() ||
                        key == GetKeepLastFooterName();
      const bool number = key == GetHeaderPosName() || key == GetFooterPosName() || key == GetEvenPagesShiftName();
      // Unknown names leave before the nesting check below, so a foreign child may have children
      // of its own while a known one must be a plain value.
      if (!flag && !number && key != GetSplitModeName())
        continue;
      if (!sub.subs.empty())
        WRT_THROW(wrongFormat, key);
      if (flag) {
        bool v = false;
        StrToProp(sub.value, v);
        if (key == GetUseHeaderName())
          SetUseHeader(v);
        else if (key == GetUseFooterName())
          SetUseFooter(v);
        else if (key == GetKeepFirstHeaderName())
          SetKeepFirstHeader(v);
        else
          SetKeepLastFooter(v);
      } else if (number) {
        double v = 0;
        StrToProp(sub.value, v);
        if (key == GetHeaderPosName())
          SetHeaderPos(v);
        else if (key == GetFooterPosName())
          SetFooterPos(v);
        else
          SetEvenPagesShift(v);
      } else {
        // The StrToProp overload at the end already refuses numbers outside 1 to 5, so the text
        // "9" fails there as inconsistency and does not reach the setter's outOfRange.
        SplitMode v = never;
        StrToProp(sub.value, v);
        SetSplitMode(v);
      }
    } catch (KOB::Errors& errors) {
      // The 9.0 readers report their catch at fixed lines.
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, 95);
      throw;
    }
  }
}

} // namespace G9

// Parses a plain integer first and casts only after the range check, so the caller's mode is
// untouched on failure. "3" gives betweenWords; "6" throws.
void StrToProp(const std::wstring& text, G9::PageRangePropsBase::SplitMode& mode) {
  int32_t v = 0;
  StrToProp(text, v);
  if (v < G9::PageRangePropsBase::never || v > G9::PageRangePropsBase::ifMoreThan2Spaces)
    WRT_THROW(inconsistency, text);
  mode = static_cast<G9::PageRangePropsBase::SplitMode>(v);
}

} // namespace WRT
} // namespace Brevanteclor
