#include "app/Conversion/PageConversionSelection.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

bool PageConversionSelection::IsCoveredBy(const QList<RectAUS>& rects, const RectAUS& rect) {
  // The parts of rect no rectangle has covered yet; each existing rectangle
  // cuts every part it overlaps into the pieces outside it.
  QList<RectAUS> work{rect};
  for (const RectAUS& e : rects) {
    const double eL = e.x, eT = e.y, eR = e.x + e.width, eB = e.y + e.height;
    int i = 0;
    while (i < work.size()) {
      const RectAUS p = work[i];
      const double pL = p.x, pT = p.y, pR = p.x + p.width, pB = p.y + p.height;
      if (pL >= eL && pT >= eT && eR >= pR && eB >= pB) {
        work.removeAt(i);
        continue;
      }
      const bool overlap =
          e.width > 0 && e.height > 0 && p.width > 0 && p.height > 0 && pR > eL && pB > eT && eR > pL && eB > pT;
      if (!overlap) {
        ++i;
        continue;
      }
      work.removeAt(i);
      auto piece = [&work](double l, double t, double r, double b) { work.append(RectAUS(l, t, r - l, b - t)); };
      // Corners may come out with no width or height: such a piece is dropped
      // by a later containment test or stays, but never overlaps anything.
      if (eL >= pL && eT >= pT)
        piece(pL, pT, eL, eT);
      if (eT >= pT && pR >= eR)
        piece(eR, pT, pR, eT);
      if (eL >= pL && pB >= eB)
        piece(pL, eB, eL, pB);
      if (pR >= eR && pB >= eB)
        piece(eR, eB, pR, pB);
      if (eT > pT)
        piece(std::max(eL, pL), pT, std::min(eR, pR), eT);
      if (pB > eB)
        piece(std::max(eL, pL), eB, std::min(eR, pR), pB);
      if (eL > pL)
        piece(pL, std::max(eT, pT), eL, std::min(eB, pB));
      if (pR > eR)
        piece(eR, std::max(eT, pT), pR, std::min(eB, pB));
    }
  }
  return work.isEmpty();
}

bool PageConversionSelection::AddSelection(RectAUS rect) {
  if (!(rect.width > 0) || !(rect.height > 0) || m_wholePage || IsCoveredBy(m_rects, rect))
    return false;
  m_rects.append(rect);
  emit SelectionChanged(this);
  return true;
}

bool PageConversionSelection::SelectWholePage() {
  if (m_wholePage)
    return false;
  m_rects.clear();
  m_wholePage = true;
  emit SelectionChanged(this);
  return true;
}

void PageConversionSelection::DeselectLast() {
  if (m_wholePage) {
    m_wholePage = false;
    emit SelectionChanged(this);
  } else if (!m_rects.isEmpty()) {
    m_rects.removeLast();
    emit SelectionChanged(this);
  }
}

void PageConversionSelection::DeselectAll() {
  if (!m_wholePage && m_rects.isEmpty())
    return;
  m_rects.clear();
  m_wholePage = false;
  emit SelectionChanged(this);
}

} // namespace Vyk
} // namespace Brevanteclor
