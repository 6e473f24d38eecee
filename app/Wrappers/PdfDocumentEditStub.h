#pragma once
// The editing side of the PDF document wrapper. Stand-in until the document
// wrappers come: the library document, its edit lock, the undo snapshots, the
// page wrappers, whether a signature still covers the document, and saving.
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPageStub.h"

#include <QMap>
#include <QVector>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Document;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class PdfDocumentEdit : public PdfDocument {
  Q_OBJECT
public:
  explicit PdfDocumentEdit(std::shared_ptr<MUZ::DAL::Document> document, QObject* parent = nullptr);
  ~PdfDocumentEdit() override;

  bool HasConversionSelection() const override { return false; }
  bool CanDeselectLast() const override { return false; }
  QString GetTitle() const override { return QString(); }
  QString GetAuthor() const override { return QString(); }
  QString GetSubject() const override { return QString(); }
  QString GetKeywords() const override { return QString(); }

  const std::shared_ptr<MUZ::DAL::Document>& GetDALDocument() const { return m_document; }
  void LockForEdit() const;
  void UnlockForEdit() const;
  quint32 GetPagesCount() const;
  // Null for a number outside the document.
  PdfPageEditConstPtr GetPdfPage(quint32 pageNo) const;

  void TakeSnapshot();
  void Undo(bool keepRedo);
  void Redo();

  // At least one signature reports that the document is unchanged since it
  // was applied; set by whoever verified them.
  bool HasUnmodifiedSignature() const { return m_unmodifiedSignature; }
  bool HasSignatures() const { return m_signatures; }
  void SetSignatureState(bool signatures, bool unmodified) {
    m_signatures = signatures;
    m_unmodifiedSignature = unmodified;
  }

  // Watermark groups: the watermarks that share one name (one add command
  // placed them on a page range).
  QVector<AnnotationPtr> GetAnnotationGroup(const QString& name) const { return m_groups.value(name); }
  void SetAnnotationGroup(const QString& name, const QVector<AnnotationPtr>& group) { m_groups.insert(name, group); }
  void RemoveAnnotationGroup(const QString& name) { m_groups.remove(name); }
  // Reads the groups from the document's watermarks.
  void BuildAnnotationGroups();

  // Saves into path through the library (a new file, renamed into place).
  void SaveTo(const QString& path);

private:
  std::shared_ptr<MUZ::DAL::Document> m_document;
  QMap<QString, QVector<AnnotationPtr>> m_groups;
  bool m_signatures = false;
  bool m_unmodifiedSignature = false;
};

// Brackets one library access with the document's edit lock.
class EditLock {
public:
  explicit EditLock(const PdfDocumentEdit* document) : m_document(document) { m_document->LockForEdit(); }
  ~EditLock() { m_document->UnlockForEdit(); }
  EditLock(const EditLock&) = delete;
  EditLock& operator=(const EditLock&) = delete;

private:
  const PdfDocumentEdit* m_document;
};

} // namespace Vyk
} // namespace Brevanteclor
