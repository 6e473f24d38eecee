#include "engine/page/Page.h"

#include "engine/Document.h"
#include "engine/Raise.h"
#include "engine/templates/CSData.h"
#include "engine/templates/TableStructure.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

Page::Page(Document* document, PageNo no) : m_document(document), m_no(no), m_width(0), m_height(0) {
  if (!document)
    WRT_THROW(wrongParam);
  if (no == 0)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(no));
  m_rotation = KOB::RightAnglesDegs(0, true);
  m_baseRotation = m_rotation;
}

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

void Page::SetGeometry(double width, double height, int rotation) {
  if (!(width >= 0) || !(height >= 0) || !std::isfinite(width) || !std::isfinite(height))
    WRT_THROW(wrongParam, width, height);
  const int r = ((rotation % 360) + 360) % 360;
  if (r % 90 != 0)
    WRT_THROW(wrongParam, rotation);
  m_width = width;
  m_height = height;
  m_rotation = KOB::RightAnglesDegs(static_cast<uint16_t>(r), true);
  m_baseRotation = m_rotation;
}

void Page::ShiftNo(int64_t delta) {
  const int64_t moved = static_cast<int64_t>(m_no) + delta;
  if (delta > 0xFFFFFFFFLL || delta < -0xFFFFFFFFLL || moved < 1 || moved > 0xFFFFFFFFLL)
    WRT_THROW(wrongParam, static_cast<long long>(delta));
  m_no = static_cast<PageNo>(moved);
}

KOB::Size<UnrotatedSpace> Page::GetUnrotatedSize() const { return KOB::Size<UnrotatedSpace>(m_width, m_height); }

KOB::Size<OriginalSpace> Page::GetOriginalSize() const {
  return m_baseRotation.IsQuarterTurn() ? KOB::Size<OriginalSpace>(m_height, m_width)
                                        : KOB::Size<OriginalSpace>(m_width, m_height);
}

KOB::Size<Space> Page::GetSize() const {
  return m_rotation.IsQuarterTurn() ? KOB::Size<Space>(m_height, m_width) : KOB::Size<Space>(m_width, m_height);
}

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

namespace PageDetail {

// A clockwise quarter turn of a width x height area with y downwards, the
// turned area's top-left corner at the origin.
template <class From, class To> KOB::SimpleMatrix<From, To> Turn(int degrees, double width, double height) {
  switch (((degrees % 360) + 360) % 360) {
  case 90: return KOB::SimpleMatrix<From, To>(0, 1, -1, 0, height, 0);
  case 180: return KOB::SimpleMatrix<From, To>(-1, 0, 0, -1, width, height);
  case 270: return KOB::SimpleMatrix<From, To>(0, -1, 1, 0, 0, width);
  default: return KOB::SimpleMatrix<From, To>();
  }
}

} // namespace PageDetail

KOB::SimpleMatrix<OriginalSpace, Space> Page::GetOriginalMatrix() const {
  const KOB::Size<OriginalSpace> size = GetOriginalSize();
  return PageDetail::Turn<OriginalSpace, Space>(m_rotation.degrees - m_baseRotation.degrees, size.width, size.height);
}

KOB::SimpleMatrix<Space, OriginalSpace> Page::GetInvertedOriginalMatrix() const {
  const KOB::Size<Space> size = GetSize();
  return PageDetail::Turn<Space, OriginalSpace>(m_baseRotation.degrees - m_rotation.degrees, size.width, size.height);
}

void Page::CheckNotTemplateMode() const {
  // A page made outside a document has no mode to ask.
  if (m_document && m_document->IsCSModeEnabled())
    WRT_THROW(operationNotAvailable);
}

void Page::Select() {
  CheckNotTemplateMode();
  m_selections.assign(1, GetInverseMatrix().Transform(GetRect()));
}

void Page::ClearSelections() {
  CheckNotTemplateMode();
  m_selections.clear();
}

Selections Page::GetSelections() const {
  CheckNotTemplateMode();
  return m_selections;
}

void Page::SetSelections(const Selections& selections) {
  CheckNotTemplateMode();
  m_selections = selections;
}

void Page::ResetRowLines() {
  m_autoRowLines.clear();
  m_autoRowLinesComputed = false;
  m_disabledCustRowLines.clear();
}

void Page::ClearHorLinesAutoPage() {
  if (!m_csData)
    WRT_THROW(operationNotAvailable);
  m_autoRowLines.clear();
  m_autoRowLinesComputed = false;
}

size_t Page::GetTablesNum() const {
  if (!m_csData)
    WRT_THROW(operationNotAvailable);
  return m_csData->GetTables().size();
}

UnrotatedRect Page::GetTableRectRaw(size_t table) const {
  if (!m_csData)
    WRT_THROW(operationNotAvailable);
  if (table >= m_csData->GetTables().size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(table));
  const Section::Band& band = m_csData->GetTables()[table]->GetRect();
  return UnrotatedRect(0, band.Y1, m_width, band.Y2);
}

Selections Page::CSToSelections() const {
  if (!m_csData)
    WRT_THROW(operationNotAvailable);
  Selections rects;
  for (size_t t = 0; t < m_csData->GetTables().size(); ++t) {
    const UnrotatedRect r = GetTableRectRaw(t);
    if (!rects.empty() && rects.back().x1 == r.x1 && rects.back().x2 == r.x2 && rects.back().y2 == r.y1) {
      rects.back().y2 = r.y2;
      continue;
    }
    rects.push_back(r);
  }
  // Selections are kept unrotated; the display form is the matrix's business.
  return rects;
}

bool Page::IsRotationEnabled() const { return m_csData ? m_csData->rotationEnabled : true; }

std::wstring Page::GetTSName(size_t table) const {
  if (!m_csData)
    WRT_THROW(operationNotAvailable);
  if (table >= m_csData->GetTables().size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(table));
  const Section& s = *m_csData->GetTables()[table];
  const std::wstring tsName = s.GetTS() ? s.GetTS()->GetName() : std::wstring();
  if (s.GetTSName() != tsName)
    WRT_THROW(inconsistency, s.GetTSName(), tsName);
  return s.GetTSName();
}

} // namespace WRT
} // namespace Brevanteclor
