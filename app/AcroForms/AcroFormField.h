#pragma once
// The application's object for one widget of a form field of an opened PDF
// document: the library field with the document and the page that shows it
// (the page gives the mapping from PDF user space to the page space of the
// views, its rotation and its number). Every access to the library field
// holds the document's lock; the wrapper keeps no field data of its own, so
// two wrappers of one widget compare equal.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Wrappers/PdfFont.h"
#include "pdf/dal/forms/FormField.h"

#include <QColor>
#include <QPointF>

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QVector>
#include <functional>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

class AcroFormField;
class PdfDocument;
class PdfPage;
typedef std::shared_ptr<AcroFormField> AcroFormPtr;

class AcroFormField : public QObject {
  Q_OBJECT
public:
  // Kind codes.
  enum Kind : int {
    Text = 0,
    CheckBox = 1,
    RadioButton = 2,
    PushButton = 3,
    ComboBox = 4,
    ListBox = 5,
    Signature = 6,
    None = 7
  };
  enum Flag : int { ReadOnly = 0, Required = 1 };
  // The S entry of the widget's border style, passed unchanged.
  enum BorderStyle : int { Solid = 0, Dashed = 1, Beveled = 2, Inset = 3, Underline = 4 };

  AcroFormField(MUZ::DAL::FormField::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                QObject* parent);
  ~AcroFormField() override;

  // The rectangle's top left in page space; (0, 0) when it cannot be read.
  virtual QPointF GetPosition() const;
  // The widget's border and background. A colour of alpha below 1 is none,
  // and none reads back with alpha 0.
  virtual void SetBorderColor(QColor color);
  virtual void SetBorderWidth(double width);
  virtual void SetBorderDashPattern(const DashPattern& pattern);
  virtual void SetBackgroundColor(QColor color);
  virtual int GetType() const { return None; }
  // The ReadOnly flag, read without the lock; failures are not caught.
  virtual bool IsReadOnly() const;
  // The looks for a rendering job, into the first three entries that
  // images has; called on the rendering thread. Each kind draws its own.
  virtual void RenderImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                            qreal pixelsPerPointY) = 0;
  // The looks at size, on the GUI thread; each kind draws its own.
  virtual void RenderImages(QSize size, QVector<QImage>& images) = 0;

  // The widget rectangle in page space; an empty rectangle when it cannot be
  // read (logged).
  QRectF GetBoundingRect() const;
  // Maps rect back to PDF user space and writes it; failures are logged and
  // change nothing.
  void SetBoundingRect(const QRectF& rect);
  // The rectangle moved, resized or placed anew (through SetBoundingRect).
  void Move(qreal dx, qreal dy);
  void SetSize(qreal width, qreal height);
  void SetPosition(const QPointF& topLeft);

  QString GetFullName();
  QString GetPartialName();
  // Sets T; failures are not caught.
  void SetPartialName(const QString& name);
  QString GetAltName() const;
  QString GetMappingName() const;
  // Failures are logged and change nothing; a mapping name equal to the one
  // read now (TM, else the full name) writes nothing.
  void SetAltName(const QString& name);
  void SetMappingName(const QString& name);

  // The default appearance's size (10 for automatic) and colour; 0 when the
  // size cannot be read. The colour setter clamps each part to 0..1.
  qreal GetFontSize() const;
  void SetFontSize(qreal size);
  QColor GetTextColor() const;
  void SetTextColor(QColor color);
  // Styles 0 solid, 1 dashed, 2 beveled, 3 inset, 4 underline; another is
  // logged and solid is used.
  BorderStyle GetBorderStyle() const;
  void SetBorderStyle(BorderStyle style);
  QColor GetBorderColor() const;
  double GetBorderWidth() const;
  DashPattern GetBorderDashPattern() const;
  QColor GetBackgroundColor() const;
  // The field's font as the font lists offer it: a standard font, else the
  // document's font over the library font; null without one. Failures are
  // logged and raised again.
  PdfFont::ConstPtr GetFont() const;
  // The library font the object gives; null, or an object without one (a
  // standard or installed font not yet in the document), is
  // "Vyk::ERR_WRONG_PARAM". Logged, raised.
  void SetFont(PdfFont::ConstPtr font);
  // The field's font name split as "Family-Style" (a dash first or last does
  // not split); without a font, empty and false.
  QString GetFontFamily();
  QString GetFontStyle();
  bool IsFontBold();
  bool IsFontItalic();
  // Any flag other than Required is ReadOnly.
  bool IsFlagSet(Flag flag);
  void SetFlag(Flag flag, bool on);
  // The number of the page the widget lies on; no lock.
  int GetPageNo();
  // Same widget of the same document.
  bool operator==(const AcroFormField& other);

  // One of the looks at size (0 normal, 1 rollover, 2 down; any other kind
  // is empty).
  QImage RenderImage(QSize size, int kind) const;
  static constexpr int MaxImageSide = 8192;

  // How far the field's text is turned clockwise on screen: the page's turn
  // less the widget's own (/MK /R turns it counter-clockwise): 0, 90, 180 or
  // 270. A
  // widget that cannot be read counts as unturned on its page.
  int GetShownTurn() const;


protected:
  // Holds the document lock for a scope: taken on the GUI thread it first
  // stops the rendering job in progress when that job may be stopped.
  class NativeAccess {
  public:
    explicit NativeAccess(const AcroFormField& field);
    ~NativeAccess();
    NativeAccess(const NativeAccess&) = delete;
    NativeAccess& operator=(const NativeAccess&) = delete;

  private:
    PdfDocument* m_document;
  };
  // The first three of images made anew, transparent RGBA at the job's
  // size (stored as the last image size); empty when the size is beyond
  // the cap.
  void PrepareImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX, qreal pixelsPerPointY);
  // The looks every kind draws the same way. For a rendering job: at the
  // field's rectangle times the job's scale and pixels per point (rounded
  // half away from zero); images beyond the side cap stay empty.
  void RenderLooks(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX, qreal pixelsPerPointY);
  // At size (stored as the last image size): normal, rollover and down, RGBA,
  // transparent where the appearance draws nothing. A size of no area or
  // above the cap gives empty images.
  void RenderLooks(QSize size, QVector<QImage>& images);
  // Where the looks go: the field's rectangle in PDF user space and the turn
  // handed to the library. The caller holds the document lock; a page matrix
  // that cannot be inverted raises.
  struct LookPlace {
    MUZ::RectAltUS target;
    KOB::RightAnglesDegs turn;
  };
  LookPlace GetLookPlace() const;
  // Draws look kind (0 normal, 1 rollover, 2 down) into image, whose size
  // it fills; the caller holds the document lock.
  void DrawLook(QImage& image, int kind, const LookPlace& place) const;
  // Each look into the image of its kind that images has (empty ones are
  // left as they are); the caller holds the document lock.
  void DrawLooks(QVector<QImage>& images) const;

  int m_imageWidth = 0;
  int m_imageHeight = 0;
  PdfDocument* m_document;
  std::shared_ptr<PdfPage> m_page;
  MUZ::DAL::FormField::Ptr m_field;
  // The widget's /MK /R once read (-1 before).
  mutable int m_ownRotation = -1;
};

} // namespace Vyk
} // namespace Brevanteclor
