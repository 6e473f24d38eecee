// Applying a spreadsheet template to the engine document.
#include "engine/Document.h"

#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

std::set<ErrorCode> Document::LoadSpreadsheet(const Spreadsheet& template_, Template::Format format,
                                              ProgressMonitor* monitor) {
  if (m_csMode)
    WRT_THROW(operationNotAvailable);
  // Applying the first group to the selection needs the structure creation
  // of template mode, which is not part of the engine yet.
  if (format == 0 || format == 1)
    WRT_THROW(featureNotAvailable);
  std::set<ErrorCode> result = {itemNotFound};
  const PagesNum n = GetPagesNum();
  // A private copy: the caller's template is never adjusted.
  Spreadsheet ss(template_);
  try {
    if (format != 2) {
      for (const auto& group : ss.PageGroups) {
        if (!group->IsElastic())
          continue;
        // Signed 64-bit arithmetic: a template longer than the document shrinks the group.
        const int64_t last = ss.PageGroups.empty() ? 0 : ss.PageGroups.back()->GetPageRange().last;
        const int64_t d = std::max<int64_t>(static_cast<int64_t>(n) - last,
                                            static_cast<int64_t>(group->GetPageRange().first) -
                                                static_cast<int64_t>(group->GetPageRange().last));
        bool after = false;
        for (const auto& g : ss.PageGroups) {
          PageRange& r = g->GetPageRange();
          if (g == group) {
            r.last = static_cast<uint32_t>(std::clamp<int64_t>(r.last + d, 0, UINT32_MAX));
            after = true;
          } else if (after) {
            r.first = static_cast<uint32_t>(std::clamp<int64_t>(r.first + d, 0, UINT32_MAX));
            r.last = static_cast<uint32_t>(std::clamp<int64_t>(r.last + d, 0, UINT32_MAX));
          }
        }
        break;
      }
    }
    // Groups must run forwards and must not overlap.
    uint32_t previousLast = 0;
    for (size_t k = 0; k < ss.PageGroups.size(); ++k) {
      const PageRange& r = ss.PageGroups[k]->GetPageRange();
      if (r.first == 0 || r.first > r.last || r.first <= previousLast)
        WRT_THROW(wrongFormat, static_cast<unsigned long long>(k), r.first, r.last);
      previousLast = r.last;
    }
    // Every page's range data, made aside before template mode is on.
    std::vector<std::shared_ptr<CSData>> data(n);
    ProgressReporter progress(monitor, 0, static_cast<int64_t>(ss.PageGroups.size()), ProgressMonitor::opening);
    for (size_t k = 0; k < ss.PageGroups.size(); ++k) {
      const PageRange& r = ss.PageGroups[k]->GetPageRange();
      if (r.first > n)
        break;
      auto d = std::make_shared<CSData>(*ss.PageGroups[k]);
      for (uint32_t p = r.first; p <= std::min<uint32_t>(r.last, n); ++p)
        data[p - 1] = d;
      if (!d->GetTables().empty()) {
        d->rotationEnabled = false;
        d->rotation = Pages[r.first - 1]->GetRotation().degrees;
        Section::Band& lastBand = d->GetTables().back()->GetRect();
        if (lastBand.Y2 == 0)
          lastBand.Y2 = Pages[r.first - 1]->GetHeight();
        result.erase(itemNotFound);
      }
      progress.SetProgress(static_cast<int64_t>(format == 2 ? k : k + 1));
    }
    progress.SetProgress(static_cast<int64_t>(ss.PageGroups.size()));
    for (PageNo p = 1; p <= n; ++p)
      if (!data[p - 1]) {
        data[p - 1] = std::make_shared<CSData>();
        InitPageRangeProps(data[p - 1]->GetPageRangeProps(), m_options.GetDefPageRangePropForPage(),
                           Pages[p - 1]->GetRect());
      }
    Spreadsheet xt;
    if (format != 2) {
      xt = ss;
      xt.PageGroups.clear();
      // The stored names bind to the template's structures.
      for (const auto& d : data)
        for (const auto& table : d->GetTables()) {
          if (table->GetTSName().empty())
            continue;
          std::shared_ptr<TableStructure> bound;
          for (const auto& ts : xt.TSs)
            if (ts->GetName() == table->GetTSName())
              bound = ts;
          if (!bound)
            WRT_THROW(wrongFormat, table->GetTSName());
          table->SetTS(bound);
        }
      // Matching pages against the template's matchers comes with the
      // matchers themselves; until then they find no table.
    }
    // Moved, not copied: the tables are bound to these very structures.
    m_xt = std::move(xt);
    for (PageNo p = 1; p <= n; ++p) {
      Pages[p - 1]->SetCSData(data[p - 1]);
      Pages[p - 1]->ResetRowLines();
    }
    m_csMode = true;
    VerifyCSDatas();
  } catch (...) {
    m_xt.Clear();
    m_csMode = true;
    ClearCSStructs();
    throw;
  }
  return result;
}

} // namespace WRT
} // namespace Brevanteclor
