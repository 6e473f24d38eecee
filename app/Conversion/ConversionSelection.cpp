/*
 * Keeps a history of user steps over the selections of the single pages. A select call asks the
 * pages first and records only the numbers of those that changed; DeselectLast pops one step and
 * takes back one change for each number in it. The history holds page numbers, not rectangles, so
 * it must stay in step with what the pages hold. Page signals go out again with the page's number,
 * and they arrive while a step is still being built, before it is in the history.
 */
#include "app/Conversion/ConversionSelection.h"

#include "app/Common/LogStream.h"
#include "app/Conversion/PageConversionSelection.h"
#include "app/Wrappers/ConversionDocument.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

ConversionSelection::ConversionSelection(ConversionDocument* document) : QObject(document), m_document(document) {
  connect(this, &ConversionSelection::CanDeselectLastChanged, document, &ConversionDocument::CanDeselectLastChanged);
}

// The pages are created without a parent, so they are deleted here.
ConversionSelection::~ConversionSelection() { qDeleteAll(m_pages); }

void ConversionSelection::InitConversionSelection() {
  if (m_initialised)
    return;
  m_initialised = true;
  const quint32 count = m_document->GetPageCount();
  // The cap limits only the memory asked for in advance; the loop still makes a selection for each
  // page.
  m_pages.reserve(int(std::min<quint32>(count, 1u << 24)));
  for (quint32 n = 0; n < count; ++n) {
    auto* page = new PageConversionSelection;
    connect(page, &PageConversionSelection::SelectionChanged, this, &ConversionSelection::SelectionOnPageChanged);
    m_pages.append(page);
  }
}

quint32 ConversionSelection::GetPageCount() const { return m_document->GetPageCount(); }

// Guards Page(), which indexes with pageNo - 1 and does no check of its own.
bool ConversionSelection::CheckPageNo(quint32 pageNo) const {
  // Before the pages exist every number fails, as one beyond the count does.
  if (pageNo == 0 || pageNo > GetPageCount() || pageNo > quint32(m_pages.size())) {
    VYK_LOG << QString("Error, page with number %1 doesn't exist").arg(pageNo);
    return false;
  }
  return true;
}

bool ConversionSelection::AddSelectionOnPage(quint32 pageNo, RectAUS rect) {
  return CheckPageNo(pageNo) && Page(pageNo)->AddSelection(rect);
}

void ConversionSelection::DeselectLastFromPage(quint32 pageNo) {
  if (CheckPageNo(pageNo))
    Page(pageNo)->DeselectLast();
}

void ConversionSelection::DeselectAllFromPage(quint32 pageNo) {
  if (CheckPageNo(pageNo))
    Page(pageNo)->DeselectAll();
}

bool ConversionSelection::IsWholePageSelected(quint32 pageNo) const {
  return CheckPageNo(pageNo) && Page(pageNo)->IsWholePageSelected();
}

bool ConversionSelection::SelectWholePage(quint32 pageNo) {
  return CheckPageNo(pageNo) && Page(pageNo)->SelectWholePage();
}

// Returns a reference, so a refused number needs a list that lives as long as this object.
const QList<RectAUS>& ConversionSelection::GetSelectionRectsFromPage(quint32 pageNo) const {
  if (!CheckPageNo(pageNo))
    return m_emptyRects;
  return Page(pageNo)->GetSelectionRects();
}

// An empty step is dropped, or a later DeselectLast would use it up without changing anything.
void ConversionSelection::RecordStep(const QVector<quint32>& step) {
  if (step.isEmpty())
    return;
  const bool first = m_history.isEmpty();
  m_history.append(step);
  if (first)
    emit CanDeselectLastChanged(true);
}

void ConversionSelection::AddSelections(const PageRects& items) {
  QVector<quint32> step;
  // A page is listed once for each rectangle it took: two on page 3 give the step {3, 3}, and
  // DeselectLast then removes both.
  for (const auto& item : items)
    if (AddSelectionOnPage(item.first, item.second))
      step.append(item.first);
  RecordStep(step);
}

void ConversionSelection::SelectPage(quint32 pageNo) {
  if (!SelectWholePage(pageNo))
    return;
  m_history.append(QVector<quint32>{pageNo});
  emit CanDeselectLastChanged(true);
}

// With 10 pages, 8 to 12 selects 8 to 10, 12 to 15 selects page 10, 0 to 4 selects 1 to 4, and 0
// to 12 is refused. A reversed range selects nothing.
void ConversionSelection::SelectPageRange(quint32 first, quint32 last) {
  const quint32 count = GetPageCount();
  if ((first == 0 && last > count) || (last == 0 && first > count))
    return;
  if (first != 0 && last != 0)
    first = std::min(first, count);
  first = std::max<quint32>(first, 1);
  last = std::min(std::max<quint32>(last, 1), count);
  QVector<quint32> step;
  for (quint32 n = first; n <= last && n != 0; ++n) {
    if (SelectWholePage(n))
      step.append(n);
    // Leaves before the increment, which would wrap to 0 if last were the largest quint32.
    if (n == last)
      break;
  }
  RecordStep(step);
}

void ConversionSelection::SelectAllPages() {
  QVector<quint32> step;
  const quint32 count = GetPageCount();
  for (quint32 n = 1; n <= count; ++n)
    if (SelectWholePage(n))
      step.append(n);
  RecordStep(step);
}

QVector<quint32> ConversionSelection::DeselectLast() {
  if (m_history.isEmpty()) {
    emit CanDeselectLastChanged(false);
    return {};
  }
  const QVector<quint32> step = m_history.takeLast();
  for (const quint32 n : step)
    DeselectLastFromPage(n);
  if (m_history.isEmpty())
    emit CanDeselectLastChanged(false);
  return step;
}

void ConversionSelection::DeselectAll() {
  // Steps left behind would later take back selections made after this call.
  m_history.clear();
  const quint32 count = GetPageCount();
  for (quint32 n = 1; n <= count; ++n)
    DeselectAllFromPage(n);
  emit CanDeselectLastChanged(false);
}

void ConversionSelection::SetSelectionForcing(SelectionForcing forcing) {
  m_forcing = forcing;
  DeselectAll();
}

void ConversionSelection::SelectionOnPageChanged(PageConversionSelection* page) {
  const int index = m_pages.indexOf(page);
  if (index >= 0)
    emit SelectionOnPageChangedSignal(index + 1);
}

} // namespace Vyk
} // namespace Brevanteclor
