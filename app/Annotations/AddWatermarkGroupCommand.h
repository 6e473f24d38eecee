#pragma once
// What the picture and the text watermark commands share: a group of
// watermarks, one per page of a range, under one name (a version-4 UUID),
// anchored and turned as the watermark dialog shows it, and put back or
// taken away as one. The angle is counter-clockwise.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>
#include <functional>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class PdfPage;

class AddWatermarkGroupCommand : public SignedDocChangeStateUndoCommand {
public:
  void UndoAction() override;
  void RedoAction() override;

  QString GetName() const;
  const QVector<AnnotationPtr>& GetGroup() const { return m_group; }

protected:
  // anchor: the dialog's 0 to 8; marginRatio: of the page's narrower side.
  // An empty groupName is made here.
  AddWatermarkGroupCommand(double opacity, double counterClockwiseDegrees, int anchor, double marginRatio,
                           quint32 firstPage, quint32 lastPage, AnnotationController* controller,
                           const std::wstring& groupName);

  // Throws unless the page range, angle, margin and anchor are ones the
  // document can take.
  void CheckPlacement() const;
  // The box of a w by h watermark on the page, turned by the angle.
  RectAUS TurnedBoxOn(PdfPage& page, double w, double h) const;
  // The angle as the page's own rotation leaves it to be drawn.
  double AngleOn(const PdfPage& page) const;
  // The interface's content scale, by which a watermark's measured size is
  // multiplied; 0 (automatic) or a broken value counts as 1.
  static double SizeFactor();
  // addTo puts one watermark on the page given; every page of the range
  // gets one, and the group is shown, selected and named.
  void PlaceGroup(const std::function<AnnotationPtr(const std::shared_ptr<PdfPage>& page)>& addTo);

  const std::wstring& GroupName() const { return m_groupName; }
  AnnotationController* Controller() const { return m_controller; }

private:
  std::wstring m_groupName;
  double m_opacity;
  double m_angle;
  int m_anchor;
  double m_marginRatio;
  quint32 m_firstPage;
  quint32 m_lastPage;
  QVector<AnnotationPtr> m_group;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor
