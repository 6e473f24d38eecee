#pragma once
// A page as the views and worker threads see it: its number, the engine's page
// for text work, and drawing into an image. A wrapper is made anew by each
// GetPage call; two wrappers of the same page of the same document are equal.
#include "app/Views/RenderingAbortEvent.h"
#include "app/Wrappers/VykUserSpace.h"
#include "common/Errors.h"
#include "common/RightAngles.h"
#include "common/SimpleMatrix.h"
#include "engine/page/Spaces.h"
#include "engine/pdf/ContentInfo.h"

#include <QImage>
#include <QObject>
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

class ConversionPage : public QObject {
  Q_OBJECT
public:
  // The engine page is set afterwards, by the document that makes the page.
  ConversionPage(ConversionDocument* document, QObject* parent) : QObject(parent), m_document(document) {}
  ~ConversionPage() override {}

  // Two wrappers of the same page of the same document are equal.
  virtual bool operator==(const ConversionPage& other) const = 0;
  virtual bool operator!=(const ConversionPage& other) const = 0;
  virtual ConversionDocument* GetDocument() = 0;
  // 0: a PDF page.
  virtual int GetPageKind() = 0;
  // From 1.
  virtual quint32 GetPageNo() const = 0;
  // The page's own turn (/Rotate), 0, 90, 180 or 270.
  virtual KOB::RightAnglesDegs GetRotation() const = 0;
  // How much further the engine turns the page than the page itself does
  // (0..270). 0 when it cannot be read; errors then receives the failure
  // (not emptied first). Never throws.
  virtual KOB::RightAnglesDegs GetNative2WRTRotation(KOB::Errors* errors) const = 0;
  // The page as shown (its rotation applied), in points.
  virtual SizeAUS GetSize() = 0;
  // The page as shown: 0, 0 and its size.
  virtual RectAUS GetPageRect() = 0;
  // Draws the whole page scaled into image (its size chooses the scale), or
  // only the listed parts; an abort event that is set stops it with
  // "KOB::aborted".
  virtual void Render(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abortEvent,
                      const QVector<RectAltAUS>& boxes, bool forPrinting) = 0;
  virtual void SetConversionPage(std::shared_ptr<WRT::Page> page) { m_conversionPage = std::move(page); }
  // The engine's page space, and its unrotated space, to points as shown.
  virtual KOB::SimpleMatrix<WRT::Space, VykUserSpace> GetSpaceMatrix() = 0;
  virtual KOB::SimpleMatrix<WRT::UnrotatedSpace, VykUserSpace> GetUnrotatedSpaceMatrix() = 0;

  // The page's tokens in points as shown, in the engine's order: all of
  // them, or those whose first box overlaps area (strictly: touching an
  // edge does not count). Never throw: a failure is logged and keeps the
  // tokens read before it.
  void GetConversionTokens(TokenInfosAUS& tokens) const;
  void GetConversionTokens(const RectAltAUS& area, TokenInfosAUS& tokens) const;
  // The union of the first boxes of the tokens that overlap area (as above);
  // all zero when none does. Never throws.
  RectAltAUS GetTokensBoundingRect(const RectAltAUS& area) const;
  // Under the engine's lock, what the engine learnt of the page's content
  // (text, pictures, vector graphics, patterns, form fields). An all-zero
  // info when it cannot be read: logged, and a copy of the errors in errors
  // when given (not emptied first). Never throws.
  WRT::ContentInfo GetContentInfo(KOB::Errors* errors) const;
  // A scanned page: no text and no form fields, but pictures or vector
  // graphics other than patterns. False when the page cannot be read.
  bool IsOcrPage() const;

protected:
  // The engine page that was set; "WRT::notInitialized" when none was (a
  // document without an engine makes its pages without one).
  const std::shared_ptr<WRT::Page>& EnginePage() const;

  ConversionDocument* m_document;
  std::shared_ptr<WRT::Page> m_conversionPage;
};

typedef std::shared_ptr<ConversionPage> ConversionPagePtr;

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::ConversionPagePtr)
