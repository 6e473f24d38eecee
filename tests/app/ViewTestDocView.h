#pragma once
// A document view over the fake renderer with the main view's zoom table and
// the four page layouts, shown offscreen at a fixed size.
#include "app/Views/AbstractPageItemFactory.h"
#include "app/Views/BasicDocView.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/ContinuousViewMode.h"
#include "app/Views/DiscreteViewMode.h"
#include "app/Views/ZoomTable.h"
#include "tests/app/FakeRenderSource.h"

#include <QApplication>
#include <memory>

namespace AppTest {

class TestDocView : public Brevanteclor::Vyk::BasicDocView {
public:
  TestDocView(Brevanteclor::Vyk::PageRenderSource* source, int viewKind = Brevanteclor::Vyk::MainDocViewKind,
              std::shared_ptr<Brevanteclor::Vyk::AbstractPageItemFactory> factory = nullptr)
      : BasicDocView(source, factory, viewKind, nullptr, Brevanteclor::KOB::RightAnglesDegs()) {
    SetContinuousViewMode(new Brevanteclor::Vyk::ContinuousViewMode(this));
  }
  QVector<qreal> GetZoomFactors() const override { return Brevanteclor::Vyk::ZoomTable::GetFactors(); }
  bool IsTwoPageLayout() const override { return m_twoPage; }
  // 0 Single Page, 1 Single Page Continuous, 2 Two Page, 3 Two Page Continuous.
  void SetLayout(int viewMode) {
    m_twoPage = viewMode == 2 || viewMode == 3;
    if (viewMode == 1 || viewMode == 3)
      SetCurrentViewMode(GetContinuousViewMode());
    else
      SetCurrentViewMode(GetDiscreteViewMode());
  }

private:
  bool m_twoPage = false;
};

// Letter pages (612 x 792 points) unless told otherwise.
inline QVector<QSizeF> LetterPages(int count) { return QVector<QSizeF>(count, QSizeF(612, 792)); }

// A view of the size, shown, laid out in the layout, every job finished.
struct ShownView {
  std::unique_ptr<Brevanteclor::Vyk::FakeRenderSource> source;
  std::unique_ptr<TestDocView> view;

  ShownView(const QVector<QSizeF>& pages, QSize size, int layout = 1, bool finish = true) {
    source.reset(new Brevanteclor::Vyk::FakeRenderSource(pages));
    view.reset(new TestDocView(source.get()));
    view->resize(size);
    view->show();
    QApplication::processEvents();
    view->SetLayout(layout);
    view->InitView();
    if (finish)
      source->FinishAll();
  }
};

} // namespace AppTest
