#pragma once
// The object through which the application and the conversion engine hold a
// PDF document: open one from a stream or create an empty one, hand out its
// pages, lock it, take undo snapshots, undo and redo, save it in place or into
// another stream, and edit its pages. The facade owns a shared pointer to the
// document core, which holds all state; pages and everything else made from
// the document share the core and may outlive the facade.
//
// Page numbers at this interface are 1-based; an insertion position runs from
// 1 to the page count + 1. The operations take no undo snapshot: their changes
// join the step the caller opened with TakeSnapshot. Callers hold the lock.
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_ViewerPreferences.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/Attachment.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Date.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/EmbeddedFile.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/Image.h"
#include "pdf/dal/ImageRows.h"
#include "pdf/dal/Outline.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/Signature.h"
#include "pdf/dal/StandardFonts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Document {
public:
  typedef std::shared_ptr<Document> Ptr;
  typedef std::shared_ptr<const Document> ConstPtr;

  // Opens the document held in stream with handler (empty for none).
  Document(IO::Stream::Ptr stream, COS::SecurityHandler::Ptr handler, const Core::Settings& settings,
           KOB::ProgressMonitor* monitor);
  // A new document with one empty US Letter page; it has no stream until the
  // first SaveTo.
  explicit Document(const Core::Settings& settings);
  virtual ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Core::Ptr GetCore() const { return m_core; }
  bool IsModified() const;

  size_t GetPagesCount() const;
  // "MUZ::ERR_WRONG_PARAM" (pageNo, page count) for 0 or a number above the
  // page count.
  Page::Ptr GetPage(uint32_t pageNo) const;
  std::vector<Page::Ptr> GetPages() const;
  void GetPages(std::vector<Page::Ptr>& pages) const;

  void Lock();
  bool TryLock();
  void Unlock();

  size_t TakeSnapshot();
  size_t Undo(bool keepRedo);
  size_t GetUndoSteps() const;
  size_t Redo();
  size_t GetRedoSteps() const;

  // Stamps ModDate when modified, then saves in place (incremental update, or
  // a full rewrite through a new file renamed over the old one).
  void Save(KOB::ProgressMonitor* monitor);
  // Stamps ModDate when modified, then saves into stream (set, writable and
  // empty), which becomes the document's stream.
  void SaveTo(IO::Stream::Ptr stream, KOB::ProgressMonitor* monitor);
  // "MUZ::ERR_PDF_INCOMPATIBLE_VERSION" for a PDF 1.0 document.
  void GetID(std::string& first, std::string& second) const;

  // Encryption for the next save; each needs owner access when the document
  // was opened with the user password. True when the choice changed.
  bool SetSecurityHandler(COS::SecurityHandler::Ptr handler);
  bool RemoveSecurityHandler();
  bool IsEncrypted() const;

  // Number of top-level outline items; 0 without an outline.
  size_t GetOutlinesNum() const;
  // The action of the catalog's /OpenAction; empty when there is none or it
  // is a destination (GetOpenDestination gives that).
  Action::Ptr GetOpenAction() const;

  double GetDefaultPageWidth() const { return m_defaultPageWidth; }
  double GetDefaultPageHeight() const { return m_defaultPageHeight; }

  // ---- page editing ----
  // Inserts a blank page (default size, empty resources and content) so that
  // it gets number pageNo. "MUZ::ERR_OUT_OF_RANGE" (pageNo) unless 1 to
  // count + 1.
  Page::Ptr AddPage(uint32_t pageNo);
  // Deletes page pageNo with its root annotations and the outline items that
  // point at it (its widgets stay with their fields); with deleteContents
  // also its content streams and the XObjects of its own resources that
  // nothing else uses. "MUZ::ERR_OUT_OF_RANGE" (pageNo);
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for the only page.
  void DeletePage(uint32_t pageNo, bool deleteContents);
  // Moves page from so that it gets number to; the others keep their order.
  // "MUZ::ERR_OUT_OF_RANGE" (from, then to).
  void MovePage(uint32_t from, uint32_t to);
  // Copies the listed pages of source (1-based, any order, repeats ignored)
  // with everything they reach so that the first copy gets number position.
  void CopyPagesFrom(ConstPtr source, std::vector<unsigned int> pages, uint32_t position,
                     KOB::ProgressMonitor* monitor);
  // Removes node when it has no kids, then its parent when emptied, and so
  // on up. "MUZ::ERR_INCONSISTENCY" when the root would go.
  void DeleteEmptyNodes(const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& node);

  // ---- Information, preferences, outlines, names and attachments ----
  // (declarations added by their owner; implemented in their own .cpp files)
  // Every getter fails with "MUZ::ERR_INCONSISTENCY" when the core has no
  // catalog (information: no information dictionary); every setter marks
  // the object it changes, so the change is saved and joins the undo step.

  // Document information (DocumentInformation.cpp). Texts are UTF-16; an
  // empty text removes the key. Dates: "MUZ::ERR_OBJECT_NOT_FOUND" when absent.
  std::u16string GetTitle() const;
  void SetTitle(const std::u16string& text);
  std::u16string GetAuthor() const;
  void SetAuthor(const std::u16string& text);
  std::u16string GetSubject() const;
  void SetSubject(const std::u16string& text);
  std::u16string GetKeywords() const;
  void SetKeywords(const std::u16string& text);
  std::u16string GetCreator() const;
  void SetCreator(const std::u16string& text);
  Date GetCreationDate() const;
  Date GetModDate() const;
  enum ADP::Dictionary_DocumentInformation::Trapped GetTrapped() const;

  // Viewer preferences and display settings (DocumentViewerPreferences.cpp).
  // Getters give the defaults when the dictionary is absent; setters do
  // nothing for an unchanged value and create the dictionary inline.
  bool GetHideToolbar() const;
  void SetHideToolbar(bool value);
  bool GetHideMenubar() const;
  void SetHideMenubar(bool value);
  bool GetHideWindowUI() const;
  void SetHideWindowUI(bool value);
  bool GetFitWindow() const;
  void SetFitWindow(bool value);
  bool GetCenterWindow() const;
  void SetCenterWindow(bool value);
  bool GetDisplayDocTitle() const;
  void SetDisplayDocTitle(bool value);
  // 0 unless the page mode is FullScreen; the setter needs FullScreen
  // ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION").
  enum ADP::Dictionary_ViewerPreferences::NonFullScreenPageMode GetNonFullScreenPageMode() const;
  void SetNonFullScreenPageMode(enum ADP::Dictionary_ViewerPreferences::NonFullScreenPageMode value);
  enum ADP::Dictionary_ViewerPreferences::Direction GetDirection() const;
  void SetDirection(enum ADP::Dictionary_ViewerPreferences::Direction value);
  ADP::Dictionary_ViewerPreferences::Boundary GetViewArea() const;
  void SetViewArea(ADP::Dictionary_ViewerPreferences::Boundary value);
  ADP::Dictionary_ViewerPreferences::Boundary GetViewClip() const;
  void SetViewClip(ADP::Dictionary_ViewerPreferences::Boundary value);
  ADP::Dictionary_ViewerPreferences::Boundary GetPrintArea() const;
  void SetPrintArea(ADP::Dictionary_ViewerPreferences::Boundary value);
  ADP::Dictionary_ViewerPreferences::Boundary GetPrintClip() const;
  void SetPrintClip(ADP::Dictionary_ViewerPreferences::Boundary value);
  enum ADP::Dictionary_ViewerPreferences::PrintScaling GetPrintScaling() const;
  void SetPrintScaling(enum ADP::Dictionary_ViewerPreferences::PrintScaling value);
  enum ADP::Dictionary_ViewerPreferences::Duplex GetDuplex() const;
  void SetDuplex(enum ADP::Dictionary_ViewerPreferences::Duplex value);
  enum ADP::Dictionary_ViewerPreferences::PickTrayByPDFSize GetPickTrayByPDFSize() const;
  void SetPickTrayByPDFSize(enum ADP::Dictionary_ViewerPreferences::PickTrayByPDFSize value);
  // Pairs of first and last page. Set: "MUZ::ERR_WRONG_PARAM" for an odd count.
  void GetPrintPageRange(std::vector<uint32_t>& range) const;
  void SetPrintPageRange(const std::vector<uint32_t>& range);
  // Set: "MUZ::ERR_OUT_OF_RANGE" (number) for 0 or a number above 5.
  uint32_t GetNumCopies() const;
  void SetNumCopies(uint32_t copies);
  enum ADP::Dictionary_Catalog::PageLayout GetPageLayout() const;
  void SetPageLayout(enum ADP::Dictionary_Catalog::PageLayout value);
  enum ADP::Dictionary_Catalog::PageMode GetPageMode() const;
  void SetPageMode(enum ADP::Dictionary_Catalog::PageMode value);

  // The signature fields that hold a signature, page by page and in each
  // page's field order (one per widget, so a field shown on two pages comes
  // twice). Progress runs over the pages; a one-page document reports none.
  // Errors of the pages' field walks pass through; a stop asked by the
  // monitor is "KOB::aborted".
  std::vector<Signature::Ptr> GetSignedSignatureFields(KOB::ProgressMonitor* monitor) const;
  // A signature field's widget and the page (from 1) that lists it.
  struct SignatureWidget {
    uint32_t PageNo = 0;
    Signature::Ptr Field;
  };
  // The signature fields of the interactive form, found from its field tree
  // rather than by reading every page, so that a document without a form
  // costs nothing: one entry per widget that a page lists, by page and, on a
  // page, in /Annots order. A widget goes to the page its /P names when that
  // page lists it; only the widgets without such a page are looked for page
  // by page. A widget no page lists is left out, and so is a top-level field
  // tree that fails its checks (with a warning). signedOnly: only fields
  // that hold a value.
  std::vector<SignatureWidget> GetSignatureWidgets(bool signedOnly) const;

  // Outlines and open action (DocumentOutlines.cpp). Without an outline,
  // everything but GetOutlines is "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION".
  void GetOutlines(std::vector<Outline::Ptr>& outlines) const;
  Outline::Ptr GetOutline(size_t index) const;
  // Removing the last top-level item deletes the outline root.
  void RemoveOutline(size_t index);
  // Adds a top-level item at index (0 to the count), making the outline root
  // when the document has none. "MUZ::ERR_WRONG_PARAM" for an index above
  // the count.
  Outline::Ptr InsertOutline(size_t index, const std::wstring& title, Destination::Ptr destination);
  bool IsOutlinesOpen() const;
  void SetOutlinesOpen(bool open);
  // Empty when the open action is not a destination or a go-to action.
  Destination::ConstPtr GetOpenDestination() const;
  // "MUZ::ERR_WRONG_PARAM" for an empty or named destination.
  void SetOpenDestination(Destination::ConstPtr destination);
  // "MUZ::ERR_WRONG_PARAM" for an empty action.
  void SetOpenAction(Action::ConstPtr action);

  // Attachments (DocumentAttachments.cpp). Names are the keys of the
  // EmbeddedFiles name tree. "MUZ::ERR_WRONG_PARAM" for an empty name,
  // "MUZ::ERR_OBJECT_ALREADY_EXISTS" for one present.
  void AddAttachment(const std::string& name, const std::string& data);
  // Reads the file (opened for reading only) and adds it under its file name.
  void AddAttachment(const std::wstring& path);
  void GetAttachments(std::vector<Attachment::Ptr>& attachments) const;
  // Removes every entry whose file name (UF, else F, else Unix) or key is
  // fileName, with the specification and stream objects that nothing else
  // uses, so that a full save holds no trace of them. "MUZ::ERR_WRONG_PARAM"
  // for an empty name.
  void RemoveAttachment(const std::wstring& fileName);

  // Embedded files outside the attachment list (DocumentAttachments.cpp).
  EmbeddedFile::Ptr AddEmbeddedFile(const std::wstring& path);
  // Deletes the specification and its streams. "MUZ::ERR_WRONG_PARAM" for an
  // empty handle, "MUZ::ERR_OBJECT_NOT_FOUND" when already removed.
  void RemoveEmbeddedFile(EmbeddedFile::Ptr file);

  // The catalog's XML metadata stream (DocumentMetadata.cpp); an empty text
  // removes it.
  void GetMetadata(std::string& xml) const;
  void SetMetadata(const std::string& xml);

  // ---- end of information, preferences, outlines, names and attachments ----

  // ---- Fonts, images and signing ----
  // (DocumentFonts.cpp) The document's one dictionary of a standard font,
  // made on first use; every call gives a new Font over the same dictionary.
  Font::Ptr AddStandardFont(StandardFont font);
  // The fonts once each: those the pages' own resources name (and the form
  // XObjects drawn from them, depth first), then the standard fonts, then the
  // registered system fonts. "MUZ::ERR_INCONSISTENCY" for an empty page.
  void GetDocumentFonts(std::vector<Font::Ptr>& fonts) const;
  // The installed fonts as (PostScript name, font file path).
  void GetSystemFonts(std::vector<std::pair<std::string, std::wstring>>& fonts) const;
  // The registered system font of that installed font file (or PostScript
  // name) and embedding flag, added when missing. "MUZ::ERR_OBJECT_NOT_FOUND"
  // (the path or name) when neither registered nor installed.
  Font::Ptr AddSystemFont(const std::wstring& path, bool embed);
  Font::Ptr AddSystemFont(const std::string& name, bool embed);
  // Unregisters a system font and deletes its dictionary.
  // "MUZ::ERR_WRONG_PARAM" for an empty font.
  void DeleteSystemFont(Font::Ptr font);
  // (DocumentImages.cpp) A new unplaced image XObject of the samples: each
  // of height rows is read at a multiple of stride and packed into whole
  // bytes; with an alpha buffer (null: none, the other alpha arguments are
  // ignored) it gets a DeviceGray soft mask. Every argument is checked before
  // anything is made: "MUZ::ERR_WRONG_PARAM" (width, stride, height) for a
  // zero size, a null buffer or a stride below the packed row length (or the
  // same for the alpha plane), (bits) for a depth not 1, 2, 4, 8 or 16;
  // "MUZ::ERR_INCONSISTENCY" for an unknown colour space.
  Image::Ptr AddImage(uint32_t width, uint32_t stride, uint32_t height, ColorSpace colorSpace,
                      BitsPerComponent bitsPerComponent, const uint8_t* samples, uint32_t alphaWidth,
                      uint32_t alphaStride, uint32_t alphaHeight, BitsPerComponent alphaBits, const uint8_t* alpha);
  // (DocumentSigning.cpp) A new signature field on page pageNo (1-based) at
  // rect, named "Signature" + the first counter whose name no field of the
  // document has, signed with image as appearance and the certificate
  // choice; the signature is computed on the next save.
  // "MUZ::ERR_WRONG_PARAM" (pageNo, page count) for a page outside the
  // document.
  Signature::Ptr Sign(Image::ConstPtr image, uint32_t pageNo, const RectAltUS& rect,
                      const COS::SigCertSel& selection);
  // Always empties list and raises "MUZ::ERR_NOT_IMPLEMENTED": there is no
  // system certificate store.
  void SigListCertificates(std::vector<std::tuple<std::wstring, std::wstring, std::string>>& list) const;
  // True when the selection's PKCS#12 file opens with its password.
  bool SigCheckCert(const COS::SigCertSel& selection) const;
  // ---- end of fonts, images and signing ----

private:
  // Marks the document information modified and stamps ModDate with now.
  void StampModificationDate();

  Core::Ptr m_core;
  double m_defaultPageWidth = 612;
  double m_defaultPageHeight = 792;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
