#pragma once
// A document's copy selection: one PageConversionSelection per page, and the
// steps the user took, so that Deselect Last takes back the last one. Page
// numbers count from 1; a number outside the pages is logged and refused.
#include "app/Conversion/SelectionForcing.h"
#include "app/Wrappers/VykUserSpace.h"

#include <QLinkedList>
#include <QList>
#include <QObject>
#include <QPair>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class PageConversionSelection;

class ConversionSelection : public QObject {
  Q_OBJECT
public:
  typedef Vyk::SelectionForcing SelectionForcing;
  typedef QList<QPair<quint32, RectAUS>> PageRects;

  explicit ConversionSelection(ConversionDocument* document);
  ~ConversionSelection() override;

  // Once, when the page count is known; later calls do nothing.
  void InitConversionSelection();

  // Single page operations; they record no step.
  bool AddSelectionOnPage(quint32 pageNo, RectAUS rect);
  void DeselectLastFromPage(quint32 pageNo);
  void DeselectAllFromPage(quint32 pageNo);
  bool IsWholePageSelected(quint32 pageNo) const;
  bool SelectWholePage(quint32 pageNo);
  const QList<RectAUS>& GetSelectionRectsFromPage(quint32 pageNo) const;

  // Steps.
  void AddSelections(const PageRects& items);
  void SelectPage(quint32 pageNo);
  void SelectPageRange(quint32 first, quint32 last);
  void SelectAllPages();
  // The pages of the step taken back, in the order the step changed them.
  QVector<quint32> DeselectLast();
  void DeselectAll();
  bool CanDeselectLast() const { return !m_history.isEmpty(); }

  SelectionForcing GetSelectionForcing() const { return m_forcing; }
  void SetSelectionForcing(SelectionForcing forcing);

signals:
  void CanDeselectLastChanged(bool canDeselect);
  void SelectionOnPageChangedSignal(int pageNo);

public slots:
  void SelectionOnPageChanged(Brevanteclor::Vyk::PageConversionSelection* page);

private:
  // Counts against the document's pages and the page selections made.
  bool CheckPageNo(quint32 pageNo) const;
  quint32 GetPageCount() const;
  PageConversionSelection* Page(quint32 pageNo) const { return m_pages[int(pageNo - 1)]; }
  void RecordStep(const QVector<quint32>& step);

  bool m_initialised = false;
  ConversionDocument* m_document;
  // Qt 5.15 marks the list deprecated; it is what the history is.
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QLinkedList<QVector<quint32>> m_history;
  QT_WARNING_POP
  QList<PageConversionSelection*> m_pages;
  const QList<RectAUS> m_emptyRects;
  SelectionForcing m_forcing = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
