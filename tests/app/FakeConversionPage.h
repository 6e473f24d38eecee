/*
 * Answers the page queries from the document, number and size given to the constructor, so code
 * that handles pages can run without a real file. Nothing changes after construction, and rotation
 * stays at its default.
 */
#pragma once
// A page of a made-up document for tests of the document's and the views'
// roads: a number, a size and no drawing, with no library behind it.
#include "app/Wrappers/ConversionPage.h"

namespace Brevanteclor {
namespace Vyk {

class FakeConversionPage : public ConversionPage {
public:
  FakeConversionPage(ConversionDocument* document, quint32 pageNo, SizeAUS size = SizeAUS())
      : ConversionPage(document, nullptr), m_pageNo(pageNo), m_size(size) {}

  // Two fakes are equal when they share the document pointer and the page number; the size does
  // not count. A page of another class fails the cast and compares unequal.
  bool operator==(const ConversionPage& other) const override {
    const auto* fake = dynamic_cast<const FakeConversionPage*>(&other);
    return fake && fake->m_document == m_document && fake->m_pageNo == m_pageNo;
  }
  bool operator!=(const ConversionPage& other) const override { return !(*this == other); }
  ConversionDocument* GetDocument() override { return m_document; }
  int GetPageKind() override { return 0; }
  quint32 GetPageNo() const override { return m_pageNo; }
  KOB::RightAnglesDegs GetRotation() const override { return KOB::RightAnglesDegs(); }
  KOB::RightAnglesDegs GetNative2WRTRotation(KOB::Errors*) const override { return KOB::RightAnglesDegs(); }
  SizeAUS GetSize() override { return m_size; }
  RectAUS GetPageRect() override { return RectAUS(0, 0, m_size.width, m_size.height); }
  // Leaves the image as the caller passed it.
  void Render(QImage&, const std::shared_ptr<RenderingAbortEvent>&, const QVector<RectAltAUS>&, bool) override {}
  KOB::SimpleMatrix<WRT::Space, VykUserSpace> GetSpaceMatrix() override {
    // The identity matrix: a point (10, 20) in page space is (10, 20) in user space too, with no
    // flip or scaling.
    return KOB::SimpleMatrix<WRT::Space, VykUserSpace>(1, 0, 0, 1, 0, 0);
  }
  KOB::SimpleMatrix<WRT::UnrotatedSpace, VykUserSpace> GetUnrotatedSpaceMatrix() override {
    return KOB::SimpleMatrix<WRT::UnrotatedSpace, VykUserSpace>(1, 0, 0, 1, 0, 0);
  }

private:
  quint32 m_pageNo;
  SizeAUS m_size;
};

} // namespace Vyk
} // namespace Brevanteclor
