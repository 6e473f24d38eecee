/*
 * Keeps a document's pages, numbered from 1, together with their selections and the current
 * options. Selection queries and edits walk the list of pages and are refused while template mode
 * is on. New options are first compared with the old ones, so that only the page caches they
 * affect are dropped, and outside template mode the selections are rescaled to match. The date
 * getters here report no date, which GetDocInfo passes on unless a derived document overrides
 * them.
 */
#include "engine/Document.h"

#include "engine/Raise.h"
#include "engine/input/OCR.h"
#include "engine/page/Page.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace DocumentDetail {

// NaN counts as changed, even against NaN, so such a value forces a reset.
bool Changed(double a, double b) { return a != b || std::isnan(a) || std::isnan(b); }

void ZeroDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute, uint8_t& second,
              int8_t& offsetHours, uint8_t& offsetMinutes) {
  year = 0;
  month = day = hour = minute = second = 0;
  offsetHours = 0;
  offsetMinutes = 0;
}


} // namespace DocumentDetail

void InitPageRangeProps(PageRangePropsBase& props, const PageRangePropsBase& defaults, const RectAlt& pageRect) {
  props = defaults;
  // On a page 792 high with header and footer both at 36 this gives 756; on one only 40 high the 4
  // that remains would lie above the header, so 37 is taken.
  props.FooterPos = std::max(props.HeaderPos + 1, (pageRect.y2 - pageRect.y1) - defaults.FooterPos);
}

Document::Document(const WRT::Options& options, ProgressMonitor*) : Options(options) {}

Document::Document() {}

Document::~Document() {}

bool Document::GetCreationDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
                               uint8_t& second, int8_t& offsetHours, uint8_t& offsetMinutes) const {
  DocumentDetail::ZeroDate(year, month, day, hour, minute, second, offsetHours, offsetMinutes);
  return false;
}

bool Document::GetModDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
                          uint8_t& second, int8_t& offsetHours, uint8_t& offsetMinutes) const {
  DocumentDetail::ZeroDate(year, month, day, hour, minute, second, offsetHours, offsetMinutes);
  return false;
}

void Document::GetDocInfo(DocInfo& info) const {
  info.Title = GetTitle();
  info.Author = GetAuthor();
  info.Subject = GetSubject();
  info.Keywords = GetKeywords();
  info.Creator = GetCreator();
  info.Producer = GetProducer();
  DocDate& c = info.CreationDate;
  // The getter fills the fields in place and its answer becomes Present. The base getter, which
  // knows no date, replaces the defaults, such as year 1900, with zeros.
  c.Present = GetCreationDate(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.OffsetHours, c.OffsetMinutes);
  DocDate& m = info.ModDate;
  m.Present = GetModDate(m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second, m.OffsetHours, m.OffsetMinutes);
}

std::shared_ptr<Page> Document::GetPage(PageNo n) const {
  // Page n sits at index n - 1, so 0 has to be refused before the subtraction.
  if (n == 0 || n > Pages.size())
    WRT_THROW(outOfRange);
  return Pages[n - 1];
}

void Document::Select() {
  if (CSMode)
    WRT_THROW(operationNotAvailable);
  for (const auto& page : Pages)
    page->Select();
}

void Document::ClearSelections() {
  if (CSMode)
    WRT_THROW(operationNotAvailable);
  for (const auto& page : Pages)
    page->ClearSelections();
}

bool Document::IsAnythingSelected() const {
  if (CSMode)
    WRT_THROW(operationNotAvailable);
  for (const auto& page : Pages)
    if (page->IsSelected())
      return true;
  return false;
}

PagesNum Document::GetSelectedPagesNum() const {
  if (CSMode)
    WRT_THROW(operationNotAvailable);
  PagesNum n = 0;
  for (const auto& page : Pages)
    if (page->IsSelected())
      ++n;
  return n;
}

std::vector<uint32_t> Document::GetSelectedPageNos() const {
  if (CSMode)
    WRT_THROW(operationNotAvailable);
  std::vector<uint32_t> numbers;
  for (size_t i = 0; i < Pages.size(); ++i)
    if (Pages[i]->IsSelected())
      numbers.push_back(static_cast<uint32_t>(i + 1));
  return numbers;
}

void Document::GetSelections(DocSelections& out) const {
  if (CSMode)
    WRT_THROW(operationNotAvailable);
  // Emptied after the mode check, so a refusal leaves out as it was. With the first and third page
  // selected, the keys are 1 and 3.
  out.clear();
  for (size_t i = 0; i < Pages.size(); ++i)
    if (Pages[i]->IsSelected())
      out[static_cast<PageNo>(i + 1)] = Pages[i]->GetSelections();
}

void Document::SetOptions(const WRT::Options& options) {
  using DocumentDetail::Changed;
  // A reference to the member, not a copy: the comparisons and the factor f need the old values,
  // so Options is overwritten last.
  const WRT::Options& old = Options;
  const bool scaleChanged = Changed(old.GetScale(), options.GetScale());
  // Feeds all three resets: tokens, POIs and rotation. A new scale touches only the first two.
  const bool invisibleChanged = old.GetConvertInvisibleText() != options.GetConvertInvisibleText();
  // Options that shape the tokens: the pages' cached token descriptions go.
  const bool tokensChanged =
      Changed(old.GetDefaultConversionFactorDX(), options.GetDefaultConversionFactorDX()) ||
      old.GetForceSpaces() != options.GetForceSpaces() ||
      old.GetForceSpacesForNumbers() != options.GetForceSpacesForNumbers() ||
      old.GetOCR().GetForceSpaces() != options.GetOCR().GetForceSpaces() ||
      old.GetSmallerSpaceGap() != options.GetSmallerSpaceGap() ||
      old.GetShowInvalidUnicodeChars() != options.GetShowInvalidUnicodeChars() ||
      (OCR::IsAvailable() && old.GetOCR().GetExtractInvalidChars() != options.GetOCR().GetExtractInvalidChars()) ||
      old.GetEliminateRepeatedChars() != options.GetEliminateRepeatedChars() ||
      old.GetEliminateRepeatedForExcelOnly() != options.GetEliminateRepeatedForExcelOnly() ||
      old.GetFormConversionMethod1() != options.GetFormConversionMethod1() || scaleChanged || invisibleChanged;
  if (tokensChanged)
    for (const auto& page : Pages)
      page->ResetTokenInfos();
  if (scaleChanged || invisibleChanged)
    for (const auto& page : Pages)
      page->ResetPOIs();
  const bool rotationChanged =
      Changed(old.GetPageAutoRotationThreshold(), options.GetPageAutoRotationThreshold()) ||
      old.GetOCR().GetMode() != options.GetOCR().GetMode() || invisibleChanged;
  // Stands before the scaling and the assignment, so a refused change leaves selections and
  // options untouched.
  if (rotationChanged && CSMode)
    WRT_THROW(operationNotAvailable);
  if (!CSMode) {
    // Selections are still in the old scale: going from 1 to 1.5 gives f = 1.5 and moves an edge
    // at 100 to 150.
    const double f = options.GetScale() / old.GetScale();
    for (const auto& page : Pages)
      for (UnrotatedRect& r : page->selections) {
        r.x1 *= f;
        r.y1 *= f;
        r.x2 *= f;
        r.y2 *= f;
      }
  }
  if (rotationChanged)
    for (const auto& page : Pages)
      page->ResetRotation();
  Options = options;
}

} // namespace WRT
} // namespace Brevanteclor
