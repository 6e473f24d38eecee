#pragma once
// A page of a PDF document: its size as shown and its drawing through the PDF
// library's renderer, under the document's library lock.
#include "app/Wrappers/ConversionPage.h"

#include "pdf/dal/Page.h"

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;

class PdfPage : public ConversionPage {
public:
  // The largest side of an image a page is drawn into, and the largest
  // number of pixels: views ask for what the screen shows, never more.
  static constexpr int kMaxImageSide = 32768;
  static constexpr qint64 kMaxImagePixels = qint64(1) << 28;

  PdfPage(PdfDocument* document, MUZ::DAL::Page::Ptr page, quint32 pageNo);

  MUZ::DAL::Page::Ptr GetNativePage() const { return m_page; }
  PdfDocument* GetPdfDocument() const { return m_pdfDocument; }
  // The crop box within the media box, in PDF user space.
  MUZ::RectAltUS GetVisibleBox() const;
  int GetRotation() const;
  QSizeF GetSize() const override;
  void Render(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort, const QVector<RectAltAUS>& boxes,
              bool printing) override;

private:
  PdfDocument* m_pdfDocument;
  MUZ::DAL::Page::Ptr m_page;
};

typedef std::shared_ptr<PdfPage> PdfPagePtr;

} // namespace Vyk
} // namespace Brevanteclor
