#pragma once
// A page of a PDF document: its size as shown and its drawing through the PDF
// library's renderer, under the document's library lock.
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampTypes.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/PdfDocumentTypes.h"

#include "common/SimpleMatrix.h"
#include "pdf/dal/Page.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

class Annotation;
class FileAttachmentAnnotation;
class HighlightAnnotation;
class LinkAnnotation;
class PDFAction;
class SquigglyAnnotation;
class StampAnnotation;
class StrikeOutAnnotation;
class UnderlineAnnotation;
class WatermarkAnnotation;
typedef std::shared_ptr<Annotation> AnnotationPtr;
typedef std::shared_ptr<FileAttachmentAnnotation> FileAttachmentAnnotationPtr;
typedef std::shared_ptr<HighlightAnnotation> HighlightAnnotationPtr;
typedef std::shared_ptr<LinkAnnotation> LinkAnnotationPtr;
typedef std::shared_ptr<SquigglyAnnotation> SquigglyAnnotationPtr;
typedef std::shared_ptr<StampAnnotation> StampAnnotationPtr;
typedef std::shared_ptr<StrikeOutAnnotation> StrikeOutAnnotationPtr;
typedef std::shared_ptr<UnderlineAnnotation> UnderlineAnnotationPtr;
typedef std::shared_ptr<WatermarkAnnotation> WatermarkAnnotationPtr;
enum class ANNOTATION_TYPE_FOR_ADDING : int;
class AcroFormField;
class PdfDocFont;
class PdfDocument;
class PdfImage;
typedef std::shared_ptr<const PdfDocFont> PdfDocFontConstPtr;

class PdfPage : public ConversionPage, public std::enable_shared_from_this<PdfPage> {
public:
  // The largest side of an image a page is drawn into, and the largest
  // number of pixels: views ask for what the screen shows, never more.
  static constexpr int kMaxImageSide = 32768;
  static constexpr qint64 kMaxImagePixels = qint64(1) << 28;

  PdfPage(PdfDocument* document, MUZ::DAL::Page::Ptr page, quint32 pageNo, QObject* parent = nullptr);

  MUZ::DAL::Page::Ptr GetNativePage() const { return m_page; }
  // The same library page; a page of another kind is never equal (logged).
  bool operator==(const ConversionPage& other) const override;
  bool operator!=(const ConversionPage& other) const override;
  ConversionDocument* GetDocument() override;
  int GetPageKind() override { return 0; }
  // The number the page was made with (the document's GetPage), which is the
  // library page's; answered without the library so that the views may ask
  // at any time without taking the document's lock.
  quint32 GetPageNo() const override { return m_pageNo; }
  KOB::RightAnglesDegs GetNative2WRTRotation(KOB::Errors* errors) const override;
  KOB::SimpleMatrix<WRT::Space, VykUserSpace> GetSpaceMatrix() override;
  KOB::SimpleMatrix<WRT::UnrotatedSpace, VykUserSpace> GetUnrotatedSpaceMatrix() override;
  PdfDocument* GetPdfDocument() const { return m_pdfDocument; }
  // The crop box within the media box, in PDF user space.
  MUZ::RectAltUS GetVisibleBox() const;
  KOB::RightAnglesDegs GetRotation() const override;
  // Read from the page's geometry alone when the page is not in memory
  // (MUZ::DAL::Page::GeometryAlone): laying out every page builds none.
  SizeAUS GetSize() override;
  RectAUS GetPageRect() override;
  // Units: boxes are rectangles of the page as shown, in the application's
  // page space (VykUserSpace: points of the crop box with /Rotate and
  // UserUnit applied, origin at the top left, y downwards), as GetSize
  // measures the page. The image shows the whole page, its size choosing the
  // scale (one scale for both sides, the smaller fit); with boxes only the
  // parts of the page inside them are drawn and the rest stays white. With
  // forPrinting the annotations and form fields flagged Print are drawn (paper);
  // without it those a screen shows (not flagged NoView). Throws
  // "KOB::wrongParam" for an image that is null or beyond the caps, and
  // "KOB::aborted" once the abort event is set.
  void Render(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abortEvent, const QVector<RectAltAUS>& boxes,
              bool forPrinting) override;
  // The same for the main view, whose annotations are items of their own
  // over the picture (so that they are not drawn twice, nor shown where a
  // drag left them): those kinds are left out of it.
  void RenderBelowAnnotationItems(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort,
                                  const QVector<RectAltAUS>& boxes);
  // The same for the thumbnails, whose form fields are items over the
  // picture: the fields are left out of it.
  void RenderBelowFormFieldItems(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort,
                                 const QVector<RectAltAUS>& boxes);
  // The annotations the main view shows as items (roots of the kinds whose
  // items draw their appearance), which its page picture leaves out.
  static bool IsDrawnByItem(const MUZ::DAL::Annotation& annotation);
  // The image shows the box alone (in the same units, clipped to the page),
  // scaled to fit it with one scale; an empty box: the whole page.
  void RenderOneRenderBox(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abortEvent, const RectAltAUS& box,
                          bool forPrinting);

  // PDF user space to page space: the visible box's top left corner at the
  // origin, y downwards, turned by the page's rotation, in user units. Kept
  // while the document's change count stays the same (items ask for it on
  // every move and paint; the boxes it reads are inherited through the page
  // tree).
  typedef KOB::SimpleMatrix<MUZ::UserSpace, VykUserSpace> UserSpaceMatrix;
  UserSpaceMatrix GetUserSpaceMatrix() const;
  MUZ::RectAltUS ToPdf(const RectAUS& rect) const;
  RectAUS FromPdf(const MUZ::RectAltUS& rect) const;
  // Models of the page's root annotations, in the page's order, without
  // pop-ups. A list that cannot be read gives none (logged, copied to
  // errors); a model that cannot be built raises.
  std::shared_ptr<QVector<AnnotationPtr>> GetAnnotations(KOB::Errors* errors) const;
  // Whether the page's annotations are links and pop-ups only, told from
  // their dictionaries without building them (false when that cannot be
  // told): lists that show neither need not build them.
  bool ListsOnlyLinksAndPopUps() const;
  // Appends (out is not cleared) one model per root annotation, pop-ups
  // without a parent and watermarks included. False after a failure (logged,
  // logged); the models made before it stay.
  bool GetRootAnnotations(QVector<AnnotationPtr>& out) const;
  // The model of the root annotation at index (from 0); empty for a pop-up
  // or a watermark, and after a failure (logged and copied to errors; an
  // index past the end is "Vyk::ERR_UNKNOWN").
  AnnotationPtr GetAnnotation(quint32 index, KOB::Errors* errors) const;
  // Add operations. Each logs a failure, copies it to errors (not cleared)
  // and raises it again. A sticky note, a free text or a caret; none for the
  // other kinds.
  AnnotationPtr AddAnnotation(const RectAUS& rect, ANNOTATION_TYPE_FOR_ADDING kind, KOB::Errors* errors) const;
  // stampType indexes the add-stamp dialog's list.
  StampAnnotationPtr AddStampAnnotation(const RectAUS& rect, STAMP_TYPE stampType, KOB::Errors* errors) const;
  // Over the text under rect, or over rect itself where there is none.
  HighlightAnnotationPtr AddHighlightAnnotation(const RectAUS& rect, KOB::Errors* errors) const;
  UnderlineAnnotationPtr AddUnderlineAnnotation(const RectAUS& rect, KOB::Errors* errors) const;
  SquigglyAnnotationPtr AddSquigglyAnnotation(const RectAUS& rect, KOB::Errors* errors) const;
  StrikeOutAnnotationPtr AddStrikeOutAnnotation(const RectAUS& rect, KOB::Errors* errors) const;
  // A picture watermark over rect: the picture drawn size (page units, times
  // the page's UserUnit for the library) and turned by angle degrees
  // counter-clockwise. A null image is "Vyk::ERR_WRONG_PARAM", a negative
  // size "KOB::wrongParam", a name already on the page the library's
  // "MUZ::ERR_WRONG_PARAM".
  WatermarkAnnotationPtr AddImageWatermarkAnnotation(const RectAUS& rect, const std::shared_ptr<PdfImage>& image,
                                                     const SizeAUS& size, const qreal& angle, const std::wstring& name,
                                                     KOB::Errors* errors) const;
  // A text watermark over rect: the lines of text (split at "\n") in font
  // at fontSize, aligned left, centred or right (any other alignment is
  // "Vyk::ERR_WRONG_PARAM" with its value as data), lineSpacing x the size
  // apart, turned by angle degrees counter-clockwise; the colour's alpha is
  // dropped. A font without a library font is "Vyk::ERR_WRONG_PARAM".
  WatermarkAnnotationPtr AddTextWatermarkAnnotation(const RectAUS& rect, const QString& text,
                                                    const PdfDocFontConstPtr& font, const qreal& fontSize,
                                                    const QColor& color, Qt::AlignmentFlag alignment,
                                                    double lineSpacing, const qreal& angle, const std::wstring& name,
                                                    KOB::Errors* errors) const;
  // The page's UserUnit, 1 when it is not a usable factor.
  double GetSaneUserUnit() const;
  // A link over the text under rect that goes to a page of this document
  // (destinationPage from 1) or to an address.
  LinkAnnotationPtr AddGoToPageLinkAnnotation(const RectAUS& rect, quint32 destinationPage, DestinationFitType fitting,
                                              const RectAUS& destinationRect, double zoom, KOB::Errors* errors) const;
  LinkAnnotationPtr AddGoToUriLinkAnnotation(const RectAUS& rect, const QString& uri, bool isMap,
                                             KOB::Errors* errors) const;
  FileAttachmentAnnotationPtr AddFileAttachmentAnnotation(const RectAUS& rect, const QString& path,
                                                          const QString& description, const QString& icon,
                                                          KOB::Errors* errors) const;

  // Form fields, one per widget in the page's annotation order (from 0).
  // The wrapper of the field's kind; empty when the library gives no field.
  // Failures are logged, copied to errors (not cleared) and raised again.
  std::shared_ptr<AcroFormField> GetFormField(quint32 index, KOB::Errors* errors = nullptr);
  // 0 after a failure (logged, copied to errors).
  quint32 GetNumberOfFormFields(KOB::Errors* errors = nullptr) const;
  // The normal looks of every form field of the page (one each, in the
  // order of GetFormField; a field without area or that fails to draw gets
  // an empty one, logged) at the field's rectangle times scale and pixels per point.
  // For the rendering thread: true when all were drawn with the document
  // unchanged meanwhile (changeCount: the document's count they belong to);
  // false when aborted or the document changed.
  bool RenderFormFields(QVector<QVector<QImage>>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                        qreal pixelsPerPointY, const std::shared_ptr<RenderingAbortEvent>& abort,
                        quint64& changeCount) const;
  // The document's change count (every edit, undo, redo and save moves it).
  quint64 GetChangeCount() const;
  // Full names, duplicates kept; empty after a failure.
  QStringList GetFormFieldNames(KOB::Errors* errors = nullptr);
  // Full names of the fields of one kind; check boxes and radio buttons
  // (which share names between widgets) once each.
  QStringList GetTextFieldNames();
  QStringList GetCheckBoxNames();
  QStringList GetRadioButtonNames();
  QStringList GetPushButtonNames();
  QStringList GetComboBoxNames();
  QStringList GetListBoxNames();
  QStringList GetSignatureFieldNames();
  // The parts of the text tokens that rect covers, in content order: each
  // token's box cut to rect's sides, its full height kept.
  QVector<RectAUS> SelectParagraphArea(const RectAUS& rect, KOB::Errors* errors = nullptr) const;

private:
  QStringList GetFieldNamesOfKind(int kind);
  // This page as the shared object the document made it.
  std::shared_ptr<PdfPage> SharedPdfPage() const;
  // The library's clockwise angle in [0, 360) for counter-clockwise degrees
  // (90 gives 270, 360 gives 0); "Vyk::ERR_WRONG_PARAM" when not finite.
  static double WatermarkAngleDegs(double angle);
  // The link both link methods add: over the text under rect, carrying the
  // wrapper's library action.
  LinkAnnotationPtr AddRootLinkOfAction(const RectAUS& rect, const PDFAction& action) const;
  // The model of an annotation just added (none when nothing was added);
  // the adding methods give it the flags every annotation made in the window
  // carries under the lock of the addition.
  AnnotationPtr ModelOfAdded(const std::shared_ptr<MUZ::DAL::Annotation>& made) const;
  // Draws the part of the page shown in the area u1..u2 x v1..v2 (PDF units
  // of the page as shown, from its top left) into the target pixels of image.
  void DrawArea(QImage& image, const QRect& target, double u1, double v1, double u2, double v2,
                const std::shared_ptr<RenderingAbortEvent>& abort, bool printing, int leave = 0);
  // The page's parsed content; a first reading of it gives way to abort.
  std::shared_ptr<MUZ::DAL::Content> ReadContent(KOB::ProgressMonitor& abort) const;
  // What a picture leaves to items drawn over it (or-ed).
  enum Leave : int { LeaveAnnotations = 1, LeaveFormFields = 2 };
  void RenderParts(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort, const QVector<RectAltAUS>& boxes,
                   bool printing, int leave);
  // Checks the image's size, makes it RGB888 and, when asked, white.
  void PrepareImage(QImage& image, bool white = true) const;
  static void FillWhite(QImage& image);

  PdfDocument* m_pdfDocument;
  MUZ::DAL::Page::Ptr m_page;
  quint32 m_pageNo;
  mutable bool m_userSpaceMatrixKept = false;
  mutable uint64_t m_userSpaceMatrixChangeCount = 0;
  mutable UserSpaceMatrix m_userSpaceMatrix;
};

typedef std::shared_ptr<PdfPage> PdfPagePtr;

} // namespace Vyk
} // namespace Brevanteclor
