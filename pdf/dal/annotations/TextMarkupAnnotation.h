#pragma once
// Text markup (highlight, underline, squiggly, strike-out): quadrilaterals
// over text, four points each. The points are handed over lower-left,
// lower-right, upper-right, upper-left (the first two span the bottom edge
// of the text); /QuadPoints stores each quadrilateral in the order viewers
// read it: upper-left, upper-right, lower-left, lower-right.
#include "common/Point.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class TextMarkupAnnotation : public MarkupAnnotation {
public:
  typedef std::shared_ptr<TextMarkupAnnotation> Ptr;
  typedef KOB::Point<UserSpace> PointUS;

  // "MUZ::ERR_WRONG_PARAM" (the subtype) unless the subtype is 8 to 11.
  TextMarkupAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Rect is the points' bounding box. "MUZ::ERR_WRONG_PARAM" (the count) for
  // no points or a count that is no multiple of 4; also for NaN or infinite
  // coordinates.
  TextMarkupAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, int32_t subtype,
                       const std::vector<PointUS>& quadPoints, double opacity, const std::wstring& name);

  // The stored quadrilaterals; an incomplete last quadrilateral is left
  // out; without /QuadPoints the corners of Rect.
  std::vector<PointUS> GetQuadPoints() const;
  // Stores the points and a fresh generated normal appearance.
  void SetQuadPoints(const std::vector<PointUS>& quadPoints);

  // Checks the points ("MUZ::ERR_WRONG_PARAM" with the count).
  static void CheckQuadPoints(const std::vector<PointUS>& quadPoints);
  // Their bounding box.
  static RectAltUS BoundingBox(const std::vector<PointUS>& quadPoints);

  // The kind's generated normal appearance: a new registered form over Rect.
  virtual FormPtrADP CreateAppStm(const std::vector<PointUS>& quadPoints, const ColorRGB& color, double opacity) const;
  // Replaces the colour operators of a form (and of the forms it uses) in
  // place; stroke colours for underline-like kinds, fill colours otherwise.
  bool UpdateAppStm(FormPtrADP form, const ColorRGB& color) const;
  // Gives a form (and its GS0) the opacity; true when it carries it now.
  bool UpdateAppStm(FormPtrADP form, double opacity) const;

  void SetColor(const ColorRGB& color) override;
  void SetOpacity(double opacity) override;
  // Highlights and underlines: their generated picture over the stored
  // quadrilaterals in the colour and opacity (highlights multiply, so the
  // text stays readable); nothing without a colour.
  bool GetMissingAppearance(std::string& content,
                            ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) const override;

protected:
  // The content of a generated appearance for points relative to Rect's corner.
  virtual std::string AppearanceContent(const std::vector<PointUS>& relative, const ColorRGB& color) const;
  // Whether the generated appearance strokes (underline, strike-out, squiggly).
  virtual bool Strokes() const { return false; }
  // Replaces N by a fresh generated appearance from the stored values.
  void Regenerate();
  // Every form of the appearance dictionary, each once.
  std::vector<FormPtrADP> AppearanceForms() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
