#pragma once
// The engine document over a PDF document that the PDF library opened: its
// pages as engine pages, in the library's page order.
#include "engine/Document.h"
#include "engine/Geometry.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/FormFields.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Resource;
}
namespace COS {
class SecurityHandler;
}
namespace DAL {
class Document;
}
} // namespace MUZ
namespace WRT {

// 0xAARRGGBB: alpha in the top byte, then red, green and blue.
typedef uint32_t Color;

namespace PDF {

class Page;

class Document : public WRT::Document {
public:
  // What kind of form field a field dictionary (with its ancestors) is.
  enum FieldType : int32_t {
    fieldUnknown = 0, // no type, a signature or anything else
    fieldPushButton = 1,
    fieldRadioButton = 2,
    fieldCheckBox = 3,
    fieldText = 4,
    fieldChoice = 5
  };
  typedef MUZ::DAL::FormFieldPtr FieldPtr;
  // Terminal fields with their dictionary kind.
  typedef MUZ::DAL::FormFieldList FieldList;
  // (terminal field, widget) pairs of one page.
  typedef std::vector<std::pair<FieldPtr, FieldPtr>> PageFieldList;
  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Resource> ResourcesADP;

  // Over a document the application opened; "WRT::wrongParam" for a null
  // document or one without a page tree. Holds the document lock while the
  // page list is built. With detectContent (and OCR at hand) the pages are
  // sampled for scanned content.
  Document(const WRT::Options& options, std::shared_ptr<MUZ::DAL::Document> pdf, bool detectContent,
           ProgressMonitor* monitor);
  // Opens the file at path read-only with default options and no password.
  // "WRT::wrongParam" for an empty path or a file without a page tree (and
  // no pages the library recovered); the library's errors (missing file,
  // damage, encryption) pass through.
  Document(const std::wstring& path, ProgressMonitor* monitor);
  // Opens the file at path read-only through the standard security handler
  // of the password (user or owner; empty for none).
  Document(const WRT::Options& options, const std::wstring& path, bool detectContent, ProgressMonitor* monitor,
           const std::string& password);
  ~Document() override;

  // Page n as a PDF page; "WRT::outOfRange" for 0 and beyond the last page.
  std::shared_ptr<Page> GetPDFPage(PageNo n) const;
  const std::shared_ptr<MUZ::DAL::Document>& GetDocumentMUZ() const { return document; }

  // The information dictionary's texts and dates (under the document lock);
  // empty, or zeros and false, without the dictionary or the key.
  std::wstring GetTitle() const override;
  std::wstring GetAuthor() const override;
  std::wstring GetSubject() const override;
  std::wstring GetKeywords() const override;
  std::wstring GetCreator() const override;
  std::wstring GetProducer() const override;
  bool GetCreationDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute, uint8_t& second,
                       int8_t& offsetHours, uint8_t& offsetMinutes) const override;
  bool GetModDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute, uint8_t& second,
                  int8_t& offsetHours, uint8_t& offsetMinutes) const override;

  // 0xAARRGGBB of gray (0, 1) or RGB (2 to 4) components in 0..1; other
  // models "WRT::inconsistency" with the model.
  static Color ColorValuesToColor(int32_t model, const std::vector<double>& values);
  // The library's colour space of an output colour model; other models
  // "WRT::inconsistency" with the model.
  static MUZ::DAL::ColorSpace GetColorSpaceMUZ(int32_t model);

  // The textBlocks flag of the settings the library document was opened with.
  bool GetOpenSettingsFlag() const;
  // The interactive form's default resources (possibly empty);
  // "WRT::inconsistency" without an interactive form.
  ResourcesADP GetAcroFormResources() const;
  // The field's kind from its own or its nearest ancestors' FT and Ff;
  // "WRT::wrongParam" for an empty pointer.
  static FieldType GetFieldType(const FieldPtr& field);
  // The terminal fields of the whole form in /Fields order (empty without
  // an interactive form). A damaged field tree costs only its own fields.
  void EnumTerminalFormFields(FieldList& fields) const;
  // (terminal field, widget) pairs of the widgets that page n shows, in the
  // form's field order; "WRT::outOfRange" for a page that does not exist.
  void GetPageFormFields(PageNo n, PageFieldList& fields) const;

  // Page edits after the caller changed the PDF page tree: the engine's page
  // list follows. Refused in template mode ("WRT::operationNotAvailable").
  void DeletePage(PageNo n);
  void MovePage(PageNo from, PageNo to);
  void AddPage(PageNo n);
  void OnPagesContentChanged(const std::vector<PageNo>& pages, ProgressMonitor* monitor);
  // Samples the first pages' content flags: an OCR candidate shows too little
  // text or vector content, a raster candidate only bitmaps.
  void DetectDocumentContent(ProgressMonitor* monitor);

private:
  // The engine page of the document's n-th page; "WRT::inconsistency" past the last.
  std::shared_ptr<Page> FindAndCreatePage(PageNo n);
  // Opens the file for the path constructors.
  static std::shared_ptr<MUZ::DAL::Document>
  OpenFile(const std::wstring& path, std::shared_ptr<MUZ::COS::SecurityHandler> handler, ProgressMonitor* monitor);
  // Takes the core from the library document and makes one engine page per
  // page of its page tree.
  void BuildPageList(ProgressMonitor* monitor);

  // The library document, shared with the application, and its core, whose
  // recursive mutex is the document lock.
  std::shared_ptr<MUZ::DAL::Document> document;
  MUZ::DAL::Core::Ptr core;
};

// Appends the terminal fields at and below field, each with its dictionary
// kind: a field merged with its widget, or a field whose first kid is a
// widget. "WRT::wrongParam" for an empty pointer or a bare widget; a field
// without kids adds nothing; deeper than MUZ::DAL::MaxFieldDepth or a cycle
// "WRT::pdfStructure".
void EnumTerminalFormChildFields(const Document::FieldPtr& field, Document::FieldList& fields);

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
