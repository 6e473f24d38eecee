#pragma once
// The engine document over a PDF document that the PDF library opened: its
// pages as engine pages, in the library's page order.
#include "engine/Document.h"
#include "pdf/dal/Core.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Document;
}
} // namespace MUZ
namespace WRT {
namespace PDF {

class Page;

class Document : public WRT::Document {
public:
  // "WRT::wrongParam" for a null document.
  Document(std::shared_ptr<MUZ::DAL::Document> pdf, const Options& options, ProgressMonitor* monitor);
  ~Document() override;

  const MUZ::DAL::Core::Ptr& GetCore() const { return m_core; }
  const std::shared_ptr<MUZ::DAL::Document>& GetPDF() const { return m_pdf; }
  // Page n as a PDF page; "WRT::outOfRange" for 0 and beyond the last page.
  std::shared_ptr<Page> GetPDFPage(PageNo n) const;
  const std::shared_ptr<MUZ::DAL::Document>& GetDocumentMUZ() const { return m_pdf; }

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
  static uint32_t ColorValuesToColor(int32_t model, const std::vector<double>& values);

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
  std::shared_ptr<MUZ::DAL::Document> m_pdf;
  MUZ::DAL::Core::Ptr m_core;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
