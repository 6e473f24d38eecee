#pragma once
// A document as the views, the conversion commands and the worker threads see
// it: its file, its pages, the library lock and its rendering thread. The
// concrete document (PdfDocument) opens and saves; a test fake may provide
// only the selection tests.
#include "app/Conversion/SelectionForcing.h"
#include "app/Wrappers/VykUserSpace.h"
#include "common/Errors.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <memory>

namespace Brevanteclor {
namespace WRT {
class Document;
class Options;
} // namespace WRT
namespace Vyk {

class AsyncDocumentConverter;
class ClipboardConversionOperation;
class ConversionPage;
class ConversionSelection;
class DocumentFreeWorks;
class ProgressMonitorWRT;
class Renderer;

class ConversionDocument : public QObject {
  Q_OBJECT
public:
  // path: the file as opened (native separators).
  explicit ConversionDocument(const QString& path = QString(), QObject* parent = nullptr);
  ~ConversionDocument() override;
  // Some page is selected as a whole or holds a selected area.
  virtual bool HasConversionSelection() const;
  // A step of the selection history can be taken back.
  virtual bool CanDeselectLast() const;

  // The file the user opened (or last saved to).
  virtual QString GetFilePath() const { return m_filePath; }
  // The last component of the file path, with its extension.
  virtual QString GetFileName() const;
  // The writable copy of a read-only file; empty when the file itself is used.
  QString GetWorkingCopyPath() const { return m_workingCopyPath; }
  // Opened through a private copy because the file itself cannot be written:
  // saving must go to another path.
  bool IsWorkingCopy() const { return !m_workingCopyPath.isEmpty() && !m_filePath.isEmpty(); }
  virtual quint32 GetPageCount() const { return 0; }
  // A new wrapper on each call; null when the document has no such page.
  virtual std::shared_ptr<ConversionPage> GetPage(quint32 pageNo);
  // The page the document's main view shows as current, from 1; that view
  // sets it whenever its current page changes.
  virtual int GetCurrentPageNo() const { return m_currentPageNo; }
  virtual void SetCurrentPageNo(int pageNo) { m_currentPageNo = pageNo; }
  // The size a page is laid out at, in points: a page that cannot be read
  // (or reads as no size) still gets a letter-sized place. Read within a
  // native access bracket, from any thread.
  QSizeF ReadLayoutPageSize(quint32 pageNo);
  // 0: PDF.
  virtual int GetDocumentType() const { return 0; }
  virtual void LockNativeDocument() {}
  virtual void UnlockNativeDocument() {}
  // The library lock if it is free now (always for a document without one).
  virtual bool TryLockNativeDocument() { return true; }
  // Every use of the library document from outside the rendering thread is
  // bracketed by these: a background rendering in progress gives way first.
  virtual void BeginNativeAccess() {}
  virtual void EndNativeAccess() {}
  // The engine document's recursive lock (nothing without an engine
  // document); taken before the library lock, never after it.
  virtual void LockConversionDocument();
  virtual void UnlockConversionDocument();
  // The engine document's lock if it is free now (always without one).
  virtual bool TryLockConversionDocument();
  // One selection per page for the copy commands, once the page count is
  // known; the page count is fixed from then on.
  void InitConversionSelection();

  // The copy selection (rectangles in points of the page as shown). The
  // single-page operations record no step; the others are one step each of
  // the history Deselect Last takes back.
  ConversionSelection* GetConversionSelection() const { return m_conversionSelection; }
  bool AddSelectionOnPage(quint32 pageNo, const RectAUS& rect);
  void AddSelections(const QList<QPair<quint32, RectAUS>>& items);
  void DeselectAllFromPage(quint32 pageNo);
  void DeselectLastFromPage(quint32 pageNo);
  const QList<RectAUS>& GetSelectionRectsFromPage(quint32 pageNo) const;
  bool IsWholePageSelected(quint32 pageNo) const;
  bool SelectWholePage(quint32 pageNo);
  void SelectPage(quint32 pageNo);
  void SelectPageRange(quint32 first, quint32 last);
  void SelectAllPages();
  QVector<quint32> DeselectLast();
  void DeselectAll();
  SelectionForcing GetSelectionForcing() const;
  void SetSelectionForcing(SelectionForcing forcing);
  // Every page wholly selected, recording no step.
  void SelectEveryPage();
  // Ascending numbers of the pages with a selection.
  QVector<quint32> GetSelectedPages() const;

  // The copy thread, and its entry: under the engine's lock the selection is
  // moved into the engine and the request's forms are made. Throws
  // KOB::Errors, "aborted" after a cancel.
  AsyncDocumentConverter* GetConverter() const { return m_converter; }
  void ConvertSelection(ClipboardConversionOperation* request, ProgressMonitorWRT* monitor);
  // A running copy is told to stop and joined.
  void CancelConversion();
  // The selection as the engine's page selections (engine lock held).
  void ApplyConversionSelection();
  // The engine's document (search, copying); null until opened.
  WRT::Document* GetEngineDocument() const { return m_engineDocument.get(); }
  // Find next: the next hit at or after pageNo (left on the hit's page), in
  // points of the page as shown; false when the search is back at its start
  // or failed (errors filled; also after a cancel). Throws nothing.
  bool Search(quint32& pageNo, const QString& text, bool wholeWords, bool matchCase, ProgressMonitorWRT* monitor,
              RectAUS& hit, KOB::Errors* errors);
  void ResetSearch(KOB::Errors* errors);
  // Under the engine's lock: the engine takes options, or with delimiterOnly
  // only their DSV delimiter (its other options stay). Nothing without an
  // engine document.
  void SetConversionOptions(const WRT::Options& options, bool delimiterOnly);
  // Under the engine's lock: a PDF engine document reads the pages anew
  // (numbers from 1) after their content changed. Nothing for another
  // engine; a number outside the document is the engine's
  // "WRT::outOfRange", raised after the pages before it were read.
  void UpdateEnginePages(const QVector<quint32>& pages);
  // The document's rendering thread, from construction to destruction.
  Renderer* GetRenderer() const { return m_renderer; }
  // The window's works that wait for the library lock rather than for a page
  // being drawn.
  DocumentFreeWorks* GetFreeWorks() const { return m_freeWorks; }

  // Holds the library lock for a scope through Begin/EndNativeAccess.
  class NativeAccess {
  public:
    explicit NativeAccess(ConversionDocument* document) : m_document(document) { m_document->BeginNativeAccess(); }
    ~NativeAccess() { m_document->EndNativeAccess(); }
    NativeAccess(const NativeAccess&) = delete;
    NativeAccess& operator=(const NativeAccess&) = delete;

  private:
    ConversionDocument* m_document;
  };

signals:
  void CanDeselectLastChanged(bool canDeselect);
  // The copy selection of a page changed.
  void SelectionOnPageChangedSignal(int pageNo);
  // The copy selection changed somewhere (the selection controller's word).
  void ConversionSelectionChanged(Brevanteclor::Vyk::ConversionDocument* document);
  void FilePathNameChanged(QString path);

public slots:
  // The page number is not used: listeners re-read the whole selection.
  void EmitConversionSelection(int pageNo);
  void SelectionOnPageChangedSlot(int pageNo);

protected:
  // Stops and joins the rendering thread; the destructor does it too.
  void StopRenderer();

  QString m_filePath;
  QString m_workingCopyPath;
  std::shared_ptr<WRT::Document> m_engineDocument;

private:
  int m_currentPageNo = 1;
  Renderer* m_renderer = nullptr;
  DocumentFreeWorks* m_freeWorks;
  ConversionSelection* m_conversionSelection;
  AsyncDocumentConverter* m_converter;
};

} // namespace Vyk
} // namespace Brevanteclor
