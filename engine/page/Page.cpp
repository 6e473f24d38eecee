/*
 * Answers how a page is turned and derives its matrices and whole-page selection from that answer.
 * The rotation is the page's own or, while frozen in template mode, the one in the data its page
 * range shares. Changing it drops cached tokens and, where they depend on reading order, search
 * hits. The document's mode is asked on each call and decides which operations are open:
 * selections need template mode off, freezing needs it on. Automatic detection works by drawing
 * the page, and the determined mark then blocks both a second detection and further calls to
 * Rotate.
 */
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

// Both rotations start at 0 because a page kind's overrides cannot run while this base is being
// built; the derived class sets the real values afterwards.
Page::Page(Document* document, PageNo no) : no(no), document(document) {
  if (!document)
    WRT_THROW(wrongParam);
  if (no == 0)
    WRT_THROW(wrongParam);
  rotation = KOB::RightAnglesDegs(0, true);
  baseRotation = rotation;
}

Page::~Page() {}

UnrotatedRect Page::GetUnrotatedRect() const {
  const KOB::Size<UnrotatedSpace> size = GetUnrotatedSize();
  return UnrotatedRect(0, 0, size.width, size.height);
}

RectAlt Page::GetRect() const {
  const KOB::Size<Space> size = GetSize();
  return RectAlt(0, 0, size.width, size.height);
}

// The page's own rotation stays stored while the range's is shown, so lifting the freeze brings it
// back.
KOB::RightAnglesDegs Page::GetRotation() const {
  if (InTemplateMode()) {
    if (!csData)
      WRT_THROW(inconsistency);
    if (!csData->rotationEnabled)
      return csData->rangeRotation;
  }
  return rotation;
}

// Template mode without range data counts as enabled here, whereas GetRotation throws for the same
// page.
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

void Page::ResetPOIs() {
  pois.clear();
  poiText.clear();
  poiMatchCase = false;
  poiWholeWords = false;
  poiDrawingOrder = false;
  poiSeparators = L" ,.:;<>{}[]()-";
}

// Hits found in drawing order do not depend on how the page is turned and are stored unrotated, so
// they survive.
void Page::DropRotationCaches() {
  ResetTokenInfos();
  if (!poiDrawingOrder)
    ResetPOIs();
}

void Page::Rotate(const KOB::RightAnglesDegs& angle) {
  // Written as "not greater than 0", the test also takes a NaN threshold as off. It precedes the
  // zero-angle return, so even a turn by 0 can throw.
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
  // A page that detection left at its base rotation keeps the determined mark, so
  // DetermineRotation does not draw it again.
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
  // The pages are looked up before the shared data changes, so a lookup that throws leaves the
  // range as it was.
  const PageRange range = GetPageRange();
  const KOB::RightAnglesDegs current = GetRotation();
  const int old = current.degrees;
  std::vector<Page*> pages;
  for (uint64_t n = range.first; n <= range.last; ++n)
    pages.push_back(&PageAt(static_cast<PageNo>(n)));
  if (enabled) {
    // The flag goes on first so that GetRotation in the loop yields each page's own angle. Frozen
    // at 90 with an own angle of 0, the difference -90 normalises to 270, and the caches go.
    data.rotationEnabled = true;
    data.rangeRotation = KOB::RightAnglesDegs();
    for (const auto& p : pages)
      if (PageDetail::Normalised(p->GetRotation().degrees - old) != 0)
        p->DropRotationCaches();
  } else {
    // The flag must still be on during this loop; with the freeze already in place each page would
    // report the range's angle and no difference would show.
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

ContentInfo Page::GetContentInfo(ProgressMonitor*) const {
  if (contentInfo.flags == 0)
    WRT_THROW(inconsistency);
  contentInfo.IsValid();
  return contentInfo;
}

bool Page::NeedsR2V(Options::_R2V::Mode mode, ProgressMonitor* monitor) const {
  if (mode == Options::_R2V::enabled)
    return true;
  // These answers come before GetContentInfo because the base version throws on a page not
  // analysed yet.
  if (mode == Options::_R2V::disabled || !document->IsR2VCandidate())
    return false;
  const ContentInfo info = GetContentInfo(monitor);
  if (info.HasText() || info.HasForm() || !info.HasBitmap())
    return false;
  return !info.HasVG();
}

bool Page::NeedsOCR(Options::_OCR::Mode mode, bool convertImagePages, ProgressMonitor* monitor) const {
  if (mode == Options::_OCR::enabled)
    return true;
  if (mode == Options::_OCR::disabled || !document->IsOCRCandidate() || convertImagePages)
    return false;
  const ContentInfo info = GetContentInfo(monitor);
  if (info.HasText() || info.HasForm())
    return false;
  // A bitmap is enough even beside vector graphics; without one, vector graphics count only if
  // HasVGPattern is false.
  if (info.HasBitmap())
    return true;
  return info.HasVG() && !info.HasVGPattern();
}

// Both spaces have y downwards, so a clockwise quarter turn takes (x, y) of the
// unrotated page to (height - y, x).
KOB::SimpleMatrix<UnrotatedSpace, Space> Page::GetMatrix() const {
  // On a 600 x 800 page turned by 90, the point (100, 50) goes to (800 - 50, 100) = (750, 100).
  const KOB::Size<UnrotatedSpace> size = GetUnrotatedSize();
  const double width = size.width, height = size.height;
  switch (GetRotation().degrees) {
  case 90: return KOB::SimpleMatrix<UnrotatedSpace, Space>(0, 1, -1, 0, height, 0);
  case 180: return KOB::SimpleMatrix<UnrotatedSpace, Space>(-1, 0, 0, -1, width, height);
  case 270: return KOB::SimpleMatrix<UnrotatedSpace, Space>(0, -1, 1, 0, 0, width);
  default: return KOB::SimpleMatrix<UnrotatedSpace, Space>();
  }
}

// Undoes GetMatrix, with offsets still taken from the unrotated size: at 90 on a 600 x 800 page,
// (750, 100) returns to (100, 800 - 750) = (100, 50). The two switches must change together.
KOB::SimpleMatrix<Space, UnrotatedSpace> Page::GetInvertedMatrix() const {
  const KOB::Size<UnrotatedSpace> size = GetUnrotatedSize();
  const double width = size.width, height = size.height;
  switch (GetRotation().degrees) {
  case 90: return KOB::SimpleMatrix<Space, UnrotatedSpace>(0, -1, 1, 0, 0, height);
  case 180: return KOB::SimpleMatrix<Space, UnrotatedSpace>(-1, 0, 0, -1, width, height);
  case 270: return KOB::SimpleMatrix<Space, UnrotatedSpace>(0, 1, -1, 0, width, 0);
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

// Only the turn beyond the base rotation counts: base 90 shown at 0 gives -90, which Turn takes as
// 270.
KOB::SimpleMatrix<OriginalSpace, Space> Page::GetOriginalMatrix() const {
  const KOB::Size<OriginalSpace> size = GetOriginalSize();
  return PageDetail::Turn<OriginalSpace, Space>(GetRotation().degrees - baseRotation.degrees, size.width, size.height);
}

// Turn wants the size of the area it starts from, hence the shown size here; the opposite
// difference of angles makes this the inverse.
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
  // Selections are kept in unrotated space, so the shown rectangle is turned back first and stays
  // on the same content after a later rotation.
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

// Only this page's lists are emptied; the custom-line flags in the range's shared data stay as
// they are.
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

// Hands out a mutable reference even from const methods: the data belongs to the range, so a
// change made through it reaches the other pages sharing it.
CSData& Page::GetData() const {
  if (!csData)
    WRT_THROW(inconsistency);
  return *csData;
}

} // namespace WRT
} // namespace Brevanteclor
