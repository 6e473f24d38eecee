#pragma once
// Places a picture watermark on every page of a range as one group: the
// picture is added to the document once and drawn by one watermark per
// page, all under one name (a version-4 UUID), anchored and turned as the
// watermark dialog shows it. The angle is counter-clockwise.
#include "app/Annotations/AddWatermarkGroupCommand.h"

#include <QString>
#include <string>

namespace Brevanteclor {
namespace Vyk {

class AddImageWatermarkAnnotationCommand : public AddWatermarkGroupCommand {
public:
  // scale: the picture's printed size times scale; anchor: the dialog's 0
  // to 8; marginRatio: of the page's narrower side. An empty groupName is
  // made here.
  AddImageWatermarkAnnotationCommand(const QString& imagePath, double scale, double opacity,
                                     double counterClockwiseDegrees, int anchor, double marginRatio,
                                     quint32 firstPage, quint32 lastPage, AnnotationController* controller,
                                     const std::wstring& groupName = std::wstring());
  void FirstTimeRedoAction() override;

private:
  QString m_imagePath;
  double m_scale;
};

} // namespace Vyk
} // namespace Brevanteclor
