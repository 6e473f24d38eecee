#pragma once
// A watermark: text (or any content) drawn from its own appearance stream,
// turned by a free angle and made translucent; rotation and opacity live in
// the streams themselves (their Matrix and a "GS0" graphics state), the
// fixed-print placement in /FixedPrint. Angles are clockwise on the page.
#include "pdf/dal/Font.h"
#include "pdf/dal/Image.h"
#include "pdf/Spaces.h"
#include "pdf/dal/annotations/Annotation.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Watermark : public Annotation {
public:
  typedef std::shared_ptr<Watermark> Ptr;
  enum Alignment { Left = 0, Centre = 1, Right = 2 };

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 22.
  Watermark(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new text watermark over rect: the text appearance below at full
  // opacity. "MUZ::ERR_WRONG_PARAM" for an empty text, no font, a size not
  // above 0 or no colour (the dictionary is then left without AP), then the
  // appearance's refusals.
  Watermark(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
            const std::wstring& text, Font::Ptr font, ContentSpace::Unit size, ColorRGB color, Alignment alignment,
            double spacing, const AngleDegs& angle, const std::wstring& name);

  // A new image watermark over rect: the image drawn at size, turned
  // by angle about its lower-left corner. "MUZ::ERR_WRONG_PARAM" for no
  // image or a size not above 0, "MUZ::ERR_OBJECT_NOT_FOUND" for an image
  // with neither XObject nor samples; the appearance is built before the
  // dictionary is filled.
  Watermark(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
            Image::Ptr image, const SizeUS& size, const AngleDegs& angle, const std::wstring& name);

  // A new registered form drawing the image in the unit square (BBox
  // [0 0 1 1]) with Matrix [w cos a, w sin a, -h sin a, h cos a, 0, 0],
  // a = 360 - angle: "/Im0 Do" for an XObject, else one inline image (an
  // indirect colour space named "CS0"), under "GS0" when the opacity is not
  // 1. Errors as the constructor's; "MUZ::ERR_WRONG_PARAM" (the opacity)
  // outside 0..1, and for numbers that are not finite;
  // "MUZ::ERR_INCONSISTENCY" for a colour space an inline image cannot
  // carry (the kind where one is at fault).
  FormPtrADP CreateAppStm(Image::Ptr image, const SizeUS& size, const AngleDegs& angle, double opacity,
                          Appearance appearance) const;
  // A new registered form showing the lines of text (split at each line
  // feed) in font under "F0" at size and colour, aligned left, centred or
  // right against the widest line, baselines (font box height) x
  // lineSpacing x size apart, the lowest line's font box starting at 0;
  // BBox the union of the glyph boxes, Matrix the turn by 360 - angle;
  // under "GS0" when the opacity is not 1. "MUZ::ERR_WRONG_PARAM" for an
  // empty text, no font, a size not above 0, no colour, an opacity outside
  // 0..1 (the opacity), another alignment (the number), or numbers that are
  // not finite; nothing is registered then.
  FormPtrADP CreateAppStm(std::wstring text, Font::Ptr font, ContentSpace::Unit size, ColorRGB color,
                          Alignment alignment, double lineSpacing, const AngleDegs& angle, double opacity,
                          Appearance appearance) const;
  // Brings one appearance stream to opacity: every graphics state of its
  // resources with both CA and ca gets the value (at 1 loses both); a stream
  // with none gets "GS0" and a "gs" in front of its content. False only for
  // opacity 1 when no state had both; "MUZ::ERR_INCONSISTENCY" for opacity 1
  // on a stream without graphics states, "MUZ::ERR_WRONG_PARAM" for no stream
  // or an opacity outside 0..1 (the opacity).
  bool UpdateAppStm(FormPtrADP stream, double opacity);
  // Turns one appearance stream clockwise by angle (its Matrix times the
  // turn); always true. "MUZ::ERR_WRONG_PARAM" for no stream. AngleDegs is a
  // double, so a call names this overload through its member pointer.
  bool UpdateAppStm(FormPtrADP stream, const AngleDegs& angle);

  // Moves or resizes the annotation; a FixedPrint's translations (Matrix e
  // and f, H and V) follow the change of size in proportion.
  void SetRect(const RectAltUS& rect) override;
  // The normal appearance's BBox; the Rect without one.
  RectAltC GetRectC() const;
  // The normal appearance's Matrix fitted into the Rect; identity without a
  // normal appearance. "KOB::operationNotAvailable" when its turned box or
  // the Rect has no area.
  MatrixC2US GetTransMtxF() const;
  // Clockwise, in [0, 360); 0 without a normal appearance.
  AngleDegs GetRotation() const;
  // Turns every stream about the Rect's centre; the Rect becomes the turned box.
  void SetRotation(const AngleDegs& angle);
  // The normal appearance's opacity (1 when it sets none).
  // "MUZ::ERR_PDF_STRUCTURE" without a normal appearance.
  double GetOpacity() const;
  // Every stream's opacity; a secondary stream left without one at opacity 1
  // is removed. "MUZ::ERR_WRONG_PARAM" outside 0..1.
  void SetOpacity(double opacity);
  // /FixedPrint: Matrix, H and V (identity and 0 without one). The setters
  // make the dictionary when missing and write even an equal value.
  MatrixUS2US GetMatrix() const;
  void SetMatrix(const MatrixUS2US& matrix);
  double GetTranslationHor() const;
  double GetTranslationVer() const;
  void SetTranslationHor(double h);
  void SetTranslationVer(double v);

private:
  void TransMtxF(double matrix[6]) const;
  void CheckWatermark() const;
  void ModifyForFixedPrint() const;
  FormPtrADP NormalForm() const;
};

// The size (width x height, content units) of the BBox that the text
// appearance gets for these lines: the union of their glyph boxes (the
// alignment moves lines within it only). Nothing is added to font's
// document. "MUZ::ERR_WRONG_PARAM" as the appearance's.
void MeasureWatermarkText(const std::wstring& text, const Font::ConstPtr& font, double size, double spacing,
                          double& width, double& height);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
