// The conversion entry points of the engine document. Each makes the checks
// and gathers the pages its writer would take; no writer of these formats is
// part of the program yet, so each then raises "WRT::featureNotAvailable",
// before any file is written or listed.
#include "engine/Document.h"

#include "common/FileSystem.h"
#include "engine/ConversionPages.h"
#include "engine/Raise.h"
#include "engine/input/OCR.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <algorithm>
#include <iterator>

namespace Brevanteclor {
namespace WRT {

namespace DocumentConvertDetail {

[[noreturn]] void NoWriter(const char* function, int line) {
  throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(featureNotAvailable)), function, line);
}

} // namespace DocumentConvertDetail

#define WRT_NO_WRITER() DocumentConvertDetail::NoWriter(__PRETTY_FUNCTION__, __LINE__)

void Document::CheckSelectionRoad() const {
  if (m_csMode)
    WRT_THROW(operationNotAvailable);
  if (!IsAnythingSelected())
    WRT_THROW(operationNotAvailable);
  DocInfo info;
  GetDocInfo(info);
  DocSelections selections;
  GetSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
}

void Document::CheckSpreadsheetRoad() const {
  if (!m_csMode && !IsAnythingSelected())
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  if (m_csMode)
    CSToDocSelections(selections);
  else
    GetSelections(selections);
  // A template without tables would make an empty spreadsheet that looks like a result.
  if (m_csMode && selections.empty())
    WRT_THROW(nothingToConvert);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
}

void Document::ConvertToRTF(const std::wstring&, ProgressMonitor*, RTFFormatting) {
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToRTF(KOB::U8String& out, ProgressMonitor*) {
  out.clear();
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToDOCX(const std::wstring&, ProgressMonitor*, DOCXFormatting) {
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToODT(const std::wstring&, ProgressMonitor*) {
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToPPTX(const std::wstring&, ProgressMonitor*) {
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToDXF(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                            ProgressMonitor*) {
  files.clear();
  CheckSelectionRoad();
  const std::wstring path = KOB::AppendPathSeparator(folder) + name;
  (void)path;
  WRT_NO_WRITER();
}

void Document::ConvertToDWG(const std::wstring&, const std::wstring&, std::vector<std::wstring>& files,
                            ProgressMonitor*) {
  // No DWG writer exists: refused before anything is written or listed.
  files.clear();
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToHTML(const std::wstring&, std::vector<std::wstring>& files, ProgressMonitor*,
                             HTMLFormatting) {
  files.clear();
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToXMLDocument(const std::wstring&, std::vector<std::wstring>& files, ProgressMonitor*) {
  files.clear();
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToODP(const std::wstring&, ProgressMonitor*) {
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToXMLSpreadsheet(const std::wstring&, ProgressMonitor*) {
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

#define WRT_IMAGE_ENTRY(Name)                                                                                          \
  void Document::Name(const std::wstring&, const std::wstring&, std::vector<std::wstring>& files, ProgressMonitor*) { \
    files.clear();                                                                                                     \
    CheckSelectionRoad();                                                                                              \
    WRT_NO_WRITER();                                                                                                   \
  }
WRT_IMAGE_ENTRY(ConvertToBMP)
WRT_IMAGE_ENTRY(ConvertToJPEG)
WRT_IMAGE_ENTRY(ConvertToGIF)
WRT_IMAGE_ENTRY(ConvertToGIFMultiframe)
WRT_IMAGE_ENTRY(ConvertToTIFF)
WRT_IMAGE_ENTRY(ConvertToTIFFMultipage)
WRT_IMAGE_ENTRY(ConvertToPNG)
#undef WRT_IMAGE_ENTRY

void Document::ConvertToDSV(const std::wstring& path, ProgressMonitor* monitor) {
  KOB::U8String unused;
  RunSpreadsheetConversion(PDF2Spreadsheet::DSV, path, unused, monitor);
}

void Document::ConvertToDSV(KOB::U8String& out, ProgressMonitor* monitor) {
  out.clear();
  RunSpreadsheetConversion(PDF2Spreadsheet::DSV, std::wstring(), out, monitor);
}

void Document::RunSpreadsheetConversion(int type, const std::wstring& path, KOB::U8String& out,
                                        ProgressMonitor* monitor) {
  CheckSpreadsheetRoad();
  // Template placement is not part of the program yet.
  if (m_csMode)
    WRT_NO_WRITER();
  DocSelections selections;
  GetSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  DocInfo info;
  GetDocInfo(info);
  PDF2Spreadsheet::PreviewTable preview;
  PDF2Spreadsheet(info, pages, GetOptions(), monitor, static_cast<PDF2Spreadsheet::ConversionType>(type), false,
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

void Document::ConvertToODS(const std::wstring&, ProgressMonitor*) {
  CheckSpreadsheetRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToSearchablePDF(const std::wstring&, ProgressMonitor*) {
  if (!OCR::IsAvailable())
    WRT_THROW(featureNotAvailable);
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToSearchablePDF(ProgressMonitor*) {
  if (!OCR::IsAvailable())
    WRT_THROW(featureNotAvailable);
  CheckSelectionRoad();
  WRT_NO_WRITER();
}

namespace DocumentConvertDetail {

void FilterByRange(DocSelections& selections, const std::pair<uint32_t, uint32_t>& range) {
  if (range.first == 0 || range.first > range.second)
    return;
  for (auto it = selections.begin(); it != selections.end();)
    it = it->first < range.first || it->first > range.second ? selections.erase(it) : std::next(it);
}

} // namespace DocumentConvertDetail

void Document::ConvertToDSVPreview(KOB::U8String& out, ProgressMonitor*, const std::pair<uint32_t, uint32_t>& range) {
  out.clear();
  if (!m_csMode)
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  CSToDocSelections(selections);
  DocumentConvertDetail::FilterByRange(selections, range);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  WRT_NO_WRITER();
}

void Document::ConvertToStructPreview(Preview& preview, ProgressMonitor*, const std::pair<uint32_t, uint32_t>& range) {
  preview.clear();
  if (!m_csMode)
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  CSToDocSelections(selections);
  DocumentConvertDetail::FilterByRange(selections, range);
  if (selections.empty())
    return;
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  WRT_NO_WRITER();
}

void Document::ConvertToStructPreview(Preview& preview, ProgressMonitor*, const std::vector<unsigned int>& numbers) {
  preview.clear();
  if (!m_csMode)
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  CSToDocSelections(selections);
  if (!numbers.empty())
    for (auto it = selections.begin(); it != selections.end();)
      it = std::find(numbers.begin(), numbers.end(), it->first) == numbers.end() ? selections.erase(it) : std::next(it);
  if (selections.empty())
    return;
  ConversionPages pages;
  DocSelectionsToConversionPages(this, selections, pages);
  WRT_NO_WRITER();
}

void Document::ConvertToDB(DBConversionSink*, ProgressMonitor*) {
  if (!m_csMode)
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  CSToDocSelections(selections);
  WRT_NO_WRITER();
}

#undef WRT_NO_WRITER

} // namespace WRT
} // namespace Brevanteclor
