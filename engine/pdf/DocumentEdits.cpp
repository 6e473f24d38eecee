// The engine PDF document's information queries, its page list kept in step
// with page edits the application made to the PDF, and the content sampling
// that tells whether a document looks scanned.
#include "engine/pdf/Document.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/pdf/ContentInfo.h"
#include "engine/pdf/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/dal/Date.h"
#include "pdf/dal/Document.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace DocumentEditsDetail {

// A pointer to member picks the dictionary entry, so one reader with one set of lock and null
// checks serves all the text getters.
typedef MUZ::ADP::TextString MUZ::ADP::Dictionary_DocumentInformation::*InfoText;
typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Date> MUZ::ADP::Dictionary_DocumentInformation::*InfoDate;

std::wstring ReadText(const MUZ::DAL::Core::Ptr& core, InfoText member) {
  if (!core)
    return std::wstring();
  // Held until the text has been converted into a string of its own, because info is only a
  // reference to what the core returns.
  MUZ::DAL::Core::AutoLock lock(core);
  const auto& info = core->GetInfo();
  if (info.IsEmpty())
    return std::wstring();
  return KOB::U16ToWStr(((*info).*member).text);
}

bool ReadDate(const MUZ::DAL::Core::Ptr& core, InfoDate member, uint16_t& year, uint8_t& month, uint8_t& day,
              uint8_t& hour, uint8_t& minute, uint8_t& second, int8_t& offsetHours, uint8_t& offsetMinutes) {
  // The outputs are cleared before the first check, so a caller that gets false finds zeros and no
  // leftovers of an earlier call.
  year = 0;
  month = day = hour = minute = second = offsetMinutes = 0;
  offsetHours = 0;
  if (!core)
    return false;
  MUZ::DAL::Core::AutoLock lock(core);
  const auto& info = core->GetInfo();
  if (info.IsEmpty() || ((*info).*member).IsEmpty())
    return false;
  const MUZ::DAL::Date date((*info).*member);
  // The no-date value fails here with the document model's error.
  year = date.GetYear();
  month = date.GetMonth();
  day = date.GetDay();
  hour = date.GetHour();
  minute = date.GetMinute();
  second = date.GetSecond();
  offsetHours = date.GetOffsetHours();
  offsetMinutes = date.GetOffsetMinutes();
  return true;
}

// The low byte of a component in 0..1 scaled to 255 (NaN and the infinities as 0).
uint32_t Component(double v) {
  if (!std::isfinite(v))
    return 0;
  // The clamp keeps the scaled value within what int64_t can hold, as converting a larger double
  // would be undefined. The cast then cuts the fraction off: 0.5 gives 127.5 and so 127.
  const double scaled = std::max(-1e9, std::min(1e9, v * 255));
  return static_cast<uint32_t>(static_cast<int64_t>(scaled)) & 0xFF;
}

} // namespace DocumentEditsDetail

std::wstring Document::GetTitle() const {
  return DocumentEditsDetail::ReadText(core, &MUZ::ADP::Dictionary_DocumentInformation::Title);
}
std::wstring Document::GetAuthor() const {
  return DocumentEditsDetail::ReadText(core, &MUZ::ADP::Dictionary_DocumentInformation::Author);
}
std::wstring Document::GetSubject() const {
  return DocumentEditsDetail::ReadText(core, &MUZ::ADP::Dictionary_DocumentInformation::Subject);
}
std::wstring Document::GetKeywords() const {
  return DocumentEditsDetail::ReadText(core, &MUZ::ADP::Dictionary_DocumentInformation::Keywords);
}
std::wstring Document::GetCreator() const {
  return DocumentEditsDetail::ReadText(core, &MUZ::ADP::Dictionary_DocumentInformation::Creator);
}
std::wstring Document::GetProducer() const {
  return DocumentEditsDetail::ReadText(core, &MUZ::ADP::Dictionary_DocumentInformation::Producer);
}

bool Document::GetCreationDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
                               uint8_t& second, int8_t& offsetHours, uint8_t& offsetMinutes) const {
  return DocumentEditsDetail::ReadDate(core, &MUZ::ADP::Dictionary_DocumentInformation::CreationDate, year, month,
                                       day, hour, minute, second, offsetHours, offsetMinutes);
}

bool Document::GetModDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
                          uint8_t& second, int8_t& offsetHours, uint8_t& offsetMinutes) const {
  return DocumentEditsDetail::ReadDate(core, &MUZ::ADP::Dictionary_DocumentInformation::ModDate, year, month, day,
                                       hour, minute, second, offsetHours, offsetMinutes);
}

Color Document::ColorValuesToColor(int32_t model, const std::vector<double>& values) {
  namespace D = DocumentEditsDetail;
  if (model == 0 || model == 1) {
    const uint32_t g = D::Component(values.empty() ? 0 : values[0]);
    // The multiplication copies the gray byte into red, green and blue: 0.5 gives 0x7F and the
    // colour 0xFF7F7F7F. No byte carries into the next, since g is at most 0xFF.
    return 0xFF000000u + g * 0x010101u;
  }
  if (model >= 2 && model <= 4) {
    const uint32_t r = D::Component(values.size() > 0 ? values[0] : 0);
    const uint32_t g = D::Component(values.size() > 1 ? values[1] : 0);
    const uint32_t b = D::Component(values.size() > 2 ? values[2] : 0);
    // Components missing from values count as 0, and alpha is always opaque: {1, 0.5} gives
    // 0xFFFF7F00.
    return 0xFF000000u | r << 16 | g << 8 | b;
  }
  WRT_THROW(inconsistency, std::to_string(model));
}

// Maps by name from the engine's enumerators to the library's, so neither side relies on the
// other's numeric values.
MUZ::DAL::ColorSpace Document::GetColorSpaceMUZ(int32_t model) {
  switch (model) {
  case WRT::gsGamma_1_8:
    return MUZ::DAL::gsGamma_1_8;
  case WRT::gsGamma_2_2:
    return MUZ::DAL::gsGamma_2_2;
  case WRT::sRGB:
    return MUZ::DAL::sRGB;
  case WRT::adobeRGB:
    return MUZ::DAL::adobeRGB;
  case WRT::appleRGB:
    return MUZ::DAL::appleRGB;
  default:
    WRT_THROW(inconsistency, std::to_string(model));
  }
}

void Document::DeletePage(PageNo n) {
  if (IsCSModeEnabled())
    WRT_THROW(operationNotAvailable);
  const size_t count = Pages.size();
  if (n == 0 || n > count)
    WRT_THROW(wrongParam, std::to_string(n));
  // The last remaining page cannot be deleted, so this method never leaves the list empty.
  if (count == 1)
    WRT_THROW(operationNotAvailable);
  // Page n sits at index n - 1, so index n is the first page after it. Deleting page 2 of 4
  // renumbers pages 3 and 4 to 2 and 3, then erases index 1.
  for (size_t i = n; i < count; ++i)
    std::static_pointer_cast<Page>(Pages[i])->UpdateNo(-1);
  Pages.erase(Pages.begin() + static_cast<std::ptrdiff_t>(n - 1));
}

void Document::MovePage(PageNo from, PageNo to) {
  if (IsCSModeEnabled())
    WRT_THROW(operationNotAvailable);
  const size_t count = Pages.size();
  if (from == 0 || from > count)
    WRT_THROW(wrongParam, std::to_string(from));
  if (to == 0 || to > count)
    WRT_THROW(wrongParam, std::to_string(to));
  if (from == to)
    return;
  // Only the pages between the two places change number, by one towards the gap. Moving page 5 to
  // 2 turns pages 2, 3 and 4 into 3, 4 and 5; moving 2 to 5 turns 3, 4 and 5 into 2, 3 and 4.
  if (from > to) {
    // The unsigned counter cannot wrap below zero, because to is at least 1 and the loop ends at
    // to - 1.
    for (PageNo p = from - 1; p >= to; --p)
      std::static_pointer_cast<Page>(Pages[p - 1])->UpdateNo(+1);
  } else {
    for (PageNo p = from + 1; p <= to; ++p)
      std::static_pointer_cast<Page>(Pages[p - 1])->UpdateNo(-1);
  }
  // This copy of the pointer keeps the page alive between the erase and the insert.
  std::shared_ptr<WRT::Page> moved = Pages[from - 1];
  // The subtraction is done in 64 bits because PageNo is unsigned: from 5 to 2 must give -3 and
  // not a huge positive number.
  std::static_pointer_cast<Page>(moved)->UpdateNo(static_cast<int32_t>(static_cast<int64_t>(to) - from));
  Pages.erase(Pages.begin() + static_cast<std::ptrdiff_t>(from - 1));
  // The index to - 1 is right in both directions, since it counts in the list without the moved
  // page. Moving page 2 to 5 of 5 leaves four entries and inserts at index 4, the end.
  Pages.insert(Pages.begin() + static_cast<std::ptrdiff_t>(to - 1), moved);
}

// Reads the library's current page list, so the PDF page tree must already contain the new page. n
// must be at least 1, which AddPage checks before the call.
std::shared_ptr<Page> Document::FindAndCreatePage(PageNo n) {
  // The library's page list is collected with its own depth and cycle guards.
  const MUZ::DAL::Core::PagesADP& pages = core->GetPages();
  if (n > pages.size())
    WRT_THROW(inconsistency, std::to_string(n), std::to_string(pages.size()));
  return std::make_shared<Page>(core, pages[n - 1], this, n);
}

void Document::AddPage(PageNo n) {
  if (IsCSModeEnabled())
    WRT_THROW(operationNotAvailable);
  const size_t count = Pages.size();
  // The number count + 1 is allowed and appends the page.
  if (n == 0 || n > count + 1)
    WRT_THROW(wrongParam, std::to_string(n));
  // Created before any page is renumbered, so a failure here leaves the engine's list and its
  // numbers as they were.
  std::shared_ptr<Page> page = FindAndCreatePage(n);
  for (size_t i = n - 1; i < count; ++i)
    std::static_pointer_cast<Page>(Pages[i])->UpdateNo(+1);
  Pages.insert(Pages.begin() + static_cast<std::ptrdiff_t>(n - 1), page);
}

void Document::OnPagesContentChanged(const std::vector<PageNo>& pages, ProgressMonitor* monitor) {
  // All the changed pages are told first, because the sampling below asks pages for their content
  // info again. A page listed twice is told twice.
  for (PageNo n : pages)
    GetPDFPage(n)->OnContentChanged();
  if (!pages.empty())
    DetectDocumentContent(monitor);
}

void Document::DetectDocumentContent(ProgressMonitor* monitor) {
  const size_t n = Pages.size();
  size_t sample = n, needA = 0, needB = 0;
  // Long documents are judged by their first ten pages, shorter ones by all. The first count needs
  // three pages of ten, or 30 percent rounded up: 4 pages need 2, and 9 need 3.
  if (n > 9) {
    sample = 10;
    needA = 3;
    needB = 1;
  } else {
    needA = static_cast<size_t>(std::ceil(static_cast<double>(n) * 0.3));
    needB = n > 0 ? 1 : 0;
  }
  ProgressReporter reporter(monitor, 0, static_cast<int64_t>(sample), ProgressMonitor::DocumentAnalysis);
  size_t countA = 0, countB = 0;
  // An empty document needs no pages, so both questions start closed, the loop is skipped and
  // neither candidate flag is set.
  bool openA = needA > 0, openB = needB > 0;
  for (size_t i = 1; i <= sample && (openA || openB); ++i) {
    const ContentInfo info = GetPDFPage(static_cast<PageNo>(i))->GetContentInfo(monitor);
    const bool text = info.HasText(), form = info.HasForm(), bitmap = info.HasBitmap(),
               vector = info.HasVG(), pattern = info.HasVGPattern();
    if (openA) {
      // Counts a page that speaks against OCR: one with text or form fields, or one without
      // bitmaps that has no vector content or has patterns. A blank page counts, while one with
      // nothing but plain vector paths does not.
      if (text || form || (!bitmap && (!vector || pattern)))
        ++countA;
      if (countA >= needA)
        openA = false;
      else if (i - countA > sample - needA)
        openA = false;
    }
    if (openB) {
      // Any page that is not purely bitmap counts here, and as needB is 1, the first such page
      // settles the question.
      if (text || form || !bitmap || vector)
        ++countB;
      if (countB >= needB)
        openB = false;
      else if (i - countB > sample - needB)
        openB = false;
    }
    reporter.SetProgress(static_cast<int64_t>(i));
  }
  // The loop may stop before the whole sample is read, so the progress is brought to its end here.
  reporter.SetProgress(static_cast<int64_t>(sample));
  // Stopping early does not change the result: a question closes only when its count has reached
  // the need or no longer can.
  OCRCandidate = countA < needA;
  R2VCandidate = countB < needB;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
