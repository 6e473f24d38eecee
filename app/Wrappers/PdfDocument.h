#pragma once
// A PDF file opened for the user: the PDF library's document (with the user's
// password), the engine's document over it for search and copying, and the
// rendering thread. A read-only file is opened through a private writable
// copy; saving never writes into the user's file except by an atomic replace
// (or, for an incremental update, an append that is undone on failure).
#include "app/Wrappers/ConversionDocument.h"
#include "common/Errors.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Document;
}
} // namespace MUZ
namespace Vyk {

class PdfPage;
class ProgressMonitorWRT;

class PdfDocument : public ConversionDocument {
  Q_OBJECT
public:
  using ConversionDocument::ConversionDocument;
  // Opens path with password (empty: none, or the empty user password).
  // Throws KOB::Errors: "Vyk::ERR_FILE_OPEN" (path) for a missing file, a
  // folder or an unreadable file, "Vyk::ERR_FILE_COPY" when the working copy
  // cannot be made, the library's errors (wrong password, damaged file) and
  // "KOB::aborted" when the monitor is cancelled. A failed open leaves no
  // working copy behind.
  PdfDocument(QString path, const QString& password, ProgressMonitorWRT* monitor);
  ~PdfDocument() override;

  virtual QString GetTitle() const;
  virtual QString GetAuthor() const;
  virtual QString GetSubject() const;
  virtual QString GetKeywords() const;
  // Some page is selected for copying in the engine's document.
  bool HasConversionSelection() const override;
  bool CanDeselectLast() const override { return HasConversionSelection(); }

  std::shared_ptr<MUZ::DAL::Document> GetNativeDocument() const { return m_pdf; }
  quint32 GetPageCount() const override;
  std::shared_ptr<ConversionPage> GetPage(quint32 pageNo) override;
  std::shared_ptr<PdfPage> GetPdfPage(quint32 pageNo);
  void LockNativeDocument() override;
  void UnlockNativeDocument() override;
  void BeginNativeAccess() override;
  void EndNativeAccess() override;

  // Undo steps of the library document; the clean flag follows.
  size_t TakeSnapshot();
  void Undo(bool keepRedo);
  void Redo();
  bool CanUndo();
  bool CanRedo();
  bool IsClean();
  // The document holds signed signatures: it is saved by appending.
  bool IsSigned() const { return m_signed; }
  // Opened through a private copy because the file itself cannot be written:
  // saving must go to another path.
  bool IsReadOnlyOriginal() const { return !m_workingCopyPath.isEmpty(); }

  // Into the document's own file. False with errors filled on failure; the
  // file is then as it was.
  bool Save(KOB::Errors* errors);
  // Into path (its own path included), replacing an existing file atomically.
  bool SaveTo(const QString& path, KOB::Errors* errors);

  // Pages whose content a form change touched, each once, in the order of
  // the changes.
  void AddContentChangedPage(quint32 pageNo);
  QList<quint32> GetContentChangedPages();
  // Whether the PKCS#12 file at path opens with password (checked by the
  // library under the document lock). A failure is shown in an error box,
  // after the lock is released, and gives false. The password is not logged.
  bool CheckSigningCertificate(const QString& path, const QString& password);

private:
  void CheckSigned();
  void RemoveWorkingCopy();

  std::shared_ptr<MUZ::DAL::Document> m_pdf;
  QMutex m_statusMutex;
  bool m_clean = true;
  bool m_signed = false;
  QList<quint32> m_contentChangedPages;
};

} // namespace Vyk
} // namespace Brevanteclor
