// The conversion entry points of the engine document. Each makes the checks
// and gathers the pages its writer takes; then its writer runs. A format with
// no writer (DWG) raises "WRT::featureNotAvailable" before any file is written
// or listed, and so does the searchable PDF without a source of words.
#include "engine/Document.h"

#include "common/FileSystem.h"
#include "engine/ConversionPages.h"
#include "engine/Raise.h"
#include "engine/input/OCR.h"
#include "engine/input/OCRWords.h"
#include "engine/pdf/Document.h"
#include "engine/writers/document/PDF2Document.h"
#include "engine/writers/document/PDF2RTFOrMSWordAutoSimple.h"
#include "engine/writers/html/PDF2HTML.h"
#include "engine/writers/image/PDF2Image.h"
#include "engine/writers/pdf/PDF2SearchablePDF.h"
#include "engine/writers/presentation/PDF2OOoImpress.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"
#include "engine/xml/PDF2XML.h"

#include <algorithm>
#include <iterator>

namespace Brevanteclor {
namespace WRT {

namespace DocumentConvertDetail {

// Raises featureNotAvailable under the function and line handed in, so the error names the
// conversion that was asked for and not this helper. It never returns, so a function may end with
// it.
[[noreturn]] void NoWriter(const char* function, int line) {
  throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(featureNotAvailable)), function, line);
}

// The selected pages in order, each with its selections.
ConversionPages SelectedPages(const Document* document) {
  // GetSelections fills a container keyed by page number, and DocSelectionsToConversionPages turns
  // it into the list a writer takes. The list is returned by value, so each conversion owns its
  // own for as long as its writer runs.
  DocSelections selections;
  document->GetSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(document, selections, pages);
  return pages;
}

// The document's information, as a writer is handed it.
DocInfo InfoOf(const Document* document) {
  DocInfo info;
  document->GetDocInfo(info);
  return info;
}

} // namespace DocumentConvertDetail

// A macro and not a function, because __PRETTY_FUNCTION__ and __LINE__ must expand where it is
// used. Inside a function they would give that function's own place.
#define WRT_NO_WRITER() DocumentConvertDetail::NoWriter(__PRETTY_FUNCTION__, __LINE__)

// The gate of the conversions that work on the user's selection. It throws operationNotAvailable
// while CSMode is on, whatever is selected, and also when CSMode is off but nothing is selected.
// Callers run it before gathering pages, so a refused call does not reach its writer.
void Document::CheckSelectionRoad() const {
  if (CSMode)
    WRT_THROW(operationNotAvailable);
  if (!IsAnythingSelected())
    WRT_THROW(operationNotAvailable);
}

// The looser gate, which also lets template conversions through. With CSMode on it passes without
// looking at the selection, because RunSpreadsheetConversion then takes its pages from the
// template. With CSMode off an empty selection is refused, as in CheckSelectionRoad.
void Document::CheckSpreadsheetRoad() const {
  if (!CSMode && !IsAnythingSelected())
    WRT_THROW(operationNotAvailable);
}

void Document::ConvertToRTF(const std::wstring& path, ProgressMonitor* monitor, RTFFormatting formatting) {
  CheckSelectionRoad();
  const DocInfo info = DocumentConvertDetail::InfoOf(this);
  const ConversionPages pages = DocumentConvertDetail::SelectedPages(this);
  // The simple formatting: the engine's own page layout alone.
  if (formatting == rtfSimple) {
    // This writer is handed no document information, unlike PDF2Document below, and the return
    // keeps the second writer from running on the same path.
    PDF2RTFOrMSWordAutoSimple(pages, GetOptions(), PDF2RTFOrMSWordAutoSimple::RTF, path, monitor);
    return;
  }
  // Every formatting but the simple and the exact one is the standard one.
  PDF2Document(info, pages, GetOptions(), formatting == rtfExact ? PDF2Document::RTFExact : PDF2Document::RTF, path,
               nullptr, monitor);
}

// The in-memory form: PDF2Document gets an empty path and a string to fill. It takes no
// formatting, so the result is the standard RTF and neither the simple nor the exact one.
void Document::ConvertToRTF(KOB::U8String& out, ProgressMonitor* monitor) {
  // Cleared before the check, so a refused call leaves an empty string and not the text of an
  // earlier conversion.
  out.clear();
  CheckSelectionRoad();
  // The writer fills this local string, which is swapped into out only after it has returned. If
  // it throws halfway, out stays empty and holds no partial text.
  KOB::U8String made;
  const DocInfo info = DocumentConvertDetail::InfoOf(this);
  const ConversionPages pages = DocumentConvertDetail::SelectedPages(this);
  PDF2Document(info, pages, GetOptions(), PDF2Document::RTF, std::wstring(), &made, monitor);
  out.swap(made);
}

void Document::ConvertToDOCX(const std::wstring& path, ProgressMonitor* monitor, DOCXFormatting formatting) {
  CheckSelectionRoad();
  const DocInfo info = DocumentConvertDetail::InfoOf(this);
  const ConversionPages pages = DocumentConvertDetail::SelectedPages(this);
  // Only docxExact selects the exact layout; any other value falls to the standard DOCX.
  PDF2Document(info, pages, GetOptions(), formatting == docxExact ? PDF2Document::DOCXExact : PDF2Document::DOCX, path,
               nullptr, monitor);
}

void Document::ConvertToODT(const std::wstring& path, ProgressMonitor* monitor) {
  CheckSelectionRoad();
  const DocInfo info = DocumentConvertDetail::InfoOf(this);
  const ConversionPages pages = DocumentConvertDetail::SelectedPages(this);
  PDF2Document(info, pages, GetOptions(), PDF2Document::ODT, path, nullptr, monitor);
}

void Document::ConvertToPPTX(const std::wstring& path, ProgressMonitor* monitor) {
  CheckSelectionRoad();
  const DocInfo info = DocumentConvertDetail::InfoOf(this);
  const ConversionPages pages = DocumentConvertDetail::SelectedPages(this);
  PDF2Document(info, pages, GetOptions(), PDF2Document::PPTX, path, nullptr, monitor);
}

// Writes into a folder and reports the files made. The selection is checked first and the name
// second, so a bad name with nothing selected gives operationNotAvailable, not wrongParam.
void Document::ConvertToDXF(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                            ProgressMonitor* monitor) {
  files.clear();
  CheckSelectionRoad();
  // The pages' files stay in the folder: a name is one plain component. An
  // empty folder leaves the name alone, as the caller gave it.
  if (name.empty() || name.find_first_of(L"/\\") != std::wstring::npos || name.find(L"..") != std::wstring::npos)
    WRT_THROW(wrongParam, name);
  // The test above looks for two dots anywhere in the name, so "a..b" is refused as well as
  // "../a", while "plan.1" passes. The path is joined only after that test.
  const std::wstring path = KOB::AppendPathSeparator(folder) + name;
  // The writer lists its files here through its last argument. The swap at the end is reached only
  // on success, so a conversion that throws leaves the caller's list empty.
  std::vector<std::wstring> made;
  const DocInfo info = DocumentConvertDetail::InfoOf(this);
  const ConversionPages pages = DocumentConvertDetail::SelectedPages(this);
  PDF2Document(info, pages, GetOptions(), PDF2Document::DXF, path, nullptr, monitor, &made);
  files.swap(made);
}

void Document::ConvertToDWG(const std::wstring&, const std::wstring&, std::vector<std::wstring>& files,
                            ProgressMonitor*) {
  // No DWG writer exists: refused before anything is written or listed.
  files.clear();
  // The state is checked even though the format cannot be written: with nothing selected the
  // caller gets operationNotAvailable, and only a call that could otherwise go ahead gets
  // featureNotAvailable.
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToHTML(const std::wstring& path, std::vector<std::wstring>& files, ProgressMonitor* monitor,
                             HTMLFormatting formatting) {
  // Emptied before the check, so the caller does not take the files of an earlier call for those
  // of a refused one.
  files.clear();
  CheckSelectionRoad();
  std::vector<std::wstring> made;
  // PageImages is the only value that selects page images; any other formatting gives text and
  // graphics.
  PDF2HTML(DocumentConvertDetail::SelectedPages(this), GetOptions(),
           formatting == PageImages ? PDF2HTML::PageImages : PDF2HTML::TextAndGraphics, path, made, monitor);
  files.swap(made);
}

void Document::ConvertToXMLDocument(const std::wstring& path, std::vector<std::wstring>& files,
                                    ProgressMonitor* monitor) {
  files.clear();
  CheckSelectionRoad();
  // An empty path is the XML writer's in-memory road: here its text would
  // be dropped and the call look like a success with no file.
  if (path.empty())
    WRT_THROW(wrongParam);
  DocInfo info;
  GetDocInfo(info);
  // The writer needs a string for its in-memory form. With a path given, nothing reads it
  // afterwards.
  KOB::U8String unused;
  std::vector<std::wstring> made;
  PDF2XML(info, DocumentConvertDetail::SelectedPages(this), GetOptions(), path, unused, made, monitor);
  files.swap(made);
}

void Document::ConvertToODP(const std::wstring& path, ProgressMonitor* monitor) {
  CheckSelectionRoad();
  PDF2OOoImpress(DocumentConvertDetail::SelectedPages(this), GetOptions(), path, monitor);
}

// Although a spreadsheet format, it uses the stricter check: it is refused while CSMode is on,
// where the formats that go through RunSpreadsheetConversion are accepted. Its pages come from the
// selection alone.
void Document::ConvertToXMLSpreadsheet(const std::wstring& path, ProgressMonitor* monitor) {
  CheckSelectionRoad();
  DocInfo info;
  GetDocInfo(info);
  PDF2Spreadsheet(info, DocumentConvertDetail::SelectedPages(this), GetOptions(),
                  PDF2Spreadsheet::ConvertToMSExcel2003XML, path, monitor);
}

// Stamps out one image conversion per format, so that clearing, checking and swapping the file
// list stay the same for each of them. Folder and name go to the writer separately, not joined as
// for DXF.
#define WRT_IMAGE_ENTRY(Name, Format)                                                                                  \
  void Document::Name(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,          \
                      ProgressMonitor* monitor) {                                                                      \
    files.clear();                                                                                                     \
    CheckSelectionRoad();                                                                                              \
    std::vector<std::wstring> made;                                                                                    \
    PDF2Image(DocumentConvertDetail::SelectedPages(this), GetOptions(), folder, name, made, monitor,                   \
              PDF2Image::Format);                                                                                      \
    files.swap(made);                                                                                                  \
  }
// The first argument becomes the method and the second the enumerator: this line defines
// Document::ConvertToBMP, which passes PDF2Image::BMP. The macro is undefined after the last
// entry.
WRT_IMAGE_ENTRY(ConvertToBMP, BMP)
WRT_IMAGE_ENTRY(ConvertToJPEG, JPEG)
WRT_IMAGE_ENTRY(ConvertToGIF, GIF)
WRT_IMAGE_ENTRY(ConvertToGIFMultiframe, GIFMultiframe)
WRT_IMAGE_ENTRY(ConvertToTIFF, TIFF)
WRT_IMAGE_ENTRY(ConvertToTIFFMultipage, TIFFMultipage)
WRT_IMAGE_ENTRY(ConvertToPNG, PNG)
#undef WRT_IMAGE_ENTRY

void Document::ConvertToDSV(const std::wstring& path, ProgressMonitor* monitor) {
  // The shared conversion takes both a path and a string. Here the result goes to the path, so the
  // string is only a placeholder.
  KOB::U8String unused;
  RunSpreadsheetConversion(PDF2Spreadsheet::DSV, path, unused, monitor);
}

// The in-memory form, marked by the empty path. The writer is handed out itself with no local
// string between, so clearing it first is what leaves it empty when the check refuses the call.
void Document::ConvertToDSV(KOB::U8String& out, ProgressMonitor* monitor) {
  out.clear();
  RunSpreadsheetConversion(PDF2Spreadsheet::DSV, std::wstring(), out, monitor);
}

// The common road of DSV, MSExcel21, XLSX and ODS, with or without a template. The type arrives as
// a plain int and is cast back unchecked, so callers must pass an enumerator of
// PDF2Spreadsheet::ConversionType.
void Document::RunSpreadsheetConversion(int type, const std::wstring& path, KOB::U8String& out,
                                        ProgressMonitor* monitor) {
  CheckSpreadsheetRoad();
  DocInfo info;
  GetDocInfo(info);
  DocSelections selections;
  // The one place where the two modes part: with CSMode on, the pages and their areas come from
  // the template, otherwise from the user's selection. Everything after this works on the same
  // container.
  if (CSMode)
    CSToDocSelections(selections);
  else
    GetSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  // The writer's full form also takes a preview and a database sink. These formats use neither, so
  // it gets a local preview and a null sink.
  PDF2Spreadsheet::PreviewTable preview;
  PDF2Spreadsheet(info, pages, GetOptions(), monitor, static_cast<PDF2Spreadsheet::ConversionType>(type), CSMode,
                  PDF2Spreadsheet::CSCalcParams(), false, path, out, preview, nullptr);
}

void Document::ConvertToMSExcel21(const std::wstring& path, ProgressMonitor* monitor) {
  KOB::U8String unused;
  RunSpreadsheetConversion(PDF2Spreadsheet::MSExcel21, path, unused, monitor);
}

void Document::ConvertToXLSX(const std::wstring& path, ProgressMonitor* monitor) {
  KOB::U8String unused;
  RunSpreadsheetConversion(PDF2Spreadsheet::XLSX, path, unused, monitor);
}

void Document::ConvertToODS(const std::wstring& path, ProgressMonitor* monitor) {
  KOB::U8String unused;
  RunSpreadsheetConversion(PDF2Spreadsheet::ODS, path, unused, monitor);
}

// The source of words is checked before the selection, so without one the answer is
// featureNotAvailable even when nothing is selected. Either an available engine or a provider is
// enough.
void Document::ConvertToSearchablePDF(const std::wstring& path, ProgressMonitor* monitor) {
  // Words come from a recognition engine or, without one, from a provider
  // plugged into the seam; the product has neither.
  if (!OCR::IsAvailable() && !OCRWords::HasProvider())
    WRT_THROW(featureNotAvailable);
  CheckSelectionRoad();
  // The cast is needed because the writer takes a PDF::Document. It gives null when this object is
  // of another kind, and the pointer is handed on as it comes.
  PDF2SearchablePDF(dynamic_cast<PDF::Document*>(this), DocumentConvertDetail::SelectedPages(this), GetOptions(),
                    path, monitor);
}

// Makes the same checks in the same order, then calls the writer in its form without a path.
void Document::ConvertToSearchablePDF(ProgressMonitor* monitor) {
  if (!OCR::IsAvailable() && !OCRWords::HasProvider())
    WRT_THROW(featureNotAvailable);
  CheckSelectionRoad();
  PDF2SearchablePDF(dynamic_cast<PDF::Document*>(this), DocumentConvertDetail::SelectedPages(this), GetOptions(),
                    monitor);
}

namespace DocumentConvertDetail {

// Narrows the selections to the pages of an inclusive range. A first page of 0 or a reversed range
// means no narrowing: with pages 1, 3 and 5 selected, the range 2 to 4 leaves page 3, while 4 to 2
// leaves all three.
void FilterByRange(DocSelections& selections, const PageRange& range) {
  if (range.first == 0 || range.first > range.last)
    return;
  // erase returns the element after the removed one, so the loop must not advance again after it;
  // std::next serves only the pages that are kept.
  for (auto it = selections.begin(); it != selections.end();)
    it = it->first < range.first || it->first > range.last ? selections.erase(it) : std::next(it);
}

} // namespace DocumentConvertDetail

// Template only: the text is cleared first, so it is empty when the call is refused outside
// CSMode. If the range leaves no page, the writer is still run, unlike in ConvertToStructPreview.
void Document::ConvertToDSVPreview(KOB::U8String& out, ProgressMonitor* monitor, const PageRange& range) {
  out.clear();
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  CSToDocSelections(selections);
  DocumentConvertDetail::FilterByRange(selections, range);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  // As the other template conversions: a document information left empty.
  DocInfo info;
  Preview unused;
  PDF2Spreadsheet(info, pages, GetOptions(), monitor, PDF2Spreadsheet::DSV, true, PDF2Spreadsheet::CSCalcParams(),
                  false, std::wstring(), out, unused, nullptr);
}

// Fills the preview in place of a text: the path is empty and the string a placeholder. The
// preview is cleared before the mode check, so old tables do not outlive a refused call.
void Document::ConvertToStructPreview(Preview& preview, ProgressMonitor* monitor, const PageRange& range) {
  preview.clear();
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  CSToDocSelections(selections);
  DocumentConvertDetail::FilterByRange(selections, range);
  // A range that touches no page of the template is no error: the caller gets the cleared preview
  // and the writer is not started.
  if (selections.empty())
    return;
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  // As the other template conversions: a document information left empty.
  DocInfo info;
  KOB::U8String unused;
  PDF2Spreadsheet(info, pages, GetOptions(), monitor, PDF2Spreadsheet::StructPreview, true,
                  PDF2Spreadsheet::CSCalcParams(), false, std::wstring(), unused, preview, nullptr);
}

// The same preview for a list of single pages, which need not be adjacent or in order.
void Document::ConvertToStructPreview(Preview& preview, ProgressMonitor* monitor, const std::vector<unsigned int>& numbers) {
  preview.clear();
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  CSToDocSelections(selections);
  // An empty list means every page of the template. Otherwise only listed pages stay: numbers 2
  // and 5 over the template pages 1, 2 and 3 leave page 2, and the unmatched 5 is ignored.
  if (!numbers.empty())
    for (auto it = selections.begin(); it != selections.end();)
      it = std::find(numbers.begin(), numbers.end(), it->first) == numbers.end() ? selections.erase(it) : std::next(it);
  if (selections.empty())
    return;
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  // As the other template conversions: a document information left empty.
  DocInfo info;
  KOB::U8String unused;
  PDF2Spreadsheet(info, pages, GetOptions(), monitor, PDF2Spreadsheet::StructPreview, true,
                  PDF2Spreadsheet::CSCalcParams(), false, std::wstring(), unused, preview, nullptr);
}

// The result goes to the sink, so the string and the preview below are placeholders. The mode is
// checked first: outside CSMode the call gives operationNotAvailable whatever the sink is.
void Document::ConvertToDB(DBConversionSink* sink, ProgressMonitor* monitor) {
  // A null sink is refused by the converter.
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  CSToDocSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  // As the other template conversions: a document information left empty.
  DocInfo info;
  KOB::U8String unused;
  Preview preview;
  PDF2Spreadsheet(info, pages, GetOptions(), monitor, PDF2Spreadsheet::DB, true, PDF2Spreadsheet::CSCalcParams(),
                  false, std::wstring(), unused, preview, sink);
}

#undef WRT_NO_WRITER

} // namespace WRT
} // namespace Brevanteclor
