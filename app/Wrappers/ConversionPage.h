#pragma once
// A page as the views and worker threads see it: its number, the engine's page
// for text work, and drawing into an image. A wrapper is made anew by each
// GetPage call; two wrappers of the same page of the same document are equal.
#include "app/Views/RenderingAbortEvent.h"
#include "app/Wrappers/VykUserSpace.h"
#include "common/Errors.h"
#include "common/SimpleMatrix.h"
#include "engine/page/Spaces.h"
#include "engine/pdf/ContentInfo.h"

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QVector>
#include <memory>

namespace Brevanteclor {
namespace WRT {
class Page;
}
namespace Vyk {

class ConversionDocument;

// One token of a page in points as shown: its box, and its second box (a
// text token's glyph union; the box again for the other kinds).
struct TokenInfoAUS {
  RectAltAUS box;
  RectAltAUS glyphBox;
};
typedef QVector<TokenInfoAUS> TokenInfosAUS;

class ConversionPage : public QObject, public std::enable_shared_from_this<ConversionPage> {
  Q_OBJECT
public:
  ConversionPage(ConversionDocument* document, quint32 pageNo, QObject* parent = nullptr)
      : QObject(parent), m_document(document), m_pageNo(pageNo) {}
  ~ConversionPage() override {}

  ConversionDocument* GetDocument() const { return m_document; }
  // 0: a PDF page.
  virtual int GetPageKind() const { return 0; }
  // From 1: the number the page was made with (the document's GetPage),
  // which is the library page's; answered without the library so that the
  // views may ask at any time without taking the document's lock.
  virtual quint32 GetPageNo() const { return m_pageNo; }
  // The page's own turn (/Rotate), 0, 90, 180 or 270.
  virtual int GetRotation() const { return 0; }
  // How much further the engine turns the page than the page itself does
  // (0..270). 0 when the engine page cannot be read: logged, and copied to
  // errors when given (not emptied first). Never throws.
  KOB::RightAnglesDegs GetNative2WRTRotation(KOB::Errors* errors) const;
  // The engine's page space, and its unrotated space, to points as shown.
  // Throw KOB::Errors when the engine page cannot be read.
  virtual KOB::SimpleMatrix<WRT::Space, VykUserSpace> GetSpaceMatrix() const;
  virtual KOB::SimpleMatrix<WRT::UnrotatedSpace, VykUserSpace> GetUnrotatedSpaceMatrix() const;
  void SetConversionPage(std::shared_ptr<WRT::Page> page) { m_conversionPage = std::move(page); }
  std::shared_ptr<WRT::Page> GetConversionPage() const { return m_conversionPage; }

  // The page as shown (its rotation applied), in points.
  virtual SizeAUS GetSize() const = 0;
  // The page as shown: 0, 0 and its size.
  virtual RectAUS GetPageRect() const {
    const SizeAUS size = GetSize();
    return RectAUS(0, 0, size.width, size.height);
  }
  // GetSize for Qt's geometry.
  QSizeF GetSizeF() const {
    const SizeAUS size = GetSize();
    return QSizeF(size.width, size.height);
  }
  // GetSizeF for the window's layout of every page: the same size, read
  // without keeping more of the page than that needs.
  virtual QSizeF GetLayoutSizeF() const { return GetSizeF(); }
  // Draws the whole page scaled into image (its size chooses the scale), or
  // only the listed parts; an abort event that is set stops it with
  // "KOB::aborted".
  virtual void Render(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abortEvent,
                      const QVector<RectAltAUS>& boxes, bool forPrinting) = 0;
  // The same for the main view, whose annotations are items of their own
  // over the picture (so that they are not drawn twice, nor shown where a
  // drag left them): those kinds are left out of it.
  virtual void RenderBelowAnnotationItems(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort,
                                          const QVector<RectAltAUS>& boxes) {
    Render(image, abort, boxes, false);
  }
  // The same for the thumbnails, whose form fields are items over the
  // picture: the fields are left out of it.
  virtual void RenderBelowFormFieldItems(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort,
                                         const QVector<RectAltAUS>& boxes) {
    Render(image, abort, boxes, false);
  }

  // The union of the first boxes of the page's tokens that overlap area
  // (points as shown, strictly: touching an edge does not count); all zero
  // when none does. Never throws.
  RectAltAUS GetTokensBoundingRect(const RectAltAUS& area) const;
  // The page's tokens in points as shown, in the engine's order: all of
  // them, or those whose box overlaps area (strictly, as above). Never
  // throws: a failure is logged and keeps the tokens read before it.
  void GetConversionTokens(TokenInfosAUS& tokens) const;
  void GetConversionTokensInRect(const RectAltAUS& area, TokenInfosAUS& tokens) const;
  // Under the engine's lock, what the engine learnt of the page's content
  // (text, pictures, vector graphics, patterns, form fields). An all-zero
  // info when it cannot be read: logged, and a copy of the errors in errors
  // when given (not emptied first). Never throws.
  WRT::ContentInfo GetContentInfo(KOB::Errors* errors) const;
  // A scanned page: no text and no form fields, but pictures or vector
  // graphics other than patterns. False when the page cannot be read.
  bool IsOcrPage() const;

  virtual bool operator==(const ConversionPage& other) const {
    return m_document == other.m_document && m_pageNo == other.m_pageNo;
  }
  bool operator!=(const ConversionPage& other) const { return !(*this == other); }

private:
  // The engine's page (the one set, or the document's); throws when there is
  // no engine document.
  std::shared_ptr<WRT::Page> GetEnginePage() const;

  ConversionDocument* m_document;
  quint32 m_pageNo;
  std::shared_ptr<WRT::Page> m_conversionPage;
};

typedef std::shared_ptr<ConversionPage> ConversionPagePtr;

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::ConversionPagePtr)
