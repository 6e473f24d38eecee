#include "engine/page/Page.h"

#include "engine/Raise.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

Page::Page(double width, double height, int rotation) : m_width(width), m_height(height) {
  if (!(width >= 0) || !(height >= 0) || !std::isfinite(width) || !std::isfinite(height))
    WRT_THROW(wrongParam, width, height);
  const int r = ((rotation % 360) + 360) % 360;
  if (r % 90 != 0)
    WRT_THROW(wrongParam, rotation);
  m_rotation = KOB::RightAnglesDegs(static_cast<uint16_t>(r), true);
  m_baseRotation = m_rotation;
}

Page::~Page() {}

void Page::GetUnrotatedSize(double& width, double& height) const {
  width = m_width;
  height = m_height;
}

UnrotatedRect Page::GetUnrotatedRect() const { return UnrotatedRect(0, 0, m_width, m_height); }

RectAlt Page::GetRect() const {
  if (m_rotation.IsQuarterTurn())
    return RectAlt(0, 0, m_height, m_width);
  return RectAlt(0, 0, m_width, m_height);
}

void Page::Rotate(const KOB::RightAnglesDegs& rotation) {
  if (rotation == m_rotation)
    return;
  ResetTokenInfos();
  if (!m_pois.contentOrder)
    ResetPOIs();
  m_rotation = rotation;
}

void Page::ResetRotation() { Rotate(m_baseRotation); }

// Both spaces have y downwards, so a clockwise quarter turn takes (x, y) of the
// unrotated page to (height - y, x).
KOB::SimpleMatrix<UnrotatedSpace, Space> Page::GetMatrix() const {
  switch (m_rotation.degrees) {
  case 90: return KOB::SimpleMatrix<UnrotatedSpace, Space>(0, 1, -1, 0, m_height, 0);
  case 180: return KOB::SimpleMatrix<UnrotatedSpace, Space>(-1, 0, 0, -1, m_width, m_height);
  case 270: return KOB::SimpleMatrix<UnrotatedSpace, Space>(0, -1, 1, 0, 0, m_width);
  default: return KOB::SimpleMatrix<UnrotatedSpace, Space>();
  }
}

KOB::SimpleMatrix<Space, UnrotatedSpace> Page::GetInverseMatrix() const {
  switch (m_rotation.degrees) {
  case 90: return KOB::SimpleMatrix<Space, UnrotatedSpace>(0, -1, 1, 0, 0, m_height);
  case 180: return KOB::SimpleMatrix<Space, UnrotatedSpace>(-1, 0, 0, -1, m_width, m_height);
  case 270: return KOB::SimpleMatrix<Space, UnrotatedSpace>(0, 1, -1, 0, m_width, 0);
  default: return KOB::SimpleMatrix<Space, UnrotatedSpace>();
  }
}

void Page::Select() { m_selections.assign(1, GetUnrotatedRect()); }

} // namespace WRT
} // namespace Brevanteclor
