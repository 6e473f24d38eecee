#pragma once
// The state one open (or new) document shares with every object made from it:
// the typed document, the flat page list, the cache of parsed contents, the
// page-list snapshots that move with the typed document's undo steps, and the
// recursive lock through which callers serialise all access to the document.
//
// Undo: one step spans three levels that move together, the page list kept
// here, the typed document's object states and each cached content's
// operators. Callers open a step with TakeSnapshot before a user-visible
// change; every change made afterwards belongs to it. A save starts the
// history afresh, but only once the file is complete: a save that fails keeps
// every step, so the user can still undo.
//
// None of the operations takes the lock itself: callers hold it (Lock, or the
// AutoLock guard) around every call on the document or on anything made from
// it.
#include "pdf/adp/Document.h"
#include "pdf/adp/SnapshotSynchronizer.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/cos/SecurityHandler.h"
#include "pdf/io/Stream.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
class ProgressReporter;
} // namespace KOB

namespace MUZ {
namespace ADP {
class Dictionary_Catalog;
class Dictionary_Font;
class Dictionary_DocumentInformation;
class Dictionary_Page;
class Dictionary_PageTreeNode;
class Dictionary_InteractiveForm_Field;
class Stream;
class Stream_XObject_Form;
namespace Content {
class Operators;
} // namespace Content
} // namespace ADP

namespace DAL {

class Colors;
class Content;
class FieldLookCache;
class Functions;
enum StandardFont : int32_t;
namespace Helpers {
class Fonts;
}
namespace Rendering {
class GlyphCache;
}
class PageTreeWalk;
// The field-tree kinds and lists of FormFields.h.
enum FormFieldDicType : int32_t;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FormFieldPtr;
typedef std::vector<std::pair<FormFieldPtr, FormFieldDicType>> FormFieldList;

class Core : public ADP::SnapshotSynchronizer {
public:
  typedef std::shared_ptr<Core> Ptr;
  typedef std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Page>> PagesADP;

  struct Settings {
    // Largest number of undo steps kept at every level; 0 switches undo off.
    size_t maxUndoSteps = 0;
    // Content editing presents text as blocks (true) or as single tokens.
    bool textBlocks = false;
    // Marked rectangles on one line closer than this ratio of the line height
    // are merged by the text-markup quad computation.
    double quadMergeRatio = 0.2;
  };

  // Operations that an encrypted document opened with the user password may
  // refuse, each the permission bit of the encryption dictionary's /P.
  enum Permission : uint32_t {
    PermissionPrint = 1u << 2,
    PermissionModify = 1u << 3,
    PermissionCopy = 1u << 4,
    PermissionAnnotate = 1u << 5,
    PermissionFillForms = 1u << 8,
    PermissionExtract = 1u << 9,
    PermissionAssemble = 1u << 10,
    PermissionPrintHigh = 1u << 11
  };

  // Holds the document lock for a scope (nothing for an empty pointer).
  class AutoLock {
  public:
    explicit AutoLock(const Ptr& core);
    ~AutoLock();
    AutoLock(const AutoLock&) = delete;
    AutoLock& operator=(const AutoLock&) = delete;

  private:
    Ptr m_core;
  };

  // Trims the content cache when the scope ends. "MUZ::ERR_WRONG_PARAM" for
  // an empty pointer.
  class AutoContentRelease {
  public:
    explicit AutoContentRelease(const Ptr& core);
    ~AutoContentRelease();
    AutoContentRelease(const AutoContentRelease& other);
    AutoContentRelease& operator=(const AutoContentRelease& other);

  private:
    Ptr m_core;
  };

  // Cached contents beyond this number are dropped by ReleaseContents when
  // nobody else holds them and they have no history.
  static constexpr size_t MaxCachedContents = 10;
  // Deepest page tree walked; deeper trees are damaged or hostile.
  static constexpr size_t MaxPageTreeDepth = 256;

  // A new, empty document (no page: the document facade adds the first).
  explicit Core(const Settings& settings);
  // The document read from stream, opened with handler (empty for none). The
  // page list is collected from the page tree with progress on monitor.
  Core(IO::Stream::Ptr stream, COS::SecurityHandler::Ptr handler, const Settings& settings,
       KOB::ProgressMonitor* monitor);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  void Lock() { m_lock.lock(); }
  bool TryLock() { return m_lock.try_lock(); }
  void Unlock() { m_lock.unlock(); }

  const Settings& GetSettings() const { return m_settings; }
  ADP::Document& GetDocument() { return m_document; }
  const ADP::Document& GetDocument() const { return m_document; }
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog>& GetCatalog() const { return m_catalog; }
  const ADP::Memory::SwapablePtr<ADP::Dictionary_DocumentInformation>& GetInfo() const { return m_info; }
  // The list becomes the terminal fields (the widgets) of the whole form, the
  // trees of /Fields walked in order (FormFields.h gives the checks); empty
  // without /AcroForm. Empty entries of /Fields are skipped.
  void EnumTerminalFormFields(FormFieldList& list) const;
  void EnumTerminalFormWidgets(FormFieldList& list) const;
  // The flat page list: entry n - 1 is page n. Editors that change the page
  // tree change this list with it (page-tree bookkeeping, page editing).
  // An opened document reads its page tree on the way to page 1 only; the
  // first call walks the rest of it ("MUZ::ERR_PDF_STRUCTURE" for a part of
  // the tree deeper than MaxPageTreeDepth, on every call).
  PagesADP& GetPages() {
    ReadAllPages();
    return m_pages;
  }
  const PagesADP& GetPages() const {
    ReadAllPages();
    return m_pages;
  }
  // Page pageNo (from 1) of the list, reading the page tree only as far as
  // that page; empty when the document has fewer pages (or for 0).
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> GetPageADP(size_t pageNo) const;
  // Whether the page list is known whole (the page tree walked to its end).
  bool AreAllPagesRead() const { return m_allPagesRead.load(std::memory_order_acquire); }

  // Whether a save would write anything.
  bool IsModified() const;

  // True when the catalog's page tree gave no page and the page list was
  // found by scanning the file's objects for page dictionaries (a damaged
  // file whose tree is missing).
  bool ArePagesFromScan() const { return m_pagesFromScan; }
  // Before a page edit: a document whose pages were found by scanning gets a
  // new page tree root listing them (recorded in the open undo step); any
  // other document is left alone.
  void EnsurePageTree();

  // The parsed content of a page or form XObject, made on first use and then
  // shared. "MUZ::ERR_WRONG_PARAM" for an empty pointer. With abort, a first
  // use's parsing may end in "KOB::aborted" (see Content): nothing is then
  // kept, and the next call parses the page afresh.
  std::shared_ptr<Content> GetContent(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                                      KOB::ProgressMonitor* abort = nullptr);
  std::shared_ptr<Content> GetContent(const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form);
  // The page's content made from operators read beforehand (Content::ParseText
  // of Content::PageText, off the lock), unless the page's content was made
  // meanwhile: then that one, and parsed is dropped.
  std::shared_ptr<Content> AdoptContent(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                                        ADP::Content::Operators&& parsed);
  bool ContentExists(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) const;
  bool ContentExists(const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form) const;
  // Trims the cache to MaxCachedContents, oldest first, keeping contents held
  // elsewhere or holding history. With dropped, the contents taken out are
  // moved there rather than freed (a content without history refers to no
  // record of its own, so that it may be freed later off the lock).
  void ReleaseContents(std::vector<std::shared_ptr<Content>>* dropped = nullptr);
  // Takes the page's content out of the cache for a reader done with the
  // page (a run over many pages, each drawn once), by the rule of
  // ReleaseContents: null when none is cached, or it is held elsewhere, holds
  // history or an unsaved change. The caller may free it off the lock.
  std::shared_ptr<Content> TakeContent(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page);
  size_t GetContentCount() const { return m_contents.size(); }

  // Closes the current undo step and opens a new one; the number of undo
  // steps, 0 when undo is off.
  size_t TakeSnapshot();
  // "MUZ::ERR_INCONSISTENCY" without an undo step; the undo steps left.
  size_t Undo(bool keepRedo);
  // "MUZ::ERR_INCONSISTENCY" without a redo step; the redo steps left.
  size_t Redo();
  size_t GetUndoSteps() const;
  size_t GetRedoSteps() const;
  // Drops every redo step at all three levels.
  void DiscardRedo();
  // ADP::SnapshotSynchronizer: the typed document reports a change recorded
  // while the redo history must go.
  void ClearRedo() override { DiscardRedo(); }

  // Writes the document into the stream it was opened from (incremental
  // update, or a full rewrite when pending or when the security handler
  // changed). The undo history is dropped only after the save succeeded.
  void Save(KOB::ProgressMonitor* monitor);
  // Writes the document into stream, which must be set, writable and empty
  // ("MUZ::ERR_WRONG_PARAM", nothing changes); it becomes the document's
  // stream.
  void SaveTo(IO::Stream::Ptr stream, KOB::ProgressMonitor* monitor);

  // Appends a field to the catalog's interactive form, creating the form
  // when absent; the form (or the catalog holding it directly) is marked.
  void AddFormFieldADP(const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& field);
  // The same, under the name the form-field classes use when they add a
  // field they made or split off.
  void AddFieldToInteractiveForm(const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& field) {
    AddFormFieldADP(field);
  }

  // The document's function evaluator, and its colour service, built on
  // first use (it reads the shipped CMYK profile; its errors pass to the
  // caller, and the next call tries again).
  Functions& GetFunctions();
  Colors& GetColors();

  // ---- Fonts (CoreFonts.cpp; StandardFonts.h, SystemFonts.h) ----
  // A standard font dictionary (Type1, BaseFont, Encoding when the font has
  // one): transient, a direct object outside the document; otherwise added to
  // the document. By value: "MUZ::ERR_WRONG_PARAM" (the value) outside 0 to
  // 13; by short name ("Helv"): "MUZ::ERR_PDF_STRUCTURE" (the name).
  ADP::Memory::SwapablePtr<ADP::Dictionary_Font> CreateStdFontADP(StandardFont font, bool transient);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Font> CreateStdFontADP(const std::string& shortName, bool transient);
  // The document's one dictionary of a standard font, kept in the catalog's
  // /KembrStdFonts and made on first use. "MUZ::ERR_WRONG_PARAM" beyond 13.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Font> AddStdFontResADP(StandardFont font);
  // Builds a simple font for the font file at path (a path the font
  // collector listed, never one read from a document), embedding the file
  // when embed is true, and registers it in the catalog's /KembrSysFonts.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Font> AddSysFontResADP(const std::string& name, const std::wstring& path,
                                                                  bool embed);
  // Unregisters a system font and deletes its font dictionary.
  void DelSysFontRes(const ADP::Memory::SwapablePtr<ADP::Dictionary_Font>& font);
  // The document's font services (font programs, CMaps), made on first use.
  Helpers::Fonts& GetFonts();
  // The glyphs of the renderers the library makes for one widget or
  // annotation at a time when their caller gives none, shared so that a
  // page of fields makes each glyph once (null until the renderers make it;
  // bounded by the cache's own limits). Used under the document's lock, as
  // the objects the glyphs are drawn from.
  std::shared_ptr<Rendering::GlyphCache>& OwnDrawingGlyphs() { return m_ownDrawingGlyphs; }
  // What drawing fields' looks reads once per state of the document (each
  // default appearance's font, each frame's operators); null until first used.
  std::shared_ptr<FieldLookCache>& FieldLooks() { return m_fieldLooks; }

  // Encryption and permissions. True when the document was opened with a
  // security handler that did not grant owner access (a user-password open).
  bool IsRestricted() const;
  // The /P bits the document was opened with, the bits that carry no
  // permission set (0xFFFFFFFF when unencrypted or opened with the owner
  // password).
  uint32_t GetPermissions() const;
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" (data: the bit, "permission") when
  // a restricted document lacks every one of the given bits.
  void RequirePermission(uint32_t anyOfBits) const;
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" (data: "owner password") when the
  // document is restricted: changing or removing encryption needs owner access.
  void RequireOwnerAccess() const;

private:
  void Bind();
  void ScanForPages();
  void ReadAllPages() const {
    if (!m_allPagesRead.load(std::memory_order_acquire))
      CollectPages(static_cast<size_t>(-1));
  }
  // Walks the page tree on until the list holds want pages or the tree
  // ends, under the document's lock.
  void CollectPages(size_t want) const;
  void SaveContents(KOB::ProgressMonitor* monitor);
  void DropHistory() noexcept;

  mutable std::recursive_mutex m_lock;
  Settings m_settings;
  ADP::Document m_document;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> m_catalog;
  ADP::Memory::SwapablePtr<ADP::Dictionary_DocumentInformation> m_info;
  std::vector<std::shared_ptr<Content>> m_contents;
  // The pages found so far, and the walk that finds the others (null once
  // the list is whole). Both change only under m_lock; the flag is set once
  // the walk is done, after which the list changes only by page edits.
  mutable PagesADP m_pages;
  mutable std::unique_ptr<PageTreeWalk> m_pageWalk;
  mutable std::atomic<bool> m_allPagesRead{true};
  std::list<PagesADP> m_undoPages;
  std::list<PagesADP> m_redoPages;
  COS::SecurityHandler::Ptr m_openHandler;
  bool m_pagesFromScan = false;
  // Last, so that they go first: the colour service refers to the document
  // and to the evaluator.
  std::unique_ptr<Functions> m_functions;
  std::unique_ptr<Colors> m_colors;
  std::unique_ptr<Helpers::Fonts> m_fonts;
  // After the fonts: its font programs hold faces of the font service.
  std::shared_ptr<Rendering::GlyphCache> m_ownDrawingGlyphs;
  // After the fonts and the document: it holds font programs and font
  // dictionaries of both.
  std::shared_ptr<FieldLookCache> m_fieldLooks;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
