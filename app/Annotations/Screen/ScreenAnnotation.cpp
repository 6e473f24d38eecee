#include "app/Annotations/Screen/ScreenAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/Screen.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ScreenAnnotation::ScreenAnnotation(const std::shared_ptr<MUZ::DAL::Screen>& annotation, PdfDocument* document,
                                   const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : Annotation(annotation, document, page, parent), m_screen(annotation) {}

QString ScreenAnnotation::GetTitle() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdWString(m_screen->GetTitle());
  }
  VYK_KIND_CATCH(return QString())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QString();
}

void ScreenAnnotation::SetTitle(const QString& title) {
  try {
    if (title == GetTitle())
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_screen->SetTitle(title.toStdWString());
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

PDFAction* ScreenAnnotation::GetAction() const {
  try {
    MUZ::DAL::Action::Ptr action;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      action = m_screen->GetAction();
    }
    return action ? PDFActionFactory::Create(action, GetDocument()) : nullptr;
  }
  VYK_KIND_CATCH(return nullptr)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return nullptr;
}

void ScreenAnnotation::SetAction(PDFAction* action) {
  try {
    if (!action || action->GetActionType() != PDFAction::Rendition || !action->GetDALAction())
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_screen->SetAction(action->GetDALAction());
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

QColor ScreenAnnotation::GetLineColor() const {
  try {
    std::vector<double> c;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      c = m_screen->GetLineColor(MUZ::DAL::ColorSpaceSRGB);
    }
    if (c.size() != 3)
      return Qt::transparent;
    auto unit = [](double v) { return std::isfinite(v) ? std::min(1.0, std::max(0.0, v)) : 0.0; };
    return QColor::fromRgbF(unit(c[0]), unit(c[1]), unit(c[2]), 1.0);
  }
  VYK_KIND_CATCH(return Qt::transparent)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return Qt::transparent;
}

bool ScreenAnnotation::ExportEmbedFileStream(const QString& path) const {
  PDFAction* const action = GetAction();
  if (!action || action->GetKind() != PDFAction::Rendition)
    return false;
  try {
    // The media clip with data of the rendition (a selector's own choices
    // and clip sections give none).
    auto* rendition = dynamic_cast<PDFRenditionAction*>(action);
    if (rendition && rendition->GetClip()) {
      PdfDocument::NativeAccess lock(GetDocument());
      rendition->GetClip()->ExportEmbededFileStream(path.toStdWString());
      return true;
    }
  }
  VYK_KIND_CATCH(return false)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
