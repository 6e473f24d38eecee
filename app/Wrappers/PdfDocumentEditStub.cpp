/*
 * Passes page access, undo steps and saving on to one library document, holding its edit lock
 * around each access. Methods that need the page count let GetPagesCount take and release the lock
 * before they take it themselves.
 */
#include "app/Wrappers/PdfDocumentEditStub.h"

#include "app/Annotations/Annotation.h"
#include "app/Common/ErrorTexts.h"
#include "pdf/dal/Document.h"
#include "pdf/io/ReplacementFile.h"

namespace Brevanteclor {
namespace Vyk {

// Throws on a null document, which is why the other methods use m_document without a test.
PdfDocumentEdit::PdfDocumentEdit(std::shared_ptr<MUZ::DAL::Document> document, QObject* parent)
    : PdfDocument(parent), m_document(std::move(document)) {
  if (!m_document)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
}

PdfDocumentEdit::~PdfDocumentEdit() {}

void PdfDocumentEdit::LockForEdit() const { m_document->Lock(); }

void PdfDocumentEdit::UnlockForEdit() const { m_document->Unlock(); }

quint32 PdfDocumentEdit::GetPagesCount() const {
  EditLock lock(this);
  return static_cast<quint32>(m_document->GetPagesCount());
}

PdfPageEditConstPtr PdfDocumentEdit::GetPdfPage(quint32 pageNo) const {
  // Pages count from 1: in a document of 3 pages, 0 and 4 give null.
  if (pageNo == 0 || pageNo > GetPagesCount())
    return nullptr;
  EditLock lock(this);
  return std::make_shared<const PdfPageEdit>(m_document->GetPage(pageNo), const_cast<PdfDocumentEdit*>(this));
}

// Starts from an empty map, so groups set by hand are dropped unless the pages still hold their
// watermarks. Within a group the annotations follow page order.
void PdfDocumentEdit::BuildAnnotationGroups() {
  m_groups.clear();
  const quint32 pages = GetPagesCount();
  for (quint32 pageNo = 1; pageNo <= pages; ++pageNo)
    for (const AnnotationPtr& annotation : GetPdfPage(pageNo)->GetAnnotations())
      if (annotation->GetType() == ANNOTATION_WATERMARK)
        m_groups[annotation->GetName()].append(annotation);
}

void PdfDocumentEdit::TakeSnapshot() {
  EditLock lock(this);
  m_document->TakeSnapshot();
}

void PdfDocumentEdit::Undo(bool keepRedo) {
  EditLock lock(this);
  m_document->Undo(keepRedo);
}

void PdfDocumentEdit::Redo() {
  EditLock lock(this);
  m_document->Redo();
}

void PdfDocumentEdit::SaveTo(const QString& path) {
  EditLock lock(this);
  const auto stream = std::make_shared<MUZ::IO::ReplacementFile>(QStringToWString(path));
  m_document->SaveTo(stream, nullptr);
  // Reached only when SaveTo has returned; if it throws, nothing is committed.
  stream->Commit();
}

} // namespace Vyk
} // namespace Brevanteclor
