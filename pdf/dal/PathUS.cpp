/*
 * Builds a list of drawing elements; before appending, a call looks only at the tail of the list
 * or at whether it is empty.
 */
#include "pdf/dal/PathUS.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void PathUS::MoveTo(double x, double y) {
  // MoveTo(1, 1) followed by MoveTo(5, 5) leaves one element, at 5, 5.
  if (!m_elements.empty() && m_elements.back().kind == PathElementUS::MoveTo)
    m_elements.pop_back();
  PathElementUS element;
  element.kind = PathElementUS::MoveTo;
  element.x3 = x;
  element.y3 = y;
  m_elements.push_back(element);
}

void PathUS::LineTo(double x, double y) {
  // LineTo(3, 4) on an empty path first stores a move-to at 0, 0. After a close the list is not
  // empty, so none is added.
  if (m_elements.empty())
    MoveTo(0, 0);
  PathElementUS element;
  element.kind = PathElementUS::LineTo;
  element.x3 = x;
  element.y3 = y;
  m_elements.push_back(element);
}

void PathUS::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (m_elements.empty())
    MoveTo(0, 0);
  PathElementUS element;
  element.kind = PathElementUS::CurveTo;
  element.x1 = x1;
  element.y1 = y1;
  element.x2 = x2;
  element.y2 = y2;
  element.x3 = x3;
  element.y3 = y3;
  m_elements.push_back(element);
}

void PathUS::Close() {
  if (m_elements.empty() || m_elements.back().kind == PathElementUS::Close)
    return;
  if (m_elements.back().kind == PathElementUS::MoveTo)
    m_elements.pop_back();
  // A default element has the kind Close.
  m_elements.push_back(PathElementUS());
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
