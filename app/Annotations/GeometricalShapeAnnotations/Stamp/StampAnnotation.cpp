/*
 * Reads and writes a stamp's angle and icon name, answers questions about its unturned rectangle,
 * and draws stamp artwork for the pointer. Angles are normalised before they are compared or
 * stored, and icon codes pass through the stamp table in both directions. Rotation and cursor
 * drawing let failures reach the caller, whereas the icon and rectangle methods answer with a
 * fallback. The library object is used under a NativeAccess lock that lasts for its enclosing
 * block.
 */
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "app/Common/UIHelpers.h"
#include "common/RightAngles.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/rendering/Renderer.h"

#include <QImage>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

StampAnnotation::StampAnnotation(const std::shared_ptr<MUZ::DAL::Stamp>& annotation, PdfDocument* document,
                                 const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_stamp(annotation) {}

void StampAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

qreal StampAnnotation::GetRotate() const {
  // The angle has no neutral value: a failure is logged and passed on.
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return m_stamp->GetRotation();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

qreal StampAnnotation::NormalisedAngle(qreal degrees) {
  // Without this exit an infinite angle would turn into NaN in fmod.
  if (!std::isfinite(degrees))
    return degrees;
  // The remainder first: stepping by 360 would never end for a huge angle.
  degrees = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input, so -450 becomes -90 here and then 270; 725 is already 5.
  while (degrees < 0)
    degrees += 360;
  // Still needed after the step up: a tiny negative angle such as -1e-20 plus 360 rounds to
  // exactly 360, and this brings it to 0.
  while (degrees >= 360)
    degrees -= 360;
  return degrees;
}

void StampAnnotation::SetRotate(const qreal& degrees) {
  try {
    const qreal angle = NormalisedAngle(degrees);
    // GetRotate opens and releases its own lock before the one below is taken. If it throws,
    // nothing is written. A request for 360 on a stamp at 0 compares equal after normalising and
    // leaves the document untouched.
    if (GetRotate() == angle)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_stamp->SetRotation(angle);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

STAMP_TYPE StampAnnotation::GetIconType() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    // The name is compared within this one expression, so the characters behind c_str() stay valid
    // even if GetIcon returns a temporary string.
    return StampTypeOfName(m_stamp->GetIcon().c_str());
  }
  VYK_KIND_CATCH(return STAMP_OTHER)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return STAMP_OTHER;
}

void StampAnnotation::SetIconType(int type) {
  // A code outside the table names no stamp: the empty name.
  const char* known = StampNameOfType(type);
  const char* name = known ? known : "";
  try {
    // Codes are compared, not names. Code 99 on a stamp whose name is not in the table returns
    // here and keeps that name, while 99 on a "Draft" stamp goes on to write the empty name. An
    // unreadable name counts as 99, so a code from 0 to 30 is still written.
    if (GetIconType() == type)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_stamp->SetIcon(name);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void StampAnnotation::GetCursorImage(int type, QImage& image, qreal scale) {
  const char* name = StampNameOfType(type);
  if (!name) {
    VYK_LOG << "Warning: unrecongnized icon name";
    // The library would draw its default artwork for a name it does not
    // know; a tool that shows one stamp and places another is worse than a
    // tool that says it cannot.
    throw KOB::Errors(GetErrorName(ERR_MISSING_RESOURCE), __PRETTY_FUNCTION__, __LINE__, type);
  }
  {
    const std::shared_ptr<MUZ::DAL::Document> artwork = MUZ::DAL::Stamp::GetIconResDoc(name);
    const MUZ::DAL::Page::Ptr page = artwork->GetPage(1);
    const MUZ::RectAltUS box = page->GetCropBox();
    // The user unit, content scale, dpi and pixel ratio each get a default when zero, negative,
    // NaN or infinite, as they are multiplied into the picture's size.
    double unit = page->GetUserUnit();
    if (!(unit > 0) || !std::isfinite(unit))
      unit = 1;
    const KOB::RightAnglesDegs rotation = page->GetRotation();
    const double w = (box.x2 - box.x1) * unit, h = (box.y2 - box.y1) * unit;
    // A page turned by 90 or 270 degrees shows its height as width, so the picture's sides are
    // swapped to fit the turned artwork.
    const double shownW = rotation.IsQuarterTurn() ? h : w, shownH = rotation.IsQuarterTurn() ? w : h;
    double content = GetContentScaleFactor();
    if (!(content > 0) || !std::isfinite(content))
      content = 1;
    double dpi = GetScreenDpi();
    if (!(dpi > 0) || !std::isfinite(dpi))
      dpi = 96;
    double ratio = GetDevicePixelRatio();
    if (!(ratio > 0) || !std::isfinite(ratio))
      ratio = 1;
    // Page sizes are in points, 72 to the inch. A 144 by 36 box at scale 1, content scale 1, 96
    // dpi and pixel ratio 2 gives f = 2.67 and a picture of 384 by 96 pixels.
    const double f = scale * content * dpi / 72.0 * ratio;
    const double width = std::round(shownW * f), height = std::round(shownH * f);
    // Our own artwork is small; a broken zoom must not size a huge picture.
    if (!(width >= 1 && height >= 1 && width <= 4096 && height <= 4096)) {
      // The negated test also brings a NaN size here, as well as a side that rounds to 0.
      image = QImage();
      return;
    }
    // The renderer draws straight into this picture's memory, so the picture is declared first and
    // outlives it.
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    picture.fill(Qt::transparent);
    MUZ::DAL::Rendering::Renderer::Options options;
    // A negative stride: the first row in memory is the top of the picture.
    MUZ::DAL::Rendering::Renderer renderer(picture.bits(), static_cast<uint32_t>(picture.width()),
                                           static_cast<uint32_t>(picture.height()), MUZ::DAL::ColorSpaceSRGB, {}, true,
                                           -static_cast<int32_t>(picture.bytesPerLine()), box);
    renderer.Render(page->GetCore(), box, rotation, MUZ::DAL::Rendering::Renderer::NoAdjustment,
                    page->GetContent()->GetOperators(), MUZ::DAL::GetInheritedResources(page->GetDictionary()), options,
                    nullptr, nullptr);
    // Tells Qt that the pixels are dense: 384 pixels at ratio 2 are shown 192 units wide.
    picture.setDevicePixelRatio(ratio);
    // Assigned only once drawing has succeeded, so an exception leaves the caller's image alone.
    image = picture;
  }
}

void StampAnnotation::GetOrigRectPoints(PointAUS& p1, PointAUS& p2, PointAUS& p3, PointAUS& p4) const {
  // Zeroed before anything can fail, so that a missing page or an exception leaves all four points
  // at (0, 0).
  p1 = p2 = p3 = p4 = PointAUS(0, 0);
  try {
    if (!GetPdfPage())
      return;
    KindHelpers::OrigRectPoints(KindHelpers::ReadOrigRect(*this, m_stamp), p1, p2, p3, p4);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

// A missing page or an unreadable rectangle counts as a miss.
bool StampAnnotation::IsInOrigRect(const PointAUS& point) const {
  try {
    if (!GetPdfPage())
      return false;
    return KindHelpers::InOrigRect(KindHelpers::ReadOrigRect(*this, m_stamp), point);
  }
  VYK_KIND_CATCH(return false)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
