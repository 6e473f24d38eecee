// Template mode from the selection or the forecast: entering it with the
// first tables, and the forecast around one marked table.
#include "engine/Document.h"

#include "engine/ConversionPages.h"
#include "engine/FullForecast.h"
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/Draw.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/templates/CSData.h"
#include "engine/tokens/Tokenizer.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace DocumentTemplateStructsDetail {

// The text boxes (display space) of the page's tokens that overlap one of
// its selections; the page is drawn for them.
std::vector<RectAlt> SelectedTextBoxes(const std::shared_ptr<Page>& page, ProgressMonitor* monitor) {
  TokenInfos infos;
  page->GetSelectedTokenInfos(infos, monitor);
  std::vector<RectAlt> boxes;
  for (const TokenInfo& info : infos)
    if (info.kind == Token::Text && !info.glyphRect.IsEmpty())
      boxes.push_back(info.glyphRect);
  return boxes;
}

} // namespace DocumentTemplateStructsDetail

void Document::SetFFResults(const std::vector<TableSegment>& first, const std::vector<ColumnData>& second,
                            const std::vector<TableSegment>& third, const std::vector<ColumnData>& fourth) {
  FFResults1 = first;
  FFResults2 = second;
  FFResults3 = third;
  FFResults4 = fourth;
}

void Document::GetFFResults(std::vector<TableSegment>& first, std::vector<ColumnData>& second,
                            std::vector<TableSegment>& third, std::vector<ColumnData>& fourth) const {
  first = FFResults1;
  second = FFResults2;
  third = FFResults3;
  fourth = FFResults4;
}

void Document::DropTemplateData() {
  XT.Clear();
  CSMode = false;
  for (const auto& page : Pages) {
    page->SetCSData(nullptr);
    page->ResetRowLines();
  }
}

void Document::EnableCSMode(CSForecastType type, bool useFullForecast, bool forecastFlagA, bool forecastFlagB,
                            ProgressMonitor* monitor) {
  namespace D = DocumentTemplateStructsDetail;
  if (CSMode)
    return;
  if (forecastFlagA && !useFullForecast)
    WRT_THROW(wrongParam);
  if (!IsAnythingSelected())
    Select();
  try {
    if (useFullForecast && (type == forecastSinglePages || type == forecastSimilarPages)) {
      DocSelections ds;
      GetSelections(ds);
      ConversionPages pages;
      DocSelectionsToConversionPages(this, ds, pages);
      {
        FullForecast forecast(Options);
        forecast.Forecast(pages, type == forecastSinglePages, monitor, forecastFlagA, forecastFlagB, nullptr);
        if (type == forecastSimilarPages) {
          FullForecast::Results results;
          forecast.GetResults(results);
          SetFFResults(results.first, results.second, results.third, results.fourth);
        }
      }
      InitCSDatas();
      CSMode = true;
      // The forecast drew the pages it gave tables, which settled their
      // orientation; their ranges keep it from now on.
      for (const auto& page : Pages)
        if (!page->GetCSData()->GetTables().empty())
          page->SetRotationEnabled(false);
      VerifyCSDatas();
      return;
    }
    CreateCSStructs(type, false);
    if (type != forecastNone) {
      const PagesNum n = GetPagesNum();
      ProgressReporter progress(monitor, 0, n, ProgressMonitor::DocumentAnalysis);
      for (PageNo i = 1; i <= n; ++i) {
        if (Pages[i - 1]->IsSelected()) {
          BuildTableFromSelections(i, useFullForecast, monitor);
          i = GetPageRange(i).last;
        }
        progress.SetProgress(i);
      }
    }
    VerifyCSDatas();
  } catch (...) {
    // Whatever was built so far goes, template mode entered or not.
    DropTemplateData();
    throw;
  }
}

void Document::BuildTableFromSelections(PageNo i, bool useFullForecast, ProgressMonitor* monitor) {
  namespace D = DocumentTemplateStructsDetail;
  const std::shared_ptr<Page>& page = Pages[i - 1];
  const PageRange r = GetPageRange(i);
  // The orientation is detected first (nothing when the page was drawn
  // already); the range keeps it from now on.
  page->DetermineRotation(monitor);
  page->SetRotationEnabled(false);
  RectAlt u, pageArea;
  bool haveArea = false;
  for (PageNo j = r.first; j <= r.last; ++j) {
    const std::shared_ptr<Page>& pj = Pages[j - 1];
    const auto toDisplay = pj->GetMatrix();
    const Selections selections = pj->selections;
    RectAlt firstMapped;
    for (size_t k = 0; k < selections.size(); ++k) {
      const RectAlt m = toDisplay.Transform(selections[k]);
      if (k == 0)
        firstMapped = m;
      if (m.x1 < m.x2 && m.y1 < m.y2)
        u.Union(m);
    }
    // Several selections that do not start at the page's top or reach its
    // bottom: the text they cut through widens the table.
    if (selections.size() > 1 && (firstMapped.y1 > 0 || firstMapped.y2 < pj->GetHeight()))
      for (const RectAlt& box : D::SelectedTextBoxes(pj, monitor))
        u.Union(box);
    const RectAlt rect = pj->GetRect();
    if (!haveArea) {
      pageArea = rect;
      haveArea = true;
    } else {
      pageArea = pageArea.GetIntersection(rect);
    }
  }
  const RectAlt s = u.IsEmpty() || pageArea.IsEmpty() ? RectAlt() : u.GetIntersection(pageArea);
  const std::shared_ptr<CSData>& data = page->GetCSData();
  data->GetTables().push_back(std::make_shared<Section>(s.y1, s.y2));
  InitPageRangeProps(data->GetPageRangeProps(),
                     r.first == r.last ? Options.GetDefPageRangePropForPage()
                                       : Options.GetDefPageRangePropForRange(),
                     page->GetRect());
  DocSelections sel;
  for (PageNo j = r.first; j <= r.last; ++j)
    sel[j] = Pages[j - 1]->selections;
  CalcVLs(sel, i, 0, true, useFullForecast, monitor);
}

void Document::SearchTable(PageNo page, size_t table, ProgressMonitor* monitor) {
  namespace D = DocumentTemplateStructsDetail;
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  const PagesNum n = GetPagesNum();
  if (page == 0 || page > n)
    WRT_THROW(wrongParam, page, n);
  const auto& tables = Pages[page - 1]->GetCSData()->GetTables();
  if (table >= tables.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(table), static_cast<unsigned long long>(tables.size()));
  const std::shared_ptr<Section> section = tables[table];
  FullForecast::SearchedTable searched;
  searched.PageNo = static_cast<int32_t>(page);
  searched.Top = TruncToInt32(section->GetRect().Y1);
  searched.Bottom = TruncToInt32(section->GetRect().Y2);
  // What a failure gives back: the pages' template data, selections and row
  // lines, and the template.
  struct Saved {
    std::shared_ptr<CSData> data;
    Selections selections;
    std::vector<double> autoLines, custLines;
  };
  std::vector<Saved> saved;
  saved.reserve(Pages.size());
  for (const auto& p : Pages)
    saved.push_back({p->GetCSData(), p->selections, p->GetAutoRowLines(), p->GetCustHorLines()});
  // The same objects, not copies: the pages' tables stay bound to the
  // template's named structures.
  Spreadsheet savedXT;
  savedXT.SetName(XT.GetName());
  savedXT.SetPageGroups(XT.GetPageGroups());
  savedXT.SetTSs(XT.GetTSs());
  savedXT.SetMatchers(XT.GetMatchers());
  try {
    CSMode = false;
    Select();
    DocSelections ds;
    GetSelections(ds);
    ConversionPages pages;
    DocSelectionsToConversionPages(this, ds, pages);
    FullForecast forecast(Options);
    forecast.Forecast(pages, true, monitor, false, true, &searched);
    InitCSDatas();
    CSMode = true;
    for (const auto& p : Pages)
      if (!p->GetCSData()->GetTables().empty())
        p->SetRotationEnabled(false);
    VerifyCSDatas();
  } catch (...) {
    for (size_t k = 0; k < Pages.size(); ++k) {
      Pages[k]->SetCSData(saved[k].data);
      Pages[k]->selections = saved[k].selections;
      Pages[k]->GetAutoRowLines() = saved[k].autoLines;
      Pages[k]->GetCustHorLines() = saved[k].custLines;
    }
    XT = std::move(savedXT);
    CSMode = true;
    throw;
  }
}

} // namespace WRT
} // namespace Brevanteclor
