#include "engine/page/Page.h"

#include "engine/Document.h"
#include "engine/Raise.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/Draw.h"
#include "engine/input/DrawParams.h"
#include "engine/input/OCR.h"
#include "engine/options/Options.h"
#include "engine/templates/CSData.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/Tokenizer.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

Page::Page(Document* document, PageNo no) : document(document), no(no), m_width(0), m_height(0) {
  if (!document)
    WRT_THROW(wrongParam);
  if (no == 0)
    WRT_THROW(wrongParam);
  rotation = KOB::RightAnglesDegs(0, true);
  baseRotation = rotation;
}

Page::~Page() {}

void Page::SetGeometry(double width, double height, int degrees) {
  if (!(width >= 0) || !(height >= 0) || !std::isfinite(width) || !std::isfinite(height))
    WRT_THROW(wrongParam, width, height);
  const int r = ((degrees % 360) + 360) % 360;
  if (r % 90 != 0)
    WRT_THROW(wrongParam, degrees);
  m_width = width;
  m_height = height;
  rotation = KOB::RightAnglesDegs(static_cast<uint16_t>(r), true);
  baseRotation = rotation;
  rotationDetermined = false;
}

void Page::ShiftNo(int64_t delta) {
  const int64_t moved = static_cast<int64_t>(no) + delta;
  if (delta > 0xFFFFFFFFLL || delta < -0xFFFFFFFFLL || moved < 1 || moved > 0xFFFFFFFFLL)
    WRT_THROW(wrongParam, static_cast<long long>(delta));
  no = static_cast<PageNo>(moved);
}

KOB::Size<UnrotatedSpace> Page::GetUnrotatedSize() const { return KOB::Size<UnrotatedSpace>(m_width, m_height); }

KOB::Size<OriginalSpace> Page::GetOriginalSize() const {
  return baseRotation.IsQuarterTurn() ? KOB::Size<OriginalSpace>(m_height, m_width)
                                        : KOB::Size<OriginalSpace>(m_width, m_height);
}

KOB::Size<Space> Page::GetSize() const {
  return GetRotation().IsQuarterTurn() ? KOB::Size<Space>(m_height, m_width) : KOB::Size<Space>(m_width, m_height);
}

void Page::GetUnrotatedSize(double& width, double& height) const {
  width = m_width;
  height = m_height;
}

UnrotatedRect Page::GetUnrotatedRect() const { return UnrotatedRect(0, 0, m_width, m_height); }

RectAlt Page::GetRect() const {
  if (GetRotation().IsQuarterTurn())
    return RectAlt(0, 0, m_height, m_width);
  return RectAlt(0, 0, m_width, m_height);
}

KOB::RightAnglesDegs Page::GetRotation() const {
  if (InTemplateMode()) {
    if (!csData)
      WRT_THROW(inconsistency);
    if (!csData->rotationEnabled)
      return csData->rangeRotation;
  }
  return rotation;
}

bool Page::IsRotationEnabled() const {
  if (InTemplateMode())
    return csData ? csData->rotationEnabled : true;
  return true;
}

namespace PageDetail {

double AutoRotationThreshold(const Document* document) {
  return document->GetOptions().GetPageAutoRotationThreshold();
}

// Degrees taken into 0..359 whichever way they lie outside.
int Normalised(int degrees) { return ((degrees % 360) + 360) % 360; }

} // namespace PageDetail

void Page::DropRotationCaches() {
  ResetTokenInfos();
  if (!m_pois.poiDrawingOrder)
    ResetPOIs();
}

void Page::Rotate(const KOB::RightAnglesDegs& angle) {
  if (!(PageDetail::AutoRotationThreshold(document) > 0) || !IsRotationEnabled() || rotationDetermined)
    WRT_THROW(inconsistency);
  if (angle.degrees == 0)
    return;
  DropRotationCaches();
  rotation = rotation + angle;
}

void Page::ResetRotation() {
  if (InTemplateMode())
    WRT_THROW(operationNotAvailable);
  if (!IsRotationEnabled())
    WRT_THROW(inconsistency);
  if (!rotationDetermined || GetRotation() == baseRotation)
    return;
  DropRotationCaches();
  rotationDetermined = false;
  rotation = baseRotation;
}

void Page::SetRotationEnabled(bool enabled) {
  CheckTemplateMode();
  CSData& data = GetData();
  if (enabled == data.rotationEnabled)
    return;
  const PageRange range = GetPageRange();
  const KOB::RightAnglesDegs current = GetRotation();
  const int old = current.degrees;
  std::vector<Page*> pages;
  for (uint64_t n = range.first; n <= range.last; ++n)
    pages.push_back(&PageAt(static_cast<PageNo>(n)));
  if (enabled) {
    data.rotationEnabled = true;
    data.rangeRotation = KOB::RightAnglesDegs();
    for (const auto& p : pages)
      if (PageDetail::Normalised(p->GetRotation().degrees - old) != 0)
        p->DropRotationCaches();
  } else {
    for (const auto& p : pages)
      if (PageDetail::Normalised(old - p->GetRotation().degrees) != 0)
        p->DropRotationCaches();
    data.rangeRotation = current;
    data.rotationEnabled = false;
  }
}

void Page::DetermineRotation(ProgressMonitor* monitor) {
  if (!(PageDetail::AutoRotationThreshold(document) > 0))
    return;
  if (!IsRotationEnabled())
    WRT_THROW(inconsistency);
  if (rotationDetermined)
    return;
  const Options& options = document->GetOptions();
  // The drawing of the structure passes, without vectors and form fields:
  // the orientation is read from text and images.
  DrawParams params;
  InitDrawParams(params, options);
  params.vectors = false;
  params.formFieldMode = 0;
  // The drawing runs the detection (the page turned while it is walked) and
  // marks the rotation determined.
  const std::shared_ptr<Draw> draw = CreateDraw();
  const std::shared_ptr<Tokenizer> tokenizer =
      Draw::DrawAndTokenize(draw, options, params, monitor);
  // Text recognition follows only where an engine for it is there (none is
  // in this build, so this never runs here).
  if (OCR::IsAvailable() && tokenizer &&
      NeedsOCR(options.GetOCR().GetMode(), options.GetConvertImagePages(), monitor)) {
    bool recognised = false;
    tokenizer->SaveTokensAndDoOCR(Selections{GetUnrotatedRect()}, recognised, monitor);
  }
}

std::shared_ptr<TrivialDrawer> Page::CreateTrivialDrawer(bool, bool, TrivialDrawer::Sink*) const {
  WRT_THROW(notImplemented);
}

ContentInfo Page::GetContentInfo(ProgressMonitor*) const {
  if (contentInfo.flags == 0)
    WRT_THROW(inconsistency);
  contentInfo.IsValid();
  return contentInfo;
}

bool Page::NeedsR2V(int32_t mode, ProgressMonitor* monitor) const {
  if (mode == Options::_R2V::enabled)
    return true;
  if (mode == Options::_R2V::disabled || !document->IsR2VAvailable())
    return false;
  const ContentInfo info = GetContentInfo(monitor);
  if (info.HasText() || info.HasForm() || !info.HasBitmap())
    return false;
  return !info.HasVG();
}

bool Page::NeedsOCR(int32_t mode, bool convertImagePages, ProgressMonitor* monitor) const {
  if (mode == Options::_OCR::enabled)
    return true;
  if (mode == Options::_OCR::disabled || !document->IsOCRAvailable() || convertImagePages)
    return false;
  const ContentInfo info = GetContentInfo(monitor);
  if (info.HasText() || info.HasForm())
    return false;
  if (info.HasBitmap())
    return true;
  return info.HasVG() && !info.HasVGPattern();
}

// Both spaces have y downwards, so a clockwise quarter turn takes (x, y) of the
// unrotated page to (height - y, x).
KOB::SimpleMatrix<UnrotatedSpace, Space> Page::GetMatrix() const {
  switch (GetRotation().degrees) {
  case 90: return KOB::SimpleMatrix<UnrotatedSpace, Space>(0, 1, -1, 0, m_height, 0);
  case 180: return KOB::SimpleMatrix<UnrotatedSpace, Space>(-1, 0, 0, -1, m_width, m_height);
  case 270: return KOB::SimpleMatrix<UnrotatedSpace, Space>(0, -1, 1, 0, 0, m_width);
  default: return KOB::SimpleMatrix<UnrotatedSpace, Space>();
  }
}

KOB::SimpleMatrix<Space, UnrotatedSpace> Page::GetInvertedMatrix() const {
  switch (GetRotation().degrees) {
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
  return PageDetail::Turn<OriginalSpace, Space>(GetRotation().degrees - baseRotation.degrees, size.width, size.height);
}

KOB::SimpleMatrix<Space, OriginalSpace> Page::GetInvertedOriginalMatrix() const {
  const KOB::Size<Space> size = GetSize();
  return PageDetail::Turn<Space, OriginalSpace>(baseRotation.degrees - GetRotation().degrees, size.width, size.height);
}

void Page::CheckNotTemplateMode() const {
  if (document->IsCSModeEnabled())
    WRT_THROW(operationNotAvailable);
}

void Page::Select() {
  CheckNotTemplateMode();
  selections.assign(1, GetInvertedMatrix().Transform(GetRect()));
}

void Page::ClearSelections() {
  CheckNotTemplateMode();
  selections.clear();
}

Selections Page::GetSelections() const {
  CheckNotTemplateMode();
  return selections;
}

void Page::SetSelections(const Selections& areas) {
  CheckNotTemplateMode();
  selections = areas;
}

void Page::ResetRowLines() {
  autoHorLines.clear();
  autoHorLinesValid = false;
  custHorLines.clear();
}

bool Page::InTemplateMode() const {
  return document->IsCSModeEnabled();
}

void Page::CheckTemplateMode() const {
  if (!InTemplateMode())
    WRT_THROW(operationNotAvailable);
}

CSData& Page::GetData() const {
  if (!csData)
    WRT_THROW(inconsistency);
  return *csData;
}

} // namespace WRT
} // namespace Brevanteclor
