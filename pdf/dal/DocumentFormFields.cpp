// The signature fields of DAL::Document: the signed ones page by page, and
// every one from the form's field tree.
#include "common/ProgressReporter.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/FormFields.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Results follow page order, and within a page the order of EnumerateFormFields. Only fields that
// hold a value are taken.
std::vector<Signature::Ptr> Document::GetSignedSignatureFields(KOB::ProgressMonitor* monitor) const {
  std::vector<Signature::Ptr> result;
  const uint32_t count = static_cast<uint32_t>(m_core->GetPages().size());
  // A document of one page reports no progress: the reporter gets a null monitor.
  KOB::ProgressReporter reporter(count == 1 ? nullptr : monitor, 0, static_cast<int64_t>(count));
  for (uint32_t pageNo = 1; pageNo <= count; ++pageNo) {
    for (const std::shared_ptr<FormField>& field : GetPage(pageNo)->EnumerateFormFields())
      if (field->GetType() == FormField::Signature && field->HasValue())
        if (Signature::Ptr signature = std::dynamic_pointer_cast<Signature>(field))
          result.push_back(std::move(signature));
    ++reporter;
  }
  return result;
}

// Gathers the signature widgets from the form, finds the page and /Annots position of each, then
// sorts by these and wraps them as Signature objects. A widget that no page lists in its /Annots
// is left out of the result.
std::vector<Document::SignatureWidget> Document::GetSignatureWidgets(bool signedOnly) const {
  std::vector<SignatureWidget> result;
  FormFieldList widgets;
  EnumTerminalFormWidgetsSkippingDamage(*m_core, widgets);
  // The field of each signature widget, by widget.
  std::vector<std::pair<FormFieldPtr, FormFieldPtr>> found;
  for (const auto& entry : widgets) {
    const FormFieldPtr& widget = entry.first;
    // A merged dictionary is field and widget in one; otherwise the field is the widget's parent.
    // A widget without a parent gives an empty field, which the next test drops.
    const FormFieldPtr field = entry.second == FormFieldAndWidget ? widget : widget->Parent;
    if (field.IsEmpty() || !IsSignatureField(field) || (signedOnly && !FieldHasValue(field)))
      continue;
    found.emplace_back(field, widget);
  }
  if (found.empty())
    return result;
  const Core::PagesADP pages = m_core->GetPages();
  // Keyed by object address. emplace keeps the first entry, so a page listed at indexes 2 and 5 is
  // known as 2.
  std::unordered_map<const void*, size_t> pageIndex;
  for (size_t i = 0; i < pages.size(); ++i)
    if (!pages[i].IsEmpty())
      pageIndex.emplace(pages[i].GetRef(), i);
  // The place of each widget in the /Annots of the pages read so far.
  std::unordered_map<size_t, std::unordered_map<const void*, size_t>> listed;
  // Reads a page's /Annots on first request and answers from listed afterwards, also for a page
  // without annotations. The returned reference outlives later insertions, as unordered_map does
  // not move its elements when it grows.
  auto annotsOf = [&](size_t page) -> const std::unordered_map<const void*, size_t>& {
    auto at = listed.find(page);
    if (at != listed.end())
      return at->second;
    std::unordered_map<const void*, size_t>& places = listed[page];
    const auto& dictionary = pages[page];
    if (!dictionary.IsEmpty() && !dictionary->Annots.IsEmpty()) {
      size_t n = 0;
      for (const auto& item : *dictionary->Annots) {
        if (!item.first.IsEmpty())
          places.emplace(item.first.GetRef(), n);
        // Empty entries are counted too, so a place is the true position in the array.
        ++n;
      }
    }
    return places;
  };
  struct Placed {
    size_t page;
    size_t place;
    size_t index;
  };
  std::vector<Placed> placed;
  std::vector<size_t> unplaced;
  for (size_t i = 0; i < found.size(); ++i) {
    const FormFieldPtr& widget = found[i].second;
    // The widget's /P is only a first guess: it counts when that page's /Annots really lists the
    // widget, else the widget joins the search over all pages.
    const auto page = widget->P.IsEmpty() ? pageIndex.end() : pageIndex.find(widget->P.GetRef());
    if (page != pageIndex.end()) {
      const auto& places = annotsOf(page->second);
      const auto place = places.find(widget.GetRef());
      if (place != places.end()) {
        placed.push_back({page->second, place->second, i});
        continue;
      }
    }
    unplaced.push_back(i);
  }
  // Widgets without a page of their own: looked for page by page, until
  // every one is found.
  for (size_t page = 0; page < pages.size() && !unplaced.empty(); ++page) {
    const auto& places = annotsOf(page);
    // Runs backwards so that erasing shifts only entries already tried: with three left, erasing
    // at 1 moves the old entry 2 to 1, and the loop goes on with 0. The order of unplaced is free
    // because placed is sorted afterwards.
    for (size_t k = unplaced.size(); k-- > 0;) {
      const auto place = places.find(found[unplaced[k]].second.GetRef());
      if (place == places.end())
        continue;
      placed.push_back({page, place->second, unplaced[k]});
      unplaced.erase(unplaced.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.page != b.page ? a.page < b.page : a.place < b.place;
  });
  for (const Placed& p : placed) {
    auto field = std::dynamic_pointer_cast<Signature>(
        FormField::Create(m_core, pages[p.page], found[p.index].first, found[p.index].second));
    // Page indexes count from 0 and the result from 1, so index 0 is returned as page 1.
    if (field)
      result.push_back({static_cast<uint32_t>(p.page + 1), field});
  }
  return result;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
