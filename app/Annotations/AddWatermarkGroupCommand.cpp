/*
 * Shared steps for commands that place one watermark per page under a group name. Derived code
 * checks the placement, computes box and angle for a page, and passes PlaceGroup a function that
 * creates the annotation. The members are kept in m_group, which undo and redo use to remove and
 * restore the group in the document, the views and the annotation list.
 */
#include "app/Annotations/AddWatermarkGroupCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/WatermarkPlacement.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/UIHelpers.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/Annotation.h"

#include <QUuid>

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

// An empty groupName gets a fresh random UUID without braces; any other name is used as given. The
// controller must not be null.
AddWatermarkGroupCommand::AddWatermarkGroupCommand(double opacity, double counterClockwiseDegrees, int anchor,
                                                   double marginRatio, quint32 firstPage, quint32 lastPage,
                                                   AnnotationController* controller, const std::wstring& groupName)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()),
      m_groupName(groupName.empty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toStdWString() : groupName),
      m_opacity(opacity), m_angle(counterClockwiseDegrees), m_anchor(anchor), m_marginRatio(marginRatio),
      m_firstPage(firstPage), m_lastPage(lastPage), m_controller(controller) {}

QString AddWatermarkGroupCommand::GetName() const { return QString::fromStdWString(m_groupName); }

void AddWatermarkGroupCommand::CheckPlacement() const {
  const quint32 pages = GetDocument()->GetPageCount();
  // Pages count from 1 and both ends are included: with 10 pages, 3 to 10 passes and 3 to 11
  // throws.
  if (m_firstPage < 1 || m_lastPage < m_firstPage || m_lastPage > pages)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, m_firstPage, m_lastPage);
  // The negated comparisons also refuse a NaN margin, which a plain "< 0" test would let through.
  if (!std::isfinite(m_angle) || !(m_marginRatio >= 0) || !(m_marginRatio <= 0.5) || m_anchor < 0 || m_anchor > 8)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
}

RectAUS AddWatermarkGroupCommand::TurnedBoxOn(PdfPage& page, double w, double h) const {
  return WatermarkPlacement::TurnedBox(m_anchor, ToQSizeF(page.GetSize()), m_marginRatio, m_angle, w, h);
}

double AddWatermarkGroupCommand::AngleOn(const PdfPage& page) const {
  return WatermarkPlacement::PageAngle(m_angle, page.GetRotation().degrees);
}

double AddWatermarkGroupCommand::SizeFactor() {
  const double content = GetContentScaleFactor();
  // Falls back to 1, so a zero, negative or non-finite factor cannot spoil the sizes.
  return std::isfinite(content) && content > 0 ? content : 1;
}

// Run CheckPlacement first: it rules out an empty range, and first() below needs at least one
// member. addTo must not return null.
void AddWatermarkGroupCommand::PlaceGroup(
    const std::function<AnnotationPtr(const std::shared_ptr<PdfPage>& page)>& addTo) {
  m_group.clear();
  for (quint32 pageNo = m_firstPage; pageNo <= m_lastPage; ++pageNo) {
    AnnotationPtr member = addTo(GetDocument()->GetPdfPage(pageNo));
    member->SetOpacity(m_opacity);
    m_group.append(member);
    m_controller->AddAnnotationViewItem(member, -1);
  }
  // The first member stands for the whole group in the list and the selection.
  m_controller->OnPDFRootAnnotationAdded(m_group.first(), -1);
  m_controller->SelectParticularAnnotation(m_group.first(), false);
  GetDocument()->SetAnnotationGroup(GetName(), m_group);
}

void AddWatermarkGroupCommand::UndoAction() {
  GetDocument()->RemoveAnnotationGroup(GetName());
  for (const AnnotationPtr& member : m_group)
    m_controller->RemoveAnnotationViewItem(member);
  // The group may be empty if placing failed early, and first() must not be called then.
  if (!m_group.isEmpty())
    m_controller->OnPDFRootAnnotationRemoved(m_group.first());
}

void AddWatermarkGroupCommand::RedoAction() {
  for (const AnnotationPtr& member : m_group)
    m_controller->AddAnnotationViewItem(member, -1);
  if (!m_group.isEmpty()) {
    m_controller->OnPDFRootAnnotationAdded(m_group.first(), -1);
    m_controller->SelectParticularAnnotation(m_group.first(), true);
  }
  // Registers the same members under the same name that UndoAction removed.
  GetDocument()->SetAnnotationGroup(GetName(), m_group);
}

} // namespace Vyk
} // namespace Brevanteclor
