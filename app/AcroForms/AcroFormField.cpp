/*
 * Reads, changes and draws one form field widget through the PDF library, turning its rectangle,
 * colours, fonts and errors into Qt values and log entries. A typical method takes a NativeAccess
 * lock for its scope, calls m_field and converts the result; the page's user space matrix maps
 * rectangles between PDF user space and the views. Error handling comes in three forms: log and
 * give a default, log and raise again, or let the failure pass to the caller. Drawing sizes and
 * clears the images first, then finds the target rectangle and turn, then has the library render
 * each look into its image.
 */
#include "app/AcroForms/AcroFormField.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/AcroForms/FontNameParts.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "app/Wrappers/PdfStdFont.h"
#include "pdf/dal/Font.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {

// The source the field objects' log entries name.
const char kLogSource[] = "acroformfield";

// A failure of an operation, with its signature and the error's text.
void LogFailure(const char* function, int line, const KOB::Errors& errors) {
  // The function and line come in as arguments because __PRETTY_FUNCTION__ and __LINE__ used here
  // would name this helper. The logged line is therefore the one in the catch block, not the one
  // that raised.
  LogStream(MessagesLogger::BeginEntry(kLogSource, line, function)) << function << ":" << ErrorsToQString(errors);
}

// For the catch (...) branches, where nothing is known of the exception's type and so no text can
// be taken from it.
void LogUnknownFailure(const char* function, int line) {
  LogStream(MessagesLogger::BeginEntry(kLogSource, line, function)) << function << ": Some unknown exception is caught";
}

} // namespace

// The document is kept as a plain pointer and each NativeAccess goes through it, so it must
// outlive this object. The page and the field are held by shared pointers and stay alive as long
// as the wrapper does.
AcroFormField::AcroFormField(MUZ::DAL::FormField::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                             QObject* parent)
    : QObject(parent), m_document(document), m_page(std::move(page)), m_field(std::move(field)) {}

AcroFormField::~AcroFormField() = default;

// The lock is tied to a scope so that an early return or an exception still releases it. If
// BeginNativeAccess itself raises, the destructor does not run and EndNativeAccess is not called
// for a lock that was never taken.
AcroFormField::NativeAccess::NativeAccess(const AcroFormField& field) : m_document(field.m_document) {
  m_document->BeginNativeAccess();
}

AcroFormField::NativeAccess::~NativeAccess() { m_document->EndNativeAccess(); }

int AcroFormField::GetPageNo() { return int(m_page->GetPageNo()); }

bool AcroFormField::IsReadOnly() const { return m_field->GetFlag(AcroFormFlagMaps::BaseFlag(ReadOnly)); }

QRectF AcroFormField::GetBoundingRect() const {
  try {
    MUZ::RectAltUS r;
    {
      // This scope ends right after the read: the mapping below works on the copy in r and does
      // not need the library.
      NativeAccess access(*this);
      r = m_field->GetRect();
    }
    // Mapped corners in order: x1, y1 the smaller ones.
    const RectAltAUS shown = m_page->GetUserSpaceMatrix().Transform(r);
    return QRectF(shown.x1, shown.y1, shown.x2 - shown.x1, shown.y2 - shown.y1);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    return QRectF();
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    return QRectF();
  }
}

// Takes two opposite corners through the inverted page matrix. The mapping may flip or turn the
// axes, so either corner can end up the lower one; the minimum and the absolute differences put
// them in order. Corners mapped to (100, 700) and (200, 680) give x 100, y 680 and the rectangle
// (100, 680, 200, 700).
void AcroFormField::SetBoundingRect(const QRectF& rect) {
  try {
    const auto pageToUser = m_page->GetUserSpaceMatrix().GetInverted();
    const auto a = pageToUser.Transform(KOB::Point<VykUserSpace>(rect.x(), rect.y()));
    const auto b = pageToUser.Transform(KOB::Point<VykUserSpace>(rect.x() + rect.width(), rect.y() + rect.height()));
    const double x = std::min<double>(a.x, b.x), y = std::min<double>(a.y, b.y);
    // The library refuses a rectangle without width or height.
    const MUZ::RectAltUS r(x, y, x + std::fabs(double(b.x) - double(a.x)), y + std::fabs(double(b.y) - double(a.y)));
    // Taken only once the rectangle is ready, so the lock covers the write alone. An error from
    // inverting the matrix above lands in the same catch blocks.
    NativeAccess access(*this);
    m_field->SetRect(r);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
  }
}

// Nothing is caught here, unlike in GetAltName and GetMappingName: a library error reaches the
// caller, so an empty name is never a hidden failure.
QString AcroFormField::GetFullName() {
  NativeAccess access(*this);
  return QString::fromStdWString(m_field->GetFullName());
}

void AcroFormField::SetPartialName(const QString& name) {
  NativeAccess access(*this);
  m_field->SetPartialName(name.toStdWString());
}

QString AcroFormField::GetPartialName() {
  NativeAccess access(*this);
  return QString::fromStdWString(m_field->GetPartialName());
}

// A failure and a field without such a name can both come back as an empty string; only the log
// tells them apart.
QString AcroFormField::GetAltName() const {
  try {
    NativeAccess access(*this);
    return QString::fromStdWString(m_field->GetAlternateName());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    return QString();
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    return QString();
  }
}

QString AcroFormField::GetMappingName() const {
  try {
    NativeAccess access(*this);
    return QString::fromStdWString(m_field->GetMappingName());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    return QString();
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    return QString();
  }
}

QPointF AcroFormField::GetPosition() const { return GetBoundingRect().topLeft(); }

// A zero move returns before the lock is taken, so it neither writes the rectangle nor changes it
// through rounding in the two mappings.
void AcroFormField::Move(qreal dx, qreal dy) {
  if (dx == 0 && dy == 0)
    return;
  // Held across the read and the write so that no other holder of the lock can change the
  // rectangle between them. GetBoundingRect and SetBoundingRect take it again inside, so the
  // document's lock has to allow nesting on one thread. SetSize and SetPosition rely on the same.
  NativeAccess access(*this);
  SetBoundingRect(GetBoundingRect().translated(dx, dy));
}

void AcroFormField::SetSize(qreal width, qreal height) {
  NativeAccess access(*this);
  const QRectF r = GetBoundingRect();
  SetBoundingRect(QRectF(r.topLeft(), QSizeF(width, height)));
}

void AcroFormField::SetPosition(const QPointF& topLeft) {
  NativeAccess access(*this);
  SetBoundingRect(QRectF(topLeft, GetBoundingRect().size()));
}

void AcroFormField::SetAltName(const QString& name) {
  try {
    NativeAccess access(*this);
    m_field->SetAlternateName(name.toStdWString());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
  }
}

void AcroFormField::SetMappingName(const QString& name) {
  try {
    NativeAccess access(*this);
    // The comparison and the write share one lock. Since the name read may be the full name
    // standing in for a missing entry, setting that same name leaves the entry missing instead of
    // storing a copy that would no longer follow a rename.
    if (QString::fromStdWString(m_field->GetMappingName()) != name)
      m_field->SetMappingName(name.toStdWString());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
  }
}

namespace AcroFormFieldColours {

// No colour reads with alpha 0; a colour with alpha 1.
QColor FromRGB(const MUZ::DAL::ColorRGBT& c) {
  // The library's parts are plain doubles, so they are clamped first: 1.2 becomes 1 and -0.1
  // becomes 0.
  QColor colour = QColor::fromRgbF(qBound(0.0, c.red, 1.0), qBound(0.0, c.green, 1.0), qBound(0.0, c.blue, 1.0));
  colour.setAlphaF(c.none ? 0 : 1);
  return colour;
}

// The counterpart of FromRGB: a colour read as none has alpha 0 and is written back as none. There
// is no partial transparency, so alpha 0.5 also means none, as does an invalid colour; the parts
// are then left unset.
MUZ::DAL::ColorRGBT ToRGB(const QColor& colour) {
  MUZ::DAL::ColorRGBT c;
  c.none = !colour.isValid() || colour.alphaF() < 1;
  if (!c.none) {
    c.red = colour.redF();
    c.green = colour.greenF();
    c.blue = colour.blueF();
  }
  return c;
}

} // namespace AcroFormFieldColours

// The only getter in this group that does not raise again: a caller that gets 0 should take it as
// a failed read, not as a size to use.
qreal AcroFormField::GetFontSize() const {
  try {
    NativeAccess access(*this);
    return m_field->GetFontSize();
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    return 0;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    return 0;
  }
}

void AcroFormField::SetFontSize(qreal size) {
  try {
    NativeAccess access(*this);
    m_field->SetFontSize(size);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    // A bare throw passes on the same exception object with its own type, so callers can still
    // catch KOB::Errors. The setters and getters below that log and raise again depend on this.
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

// Text has no "none" state as borders and backgrounds do, so the colour returned is opaque.
QColor AcroFormField::GetTextColor() const {
  try {
    NativeAccess access(*this);
    const MUZ::DAL::FormField::Color c = m_field->GetFontColor();
    return QColor::fromRgbF(qBound(0.0, c.red, 1.0), qBound(0.0, c.green, 1.0), qBound(0.0, c.blue, 1.0));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void AcroFormField::SetTextColor(QColor color) {
  try {
    // QColor keeps its parts in 0..1 already; an invalid colour is black.
    MUZ::DAL::FormField::Color c;
    // Alpha is not looked at: a half transparent red sets plain red, where SetBorderColor would
    // take the same colour as none.
    c.red = qBound(0.0, color.redF(), 1.0);
    c.green = qBound(0.0, color.greenF(), 1.0);
    c.blue = qBound(0.0, color.blueF(), 1.0);
    NativeAccess access(*this);
    m_field->SetFontColor(c);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

// The library's style is carried over by number, so BorderStyle must keep the library's values. It
// goes through int to be checked before the cast: a 7 is logged and becomes Solid, while 3 passes
// as Inset.
AcroFormField::BorderStyle AcroFormField::GetBorderStyle() const {
  try {
    int style;
    {
      NativeAccess access(*this);
      style = static_cast<int>(m_field->GetBorderStyle());
    }
    if (style < 0 || style > 4) {
      LogStream(MessagesLogger::BeginEntry(kLogSource, __LINE__, __PRETTY_FUNCTION__)) << "Some unknown border style:" << QString::number(style);
      return Solid;
    }
    return static_cast<BorderStyle>(style);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void AcroFormField::SetBorderStyle(BorderStyle style) {
  try {
    // The enum has int as its base, so a caller can cast any number into it. Checking here keeps
    // an unknown style from being written to the document.
    if (style < 0 || style > 4) {
      LogStream(MessagesLogger::BeginEntry(kLogSource, __LINE__, __PRETTY_FUNCTION__)) << "Some unknown border style:" << QString::number(style);
      style = Solid;
    }
    NativeAccess access(*this);
    m_field->SetBorderStyle(static_cast<enum MUZ::ADP::Dictionary_BorderStyle::S>(style));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

QColor AcroFormField::GetBorderColor() const {
  try {
    NativeAccess access(*this);
    return AcroFormFieldColours::FromRGB(m_field->GetBorderColor());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void AcroFormField::SetBorderColor(QColor color) {
  try {
    NativeAccess access(*this);
    m_field->SetBorderColor(AcroFormFieldColours::ToRGB(color));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

double AcroFormField::GetBorderWidth() const {
  try {
    NativeAccess access(*this);
    return m_field->GetBorderLineWidth();
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void AcroFormField::SetBorderWidth(double width) {
  try {
    NativeAccess access(*this);
    m_field->SetBorderLineWidth(width);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

// Copied into a local under the lock, then converted to the Qt vector outside it. Dashes 3, 2 with
// phase 1 come back as the same three numbers, unscaled.
DashPattern AcroFormField::GetBorderDashPattern() const {
  try {
    MUZ::DAL::LineDashPattern read;
    {
      NativeAccess access(*this);
      read = m_field->GetBorderDashPattern();
    }
    DashPattern pattern;
    pattern.dashes = QVector<double>(read.dashes.begin(), read.dashes.end());
    pattern.phase = read.phase;
    return pattern;
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void AcroFormField::SetBorderDashPattern(const DashPattern& pattern) {
  try {
    MUZ::DAL::LineDashPattern dashes;
    // The conversion runs before the lock is taken, so the lock spans only the library call.
    dashes.dashes.assign(pattern.dashes.begin(), pattern.dashes.end());
    dashes.phase = pattern.phase;
    NativeAccess access(*this);
    m_field->SetBorderDashPattern(dashes);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

QColor AcroFormField::GetBackgroundColor() const {
  try {
    NativeAccess access(*this);
    return AcroFormFieldColours::FromRGB(m_field->GetBGColor());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void AcroFormField::SetBackgroundColor(QColor color) {
  try {
    NativeAccess access(*this);
    m_field->SetBGColor(AcroFormFieldColours::ToRGB(color));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

namespace AcroFormFieldFonts {

// The shared source of the name for the family, style, bold and italic getters. It takes no lock,
// so the caller must hold one. A field without a font gives a null string, in which no style word
// is found.
QString FontName(const MUZ::DAL::FormField& field) {
  const std::shared_ptr<MUZ::DAL::Font> font = field.GetFont();
  return font ? QString::fromStdString(font->GetName()) : QString();
}

} // namespace AcroFormFieldFonts

QString AcroFormField::GetFontFamily() {
  try {
    NativeAccess access(*this);
    return FontNameParts::Family(AcroFormFieldFonts::FontName(*m_field));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

QString AcroFormField::GetFontStyle() {
  try {
    NativeAccess access(*this);
    return FontNameParts::Style(AcroFormFieldFonts::FontName(*m_field));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

// Searches the whole font name, not the part GetFontStyle returns, so the word counts wherever it
// stands and with or without a dash. The match is case sensitive: "Times-BoldItalic" is both bold
// and italic, "Times-Roman" is neither.
bool AcroFormField::IsFontBold() {
  try {
    NativeAccess access(*this);
    return AcroFormFieldFonts::FontName(*m_field).contains(QLatin1String("Bold"));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

bool AcroFormField::IsFontItalic() {
  try {
    NativeAccess access(*this);
    return AcroFormFieldFonts::FontName(*m_field).contains(QLatin1String("Italic"));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

bool AcroFormField::IsFlagSet(Flag flag) {
  NativeAccess access(*this);
  return m_field->GetFlag(AcroFormFlagMaps::BaseFlag(flag));
}

// Uses the same BaseFlag mapping as IsFlagSet, so a flag set here is the one read there. A library
// error goes to the caller unlogged.
void AcroFormField::SetFlag(Flag flag, bool on) {
  NativeAccess access(*this);
  m_field->SetFlag(AcroFormFlagMaps::BaseFlag(flag), on);
}

// The pointer test comes first and also makes two wrappers without a field equal; with only one
// field missing they differ.
bool AcroFormField::operator==(const AcroFormField& other) {
  if (m_field == other.m_field)
    return true;
  if (!m_field || !other.m_field)
    return false;
  try {
    // One widget object is one widget, however each wrapper came to name its
    // field (a widget split from its field later is still the same): the
    // library's own comparison raises for such a pair. No lock: only the
    // objects' references are compared.
    return m_field->GetCore() == other.m_field->GetCore() &&
           m_field->GetWidgetDictionary().GetRef() == other.m_field->GetWidgetDictionary().GetRef();
  } catch (const KOB::Errors&) {
    return false;
  }
}

// The vector is not resized: the caller decides by its length how many looks are made, at most
// three. The size asked for is stored even when it is too large to draw.
void AcroFormField::RenderLooks(QSize size, QVector<QImage>& images) {
  NativeAccess access(*this);
  m_imageWidth = size.width();
  m_imageHeight = size.height();
  // A size of no area or beyond the cap leaves the images empty rather than
  // asking for an unbounded allocation.
  const bool drawable = size.width() > 0 && size.height() > 0 && size.width() <= MaxImageSide &&
                        size.height() <= MaxImageSide;
  for (int kind = 0; kind < 3 && kind < images.size(); ++kind) {
    images[kind] = drawable ? QImage(size, QImage::Format_RGBA8888) : QImage();
    // A new QImage holds whatever was in memory, and the library may leave parts of it undrawn, so
    // it is cleared first.
    if (drawable)
      images[kind].fill(Qt::transparent);
  }
  DrawLooks(images);
}

// Draws a single look on demand and leaves the stored image size alone. Bad arguments return
// before the lock is taken; library errors are not caught, and the background item's EnsureImage
// handles them.
QImage AcroFormField::RenderImage(QSize size, int kind) const {
  if (kind < 0 || kind > 2 || size.width() <= 0 || size.height() <= 0 || size.width() > MaxImageSide ||
      size.height() > MaxImageSide)
    return QImage();
  QImage image(size, QImage::Format_RGBA8888);
  image.fill(Qt::transparent);
  NativeAccess access(*this);
  const LookPlace place = GetLookPlace();
  DrawLook(image, kind, place);
  return image;
}

AcroFormField::LookPlace AcroFormField::GetLookPlace() const {
  LookPlace place;
  // The rectangle as the views place it, taken back into PDF user space: the
  // looks fill the same area the items show.
  const QRectF bounds = GetBoundingRect();
  // A signature's look is drawn unturned: its appearance carries the turn the
  // library gave it when signing. Every other kind turns with its page.
  if (GetType() != Signature)
    place.turn = m_page->GetRotation();
  const auto pageToUser = m_page->GetUserSpaceMatrix().GetInverted();
  const auto a = pageToUser.Transform(KOB::Point<VykUserSpace>(bounds.x(), bounds.y()));
  const auto b =
      pageToUser.Transform(KOB::Point<VykUserSpace>(bounds.x() + bounds.width(), bounds.y() + bounds.height()));
  // The two mapped corners can come in either order on each axis. Corners (50, 300) and (90, 260)
  // give the target (50, 260, 90, 300).
  place.target = MUZ::RectAltUS(std::min<double>(a.x, b.x), std::min<double>(a.y, b.y), std::max<double>(a.x, b.x),
                                std::max<double>(a.y, b.y));
  return place;
}

// The kind is cast to the library's enum without a check, so callers must keep it within 0 to 2,
// and the image must not be null. Calling bits() gives this image its own pixels if it shared
// them, so copies made earlier are not drawn over. A row of 100 RGBA pixels takes 400 bytes, which
// makes the stride -400.
void AcroFormField::DrawLook(QImage& image, int kind, const LookPlace& place) const {
  // A negative stride: the first row in memory is the top of the field, as
  // the image shows it (a positive one draws it upside down).
  m_field->Render(static_cast<MUZ::DAL::FormField::Appearance>(kind), image.bits(),
                  static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height()),
                  MUZ::DAL::ColorSpaceSRGB, std::vector<double>(), true, -static_cast<int32_t>(image.bytesPerLine()),
                  place.target, place.turn);
}

void AcroFormField::DrawLooks(QVector<QImage>& images) const {
  // Worked out once, so all the looks share one rectangle and turn.
  const LookPlace place = GetLookPlace();
  for (int kind = 0; kind < 3 && kind < images.size(); ++kind)
    // An image left empty by the size cap has no pixels to draw into.
    if (!images[kind].isNull())
      DrawLook(images[kind], kind, place);
}

void AcroFormField::PrepareImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                                  qreal pixelsPerPointY) {
  // Takes and releases the lock by itself, so the images below are allocated without holding it. A
  // rectangle of 100 by 20 points at 1.5 pixels per point and scale 2 gives 300 by 60 pixels; a
  // side that rounds to 0 gives no images.
  const QRectF rect = GetBoundingRect();
  const double w = RoundHalfAwayFromZero(rect.width() * pixelsPerPointX * scaleX);
  const double h = RoundHalfAwayFromZero(rect.height() * pixelsPerPointY * scaleY);
  // A size beyond the cap (or not a number) leaves the images empty rather
  // than asking for an unbounded allocation.
  const bool drawable = w >= 1 && h >= 1 && w <= MaxImageSide && h <= MaxImageSide;
  // Cast to int only after the range check, because converting a double that is too large or not a
  // number is undefined. Unlike the overload that takes a size, this stores 0 when nothing can be
  // drawn.
  m_imageWidth = drawable ? static_cast<int>(w) : 0;
  m_imageHeight = drawable ? static_cast<int>(h) : 0;
  for (int i = 0; i < 3 && i < images.size(); ++i) {
    images[i] = drawable ? QImage(m_imageWidth, m_imageHeight, QImage::Format_RGBA8888) : QImage();
    if (drawable)
      images[i].fill(Qt::transparent);
  }
}

void AcroFormField::RenderLooks(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                                qreal pixelsPerPointY) {
  // Runs before the lock so that large allocations do not hold up other users of the document.
  // DrawLooks reads the rectangle again under the lock to place the looks.
  PrepareImages(images, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
  NativeAccess access(*this);
  DrawLooks(images);
}

int AcroFormField::GetShownTurn() const {
  // Read once: the form filling never turns a widget, and paints ask.
  if (m_ownRotation < 0) {
    // Stays 0 when the read fails. That 0 is stored below as well, so a widget that cannot be read
    // is tried and logged once, not on each paint.
    int own = 0;
    try {
      NativeAccess access(*this);
      // Clockwise, as the page's turn.
      own = m_field->GetRotation().degrees;
    } catch (const KOB::Errors& errors) {
      LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    } catch (...) {
      LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    }
    // Brings the turn into 0 to 270 in steps of 90, so it can't be mistaken for the -1 that means
    // unread. The added 360 is needed because % keeps the sign in C++: -90 becomes 270, 450
    // becomes 90, and 135 is cut down to 90.
    m_ownRotation = ((own % 360) + 360) % 360 / 90 * 90;
  }
  // The page's turn is read afresh each time, as only the widget's own is stored. A page at 270
  // with a widget at 180 gives 450, which is 90.
  return (m_page->GetRotation().degrees + m_ownRotation) % 360;
}

PdfFont::ConstPtr AcroFormField::GetFont() const {
  try {
    NativeAccess access(*this);
    const std::shared_ptr<MUZ::DAL::Font> font = m_field->GetFont();
    if (!font)
      return nullptr;
    const std::string name = font->GetName();
    // The standard font of the font's name; for a name that is none of the
    // fourteen, the standard font the library substitutes.
    const auto standard = [&font, &name]() -> PdfFont::ConstPtr {
      const MUZ::DAL::StandardFontInfo info = MUZ::DAL::GetStandardFontInfo(name);
      // An empty PostScript name marks a name that is not a standard one; only then is the font
      // itself asked for its substitute.
      return std::make_shared<const PdfStdFont>(info.postScriptName.empty() ? font->GetStandardFont() : info.font);
    };
    // A font without its own dictionary can't be offered as a document font, so it takes the
    // standard way too.
    if (font->IsStandardFont() || !font->GetFontADP())
      return standard();
    QMap<QString, std::shared_ptr<const PdfDocFont>> documentFonts;
    m_document->GetDocumentFonts(documentFonts, nullptr);
    // The map only decides whether the document lists a font of this name; the object returned
    // wraps the field's own font, not the map's entry. A font that is not listed falls back to a
    // standard one.
    if (documentFonts.contains(QString::fromStdString(name)))
      return std::make_shared<const PdfDocFont>(font);
    return standard();
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void AcroFormField::SetFont(PdfFont::ConstPtr font) {
  try {
    // Raised inside the try block so that a null argument is logged like any library failure
    // before it reaches the caller.
    if (!font)
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
    NativeAccess access(*this);
    const MUZ::DAL::Font::ConstPtr native = font->GetFont();
    // A standard or installed font is made one of the document's fonts
    // first; by itself it has no library font to set.
    if (!native)
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, font->GetName().toStdWString());
    m_field->SetFont(native);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, __LINE__, errors);
    throw;
  } catch (...) {
    LogUnknownFailure(__PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
