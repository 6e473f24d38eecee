// Capturing, comparing and storing the content of a page for the matchers.
#include "engine/ml/ContentData.h"

#include "engine/Raise.h"
#include "engine/ml/ContentFields.h"
#include "engine/page/Page.h"
#include "engine/properties/ExProperty.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/templates/PropertyNodes.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {
namespace ML {

namespace {

// An empty text counts as blank too, so OnText drops it before the TrivialText constructor, which
// raises on empty text, can see it.
bool IsBlankText(const std::wstring& text) {
  for (wchar_t c : text)
    if (!(c == L' ' || c == L'\r' || c == L'\n' || c == L'\t' || c == L'\b' || c == L'\f' || c == L'\v' || c == 0xA0))
      return false;
  return true;
}

// Negating the whole test makes a rectangle with a NaN side empty, as well as one of zero or
// reversed extent.
bool IsEmptyRect(const Matcher::ContentData::Rectangle& r) { return !(r.Left < r.Right && r.Top < r.Bottom); }

// Appended unless an equal item is present; a capture's lists grow by 100
// items at a time.
template <class T> void AppendUnique(std::vector<T>& list, const T& item, bool growByHundred) {
  // A linear search, so filling a list with n distinct items takes about n * n / 2 comparisons.
  if (std::find(list.begin(), list.end(), item) != list.end())
    return;
  // With 100, 200 and so on items held, room for the next hundred is made; Load passes false,
  // having reserved by count.
  if (growByHundred && list.size() % 100 == 0)
    list.reserve(list.size() + 100);
  list.push_back(item);
}

} // namespace

Matcher::ContentData::ContentData(const Page& page, bool withTexts, bool withVectorGraphics, ProgressMonitor* monitor) {
  // The page rectangle as displayed, carried into the original space by the
  // page's (axis-aligned) matrix; both corners mapped, the smaller first.
  const KOB::RectAlt<OriginalSpace> rect = page.GetInvertedOriginalMatrix().Transform(page.GetRect());
  Rect.Left = rect.x1;
  Rect.Top = rect.y1;
  Rect.Right = rect.x2;
  Rect.Bottom = rect.y2;
  // This object is the drawer's sink: Draw reports to AddText and AddVG, which forward to OnText
  // and OnVectorGraphics and fill the lists before the constructor returns.
  std::shared_ptr<TrivialDrawer> drawer = page.CreateTrivialDrawer(withTexts, withVectorGraphics, this);
  Texts.reserve(100);
  VGs.reserve(100);
  drawer->Draw(monitor);
}

void Matcher::ContentData::OnText(const std::wstring& text, const PointO& topStart, const PointO& topEnd,
                                  const PointO& bottomStart, const PointO& bottomEnd, const PointO& baselineStart,
                                  const PointO& baselineEnd) {
  // A run whose baseline starts and ends at one point has no length or direction, and is dropped
  // with the blank ones.
  if (IsBlankText(text) || baselineStart == baselineEnd)
    return;
  AppendUnique(Texts, TrivialText(text, topStart, topEnd, bottomStart, bottomEnd, baselineStart, baselineEnd), true);
}

void Matcher::ContentData::OnVectorGraphics(const std::vector<KOB::Segment<OriginalSpace>>& segments, ARGB color,
                                            OriginalSpace::Unit width) {
  // A colour up to 0x00FFFFFF has alpha 0, so 0x01000000 is the lowest kept. The TrivialVG
  // constructor raises on both cases dropped here, which would end the whole capture.
  if (segments.empty() || color <= 0x00FFFFFFu)
    return;
  AppendUnique(VGs, TrivialVG(segments, color, width), true);
}

void Matcher::ContentData::Save(ExProperty& node, bool withDefaults, ProgressMonitor* monitor) const {
  node.AddSub(L"Type", true, false, L"Content", Attrs());
  if (withDefaults || !IsEmptyRect(Rect)) {
    // Without defaults a zero side becomes an empty field: 0, 0, 612, 792 is stored as
    // "::612:792", and Load reads the empty fields back as 0.
    const std::vector<std::wstring> f{
        ContentFields::Number6(Rect.Left, withDefaults), ContentFields::Number6(Rect.Top, withDefaults),
        ContentFields::Number6(Rect.Right, withDefaults), ContentFields::Number6(Rect.Bottom, withDefaults)};
    node.AddSub(L"Content.Rect", true, IsEmptyRect(Rect), ContentFields::Join(f), Attrs());
  }
  std::unique_ptr<ProgressReporter> progress;
  if (monitor)
    progress.reset(
        new ProgressReporter(monitor, 0, static_cast<int64_t>(Texts.size() + VGs.size()), ProgressMonitor::Saving));
  // One count runs on through both loops, since the reporter's range is the sum of texts and
  // paths.
  int64_t done = 0;
  for (const TrivialText& text : Texts) {
    text.ToString(node.AddSub(L"Content.TrivialText", true, false, Attrs()), withDefaults);
    if (progress)
      progress->SetProgress(++done);
  }
  for (const TrivialVG& vg : VGs) {
    vg.ToString(node.AddSub(L"Content.TrivialVG", true, false, Attrs()), withDefaults);
    if (progress)
      progress->SetProgress(++done);
  }
}

void Matcher::ContentData::Load(const Property& node, ProgressMonitor*) {
  if (!node.HasSub(L"Type") || !node.HasSub(L"Content.Rect"))
    WRT_THROW(wrongFormat);
  // The children are already held in memory, so their counts are a size the
  // tree has borne.
  Texts.reserve(node.CountSubs(L"Content.TrivialText"));
  VGs.reserve(node.CountSubs(L"Content.TrivialVG"));
  try {
    for (const Property& sub : node.subs) {
      if (sub.name == L"Type") {
        if (sub.value != L"Content")
          WRT_THROW(wrongFormat, sub.value);
      } else if (sub.name == L"Content.Rect") {
        const std::vector<std::wstring> f = ContentFields::Split(sub.value);
        // Empty fields count, so "::612:792" passes with four, while an empty value splits into
        // one field and is refused.
        if (f.size() != 4)
          WRT_THROW(wrongFormat, static_cast<unsigned long long>(f.size()));
        Rect.Left = ContentFields::ReadCoordinate(f[0]);
        Rect.Top = ContentFields::ReadCoordinate(f[1]);
        Rect.Right = ContentFields::ReadCoordinate(f[2]);
        Rect.Bottom = ContentFields::ReadCoordinate(f[3]);
      } else if (sub.name == L"Content.TrivialText") {
        AppendUnique(Texts, TrivialText(sub), false);
      } else if (sub.name == L"Content.TrivialVG") {
        AppendUnique(VGs, TrivialVG(sub), false);
      } else {
        WRT_THROW(wrongFormat, sub.name);
      }
    }
  } catch (KOB::Errors& errors) {
    PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
    // The error goes on to the caller; items appended before the failure stay in the lists.
    throw;
  }
  // Tested last because the rectangle may stand after the items; by now the lists are already
  // filled.
  if (IsEmptyRect(Rect))
    WRT_THROW(wrongFormat);
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
