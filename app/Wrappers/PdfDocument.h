#pragma once
// A PDF file opened for the user: the PDF library's document (with the user's
// password), the engine's document over it for search and copying, and the
// rendering thread. A read-only file is opened through a private writable
// copy; saving never writes into the user's file except by an atomic replace
// (or, for an incremental update, an append that is undone on failure).
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/DigSigDetails.h"
#include "app/Wrappers/PdfDocumentTypes.h"
#include "app/Wrappers/VykUserSpace.h"
#include "common/Errors.h"
#include "common/Size.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

class QImage;
class QVariant;

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
}
namespace MUZ {
namespace COS {
struct SigStatus;
} // namespace COS
namespace DAL {
class Annotation;
class Attachment;
class Destination;
class Document;
enum StandardFont : int32_t;
namespace Rendering {
class GlyphCache;
}
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class EmbedFile;
class SignatureAcroForm;
class Annotation;
class PdfDocFont;
class PdfSysFont;
class BookmarkItemModel;
class PdfImage;
class PdfPage;
class ProgressMonitorWRT;

class PdfDocument : public ConversionDocument {
  Q_OBJECT
public:
  using ConversionDocument::ConversionDocument;
  // Opens path with password (empty: none, or the empty user password).
  // Throws KOB::Errors: "Vyk::ERR_FILE_OPEN" (path) for a missing file, the
  // library's errors for a folder or an unreadable file, "Vyk::ERR_FILE_COPY" when the working copy
  // cannot be made, the library's errors (wrong password, damaged file) and
  // "KOB::aborted" when the monitor is cancelled. A working copy made
  // before a failure stays in the private temporary folder.
  PdfDocument(QString path, const QString& password, ProgressMonitorWRT* monitor);
  ~PdfDocument() override;

  virtual QString GetTitle() const;
  virtual QString GetAuthor() const;
  virtual QString GetSubject() const;
  virtual QString GetKeywords() const;
  // Some page is selected for copying in the engine's document.

  quint32 GetPageCount() const override;
  std::shared_ptr<ConversionPage> GetPage(quint32 pageNo) override;
  std::shared_ptr<PdfPage> GetPdfPage(quint32 pageNo);
  void LockNativeDocument() override;
  void UnlockNativeDocument() override;
  // The lock if no other thread holds it: false at once otherwise.
  bool TryLockNativeDocument() override;
  void BeginNativeAccess() override;
  void EndNativeAccess() override;

  // Undo steps of the library document; the clean flag follows.
  size_t TakeSnapshot();
  void Undo(bool keepRedo);
  void Redo();
  bool CanUndo();
  bool CanRedo();
  bool IsClean();
  std::shared_ptr<MUZ::DAL::Document> GetDALDocument() const { return m_pdf; }
  // The glyphs every drawing of the document's pages shares (fonts built,
  // outlines and coverages made once for all pages); made on first use.
  // Only under the document's native access, like the drawing itself.
  std::shared_ptr<MUZ::DAL::Rendering::GlyphCache> GetGlyphCache();
  // The page whose contents a drawing read last (0: none yet), under the
  // same access: a page drawn again (another zoom, its thumbnail) keeps the
  // contents of its forms, which the trim before another page's drawing lets go.
  quint32 GetLastDrawnPage() const { return m_lastDrawnPage; }
  void SetLastDrawnPage(quint32 pageNo) { m_lastDrawnPage = pageNo; }
  // Into the document's own file. False with errors filled on failure; the
  // file is then as it was.
  bool Save(KOB::Errors* errors);
  // Into path (its own path included), replacing an existing file atomically.
  bool SaveTo(const QString& path, KOB::Errors* errors);

  // Pages whose content a form change touched, each once, in the order of
  // the changes.
  void AddContentChangedPage(quint32 pageNo);
  const QVector<quint32>& GetContentChangedPages() const { return m_contentChangedPages; }
  // Whether the PKCS#12 file at path opens with password (checked by the
  // library under the document lock). A failure is shown in an error box,
  // after the lock is released, and gives false. The password is not logged.
  bool CheckSigningCertificate(const QString& path, const QString& password);
  // Watermark groups: the watermarks that share one name (one add command
  // placed them on a page range) move, turn and go together.
  QVector<std::shared_ptr<Annotation>> GetAnnotationGroup(const QString& name) const;
  void SetAnnotationGroup(const QString& name, const QVector<std::shared_ptr<Annotation>>& group);
  void RemoveAnnotationGroup(const QString& name);
  // Appends to the group of that name, making it when missing.
  void AddToAnnotationGroup(const QString& name, const std::shared_ptr<Annotation>& annotation);
  void ClearContentChangedPages();
  // Walks the pages of GetContentChangedPages (the list stays): a number
  // outside the document is logged and skipped.
  void UpdateContentChangedPages();
  // Some page has a form field at all. Failures are raised.
  bool HasFormFields();
  // Some page has a form field whose rectangle is not empty (the field
  // walk of form filling has somewhere to go). Failures are raised.
  bool HasVisibleFormField();
  // Adds the document's watermarks to the groups of their names, page by
  // page in annotation order; the groups already held stay. The pages are
  // read on the first use of a group, so opening a document reads none.
  void BuildAnnotationGroups();
  // How the document asks to be shown; none of these changes it. Library
  // errors are logged and raised, except where said.
  virtual QString GetCreator() const;
  bool GetHideToolbar() const;
  bool GetHideMenubar() const;
  bool GetHideWindowUI() const;
  bool GetFitWindow() const;
  bool GetCenterWindow() const;
  bool GetDisplayDocTitle() const;
  PdfPageMode GetPageMode() const;
  PdfPageLayout GetPageLayout() const;
  PdfNonFullScreenPageMode GetNonFullScreenPageMode() const;
  // The destination the open action goes to, zoom kept within 0..4 (a null
  // zoom is 1); false (out unchanged) without one, for a named destination
  // and on failure.
  bool GetOpenDestination(PdfDestination& out) const;
  // Sizes of pages first..last (1-based) into sizes, which holds one entry per
  // page afterwards (the others keep their values). "Vyk::ERR_OUT_OF_RANGE"
  // (page count, first, last) for a run outside the document.
  void GetPageSizes(quint32 first, quint32 last, QVector<KOB::Size<VykUserSpace>>& sizes);

  // Embeds the file's bytes as a document attachment under its base name.
  // flag tells whether it was added; errors (not cleared) say why not.
  void AddAttachment(const QString& path, bool& flag, KOB::Errors* errors);

  // One embedded file as the attachments list shows it: a file of the
  // document's list (no annotation, size32 0) or of a file-attachment
  // annotation (which it carries, with its size cut to 32 bits).
  struct AttachmentData {
    QString name;
    QString description;
    QDateTime modified;
    qint64 size = 0;
    quint32 size32 = 0;
    std::shared_ptr<MUZ::DAL::Annotation> annotation;
    // The listed file itself (null for an annotation's), so that a row acts
    // on its own file when two share a name.
    std::shared_ptr<MUZ::DAL::Attachment> attachment;
  };
  // The document's list first, then the annotations' files page by page;
  // the caller owns the records. The library lock is taken per step, so
  // the renderer runs between them. A failure is logged and copied to
  // errors (not cleared); the records read before it are returned.
  QVector<AttachmentData*> GetAttachments(KOB::Errors* errors = nullptr);
  // Single values of a listed file; a failure is logged, copied to errors
  // (not cleared) and gives an empty text, an invalid date or 0.
  QString GetAttachmentName(std::shared_ptr<MUZ::DAL::Attachment> attachment, KOB::Errors* errors = nullptr);
  QString GetAttachmentDescription(std::shared_ptr<MUZ::DAL::Attachment> attachment,
                                   KOB::Errors* errors = nullptr);
  QDateTime GetAttachmentModifyDate(std::shared_ptr<MUZ::DAL::Attachment> attachment,
                                    KOB::Errors* errors = nullptr);
  qint64 GetAttachmentSize(std::shared_ptr<MUZ::DAL::Attachment> attachment, KOB::Errors* errors = nullptr);
  // Writes the file named name into a new file targetPath: the document's
  // list is looked at first; otherwise the first annotation file of that
  // name on each page is written, page after page. A temporary copy is removed with the
  // document. An existing target is never overwritten (the library refuses
  // it). No file of that name: logged, errors untouched.
  void ExportAttachment(QString name, QString targetPath, bool temporary, KOB::Errors* errors = nullptr);
  // Column 0 name, 1 description, 2 date, 3 size, 4 size32; others int 0.
  QVariant GetAttachmentValue(const AttachmentData& record, int column) const;
  // The signature fields that hold a signature value, pages in order and,
  // within a page, in the page's widget order. They are found from the
  // form's field tree, so a document without a form reads no page. Library
  // failures are logged and leave fields out.
  QVector<std::shared_ptr<SignatureAcroForm>> GetSignedSignatureFields();
  // One record per field of GetSignedSignatureFields, in the same order: the
  // check kept from the file as last opened or saved (a field checked then
  // is not checked again), else a check made now. The not-modified flag is
  // off while the document has unsaved changes.
  QVector<DigSigDetails> GetSignatureStatusText();
  // Both of the above from one look at the form; both are emptied first.
  void GetSignedSignatures(QVector<std::shared_ptr<SignatureAcroForm>>& fields, QVector<DigSigDetails>& details);
  // Every signature field, signed or not, pages in order; fields is emptied
  // first.
  void GetSignatureFields(QVector<std::shared_ptr<SignatureAcroForm>>& fields);
  // The signature fields' full names, page after page.
  QStringList GetSignatureFieldNames();
  // A new signature field on page pageNo over rect (page space), with image
  // (none when null) as its look and the PKCS#12 file's certificate; the
  // value is computed by the next save. Under the library lock; failures
  // are raised. The password is not kept beyond the library's own copy.
  std::shared_ptr<SignatureAcroForm> Sign(const QImage& image, quint32 pageNo, const RectAltAUS& rect,
                                          const QString& certificatePath, const QString& password);
  // The checks of every signed signature field, kept as of the file last
  // opened or saved: rebuilt by opening and by every successful save, which
  // hold the status mutex around it (it takes none itself). A field whose
  // check fails is logged and left out of the summaries.
  void RefreshSignatureStatuses(KOB::ProgressMonitor* monitor);
  // Over all kept checks: none without signatures, else the worst of them
  // (with unsaved changes at best a warning).
  DigSigStatus GetDigSigStatus();
  // One record per kept check, in field order; the not-modified flag is off
  // while the document has unsaved changes.
  QVector<DigSigDetails> GetDigSigDetails();
  bool HasSignatureStatuses();
  // The sentences for the findings of one entry of a chain, by the entry's
  // kind (0 chain status, 1 verification errors; any other has none).
  static DigSigCertificateDetails CertificateSentences(int32_t kind, uint64_t errors, uint32_t infos);
  // The status of one checked signature (1 valid, 2 warning, 3 invalid);
  // clean: the document has no unsaved changes.
  static DigSigStatus SignatureStatus(const MUZ::COS::SigStatus& status, bool clean);
  // Embeds the file outside the attachment list; the handle (a child of this
  // document) holds no file when that failed.
  EmbedFile* EmbeddFileIntoDoc(const QString& path, KOB::Errors* errors);

  // The models of the outline's top-level items (each reads its kids),
  // parented to this document. Empty without an outline or on failure
  // (errors, not cleared, say why).
  QVector<BookmarkItemModel*> GetBookmarks(KOB::Errors* errors) const;
  // A destination to page pageNo (from 1) of this document: rect (page
  // space) is read by FitR only, zoom by XYZ only; the others take the crop
  // box's left or top. Null for an unknown fit (logged) and on failure
  // (errors, not cleared, say why).
  std::shared_ptr<MUZ::DAL::Destination> CreateDestination(quint32 pageNo, DestinationFitType fit, RectAUS rect,
                                                           double zoom, KOB::Errors* errors);
  // A Fit destination to page pageNo of another file (by number).
  std::shared_ptr<MUZ::DAL::Destination> CreateRemoteDestination(quint32 pageNo, KOB::Errors* errors);

  // A new image XObject of the picture (Mono, Indexed8, RGB32, ARGB32 with
  // its alpha as soft mask, RGB888). Other formats and a null image are
  // refused with "Vyk::ERR_UNKNOWN" (the format number); every failure goes
  // to errors (cleared first) and is raised again.
  std::shared_ptr<PdfImage> AddImage(const QImage& image, KOB::Errors* errors);

  // Fonts. Each adds to fonts (never cleared; fonts of one name are all
  // kept), logs a failure, copies it to errors (not cleared) and raises it
  // again.
  void GetDocumentFonts(QMap<QString, std::shared_ptr<const PdfDocFont>>& fonts, KOB::Errors* errors) const;
  // The installed fonts under their PostScript names.
  void GetSystemFonts(QMap<QString, std::shared_ptr<const PdfSysFont>>& fonts, KOB::Errors* errors) const;
  // Makes an installed font (by its file, wideName) or a standard font
  // usable in the document: font and fontName are the document's font,
  // isNew is false when the document had it already. name is not used.
  void AddSystemFont(const std::string& name, const std::wstring& wideName, QString& fontName,
                     std::shared_ptr<const PdfDocFont>& font, bool& isNew, KOB::Errors* errors);
  void AddStandardFont(MUZ::DAL::StandardFont standardFont, QString& fontName, std::shared_ptr<const PdfDocFont>& font,
                       bool& isNew, KOB::Errors* errors);

signals:
  // A save ended the library's undo history: the views' stacks end theirs.
  void HistoryEnded();

private:
  struct KeptCheck;
  void RemoveWorkingCopy();

  void ReadPendingAnnotationGroups() const;

  std::shared_ptr<MUZ::DAL::Document> m_pdf;
  QStringList m_filesToRemove;
  mutable QMap<QString, QVector<std::shared_ptr<Annotation>>> m_annotationGroups;
  mutable bool m_annotationGroupsPending = false;
  QVector<quint32> m_contentChangedPages;
  QMutex m_statusMutex;
  // Guarded by m_statusMutex, with m_clean.
  std::vector<std::shared_ptr<const KeptCheck>> m_sigChecks;
  bool m_clean = true;
  // Holds font programs of m_pdf: let go before it.
  std::shared_ptr<MUZ::DAL::Rendering::GlyphCache> m_glyphCache;
  quint32 m_lastDrawnPage = 0;
  quint32 m_pageCount = 0;
  // The attachments panel opens a row's own file, which need not be the first
  // file of its name: its temporary copy joins the removal list itself.
  friend class AttachmentsPanel;
};

} // namespace Vyk
} // namespace Brevanteclor
