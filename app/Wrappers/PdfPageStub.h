#pragma once
// The page wrapper as annotation editing needs it. Stand-in until the document
// wrappers come: the library page, its number, the map from PDF user space to
// the application's page space, its annotation models and the add operations.
#include "app/Wrappers/VykSpaceStub.h"
#include "pdf/Spaces.h"

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Page;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class Annotation;
class PdfDocumentEdit;
typedef std::shared_ptr<Annotation> AnnotationPtr;

class PdfPageEdit {
public:
  typedef KOB::SimpleMatrix<MUZ::UserSpace, VykUserSpace> UserSpaceMatrix;

  PdfPageEdit(std::shared_ptr<MUZ::DAL::Page> page, PdfDocumentEdit* document);

  const std::shared_ptr<MUZ::DAL::Page>& GetDALPage() const { return m_page; }
  PdfDocumentEdit* GetDocument() const { return m_document; }
  // Under the document's edit lock.
  quint32 GetPageNo() const;
  // PDF user space to page space: the crop box's top left corner at the
  // origin, y downwards, turned by the page's rotation.
  UserSpaceMatrix GetUserSpaceMatrix() const;
  // Models of the page's root annotations, in the page's order.
  std::vector<AnnotationPtr> GetAnnotations() const;

  // Add operations: kind 0 sticky note, 1 free text, 8 caret.
  AnnotationPtr AddAnnotation(const RectAUS& rect, int kind) const;
  AnnotationPtr AddStampAnnotation(const RectAUS& rect, int stampType) const;
  // kind 8 highlight, 9 underline, 10 squiggly, 11 strike-out: over the text
  // under rect, or over rect itself where there is none.
  AnnotationPtr AddTextMarkupAnnotation(const RectAUS& rect, int kind) const;
  AnnotationPtr AddGoToPageLinkAnnotation(const RectAUS& rect, quint32 destinationPage, int fitting,
                                          const RectAUS& destinationRect, double zoom) const;
  AnnotationPtr AddGoToUriLinkAnnotation(const RectAUS& rect, const QString& uri, bool isMap) const;
  AnnotationPtr AddFileAttachmentAnnotation(const RectAUS& rect, const QString& path, const QString& description,
                                            const QString& icon) const;

  MUZ::RectAltUS ToPdf(const RectAUS& rect) const;
  RectAUS FromPdf(const MUZ::RectAltUS& rect) const;

private:
  std::shared_ptr<MUZ::DAL::Page> m_page;
  PdfDocumentEdit* m_document;
};

typedef std::shared_ptr<const PdfPageEdit> PdfPageEditConstPtr;

} // namespace Vyk
} // namespace Brevanteclor
