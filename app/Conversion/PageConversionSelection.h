#pragma once
// The copy selection of one page: the whole page, or rectangles in the
// page's points as shown. Rectangles are kept as added and may overlap; one
// that adds nothing to the union of the others is refused.
#include "app/Wrappers/VykUserSpace.h"

#include <QList>
#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class PageConversionSelection : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  bool IsWholePageSelected() const { return m_wholePage; }
  const QList<RectAUS>& GetSelectionRects() const { return m_rects; }

  // False for an empty rectangle, on a wholly selected page, or when the
  // page's rectangles already cover it.
  bool AddSelection(RectAUS rect);
  bool SelectWholePage();
  // The whole-page mark goes first, else the last rectangle.
  void DeselectLast();
  void DeselectAll();

  // Whether rect lies inside the union of rects.
  static bool IsCoveredBy(const QList<RectAUS>& rects, const RectAUS& rect);

signals:
  void SelectionChanged(Brevanteclor::Vyk::PageConversionSelection* page);

private:
  QList<RectAUS> m_rects;
  bool m_wholePage = false;
};

} // namespace Vyk
} // namespace Brevanteclor
