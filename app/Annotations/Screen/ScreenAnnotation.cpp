#include "app/Annotations/Screen/ScreenAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "app/Wrappers/MediaClipData.h"
#include "app/Wrappers/MediaRendition.h"
#include "app/Wrappers/Rendition.h"
#include "pdf/dal/annotations/Screen.h"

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
    return QColor::fromRgbF(c[0], c[1], c[2], 1.0);
  }
  VYK_KIND_CATCH(return Qt::transparent)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return Qt::transparent;
}

bool ScreenAnnotation::ExportEmbedFileStream(const QString& path) const {
  // No lock here: each wrapper below takes the document's lock for its own
  // library call.
  try {
    auto* action = qobject_cast<PDFRenditionAction*>(GetAction());
    if (!action || action->GetActionType() != PDFAction::Rendition)
      return false;
    Rendition* rendition = action->GetRendition(nullptr);
    if (!rendition || rendition->GetType() != Rendition::Media)
      return false;
    MediaClip* clip = static_cast<MediaRendition*>(rendition)->GetMediaClip();
    if (!clip || clip->GetType() != MediaClip::Data)
      return false;
    // The clip's own answer: a file that could not be written is no export.
    return static_cast<MediaClipData*>(clip)->ExportEmbedFile(path);
  }
  VYK_KIND_CATCH(return false)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
