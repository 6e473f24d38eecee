// The conversion entry points of the engine document. Each makes the checks
// and gathers the pages its writer would take; no writer of these formats is
// part of the program yet, so each then raises "WRT::featureNotAvailable",
// before any file is written or listed.
#include "engine/Document.h"

#include "common/FileSystem.h"
#include "engine/ConversionPages.h"
#include "engine/Raise.h"
#include "engine/input/OCR.h"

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
  if (!m_csMode)
    GetSelections(selections);
  // Template mode has no template tables to give yet: nothing to convert.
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

void Document::ConvertToDSV(const std::wstring&, ProgressMonitor*) {
  CheckSpreadsheetRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToDSV(KOB::U8String& out, ProgressMonitor*) {
  out.clear();
  CheckSpreadsheetRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToMSExcel21(const std::wstring&, ProgressMonitor*) {
  CheckSpreadsheetRoad();
  WRT_NO_WRITER();
}

void Document::ConvertToXLSX(const std::wstring&, ProgressMonitor*) {
  CheckSpreadsheetRoad();
  WRT_NO_WRITER();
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

void Document::ConvertToDSVPreview(KOB::U8String& out, ProgressMonitor*, const std::pair<uint32_t, uint32_t>&) {
  out.clear();
  if (!m_csMode)
    WRT_THROW(operationNotAvailable);
  WRT_NO_WRITER();
}

void Document::ConvertToStructPreview(Preview& preview, ProgressMonitor*, const std::pair<uint32_t, uint32_t>&) {
  preview.clear();
  if (!m_csMode)
    WRT_THROW(operationNotAvailable);
  WRT_NO_WRITER();
}

void Document::ConvertToStructPreview(Preview& preview, ProgressMonitor*, const std::vector<unsigned int>&) {
  preview.clear();
  if (!m_csMode)
    WRT_THROW(operationNotAvailable);
  WRT_NO_WRITER();
}

void Document::ConvertToDB(DBConversionSink*, ProgressMonitor*) {
  if (!m_csMode)
    WRT_THROW(operationNotAvailable);
  WRT_NO_WRITER();
}

#undef WRT_NO_WRITER

} // namespace WRT
} // namespace Brevanteclor
