#pragma once
// Text written straight on the page in a box, with an optional callout line
// ending in a line-ending shape, a cloudy border and insets of the text box
// from /Rect.
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/dal/PathUS.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class FreeText : public MarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<FreeText> Ptr;
  typedef ADP::Dictionary_Annotation::LineEndingStyle LineEndingStyle;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 2.
  FreeText(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new free text: the markup entries and /DA "1 0 0 rg /Helv 7.92 Tf".
  FreeText(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
           const std::wstring& name);

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype).
  std::string GetDefaultAppearance() const;
  void SetDefaultAppearance(const std::string& da);
  typedef enum ADP::Dictionary_Annotation::FreeText::Q Justification;
  typedef enum ADP::Dictionary_BorderEffect::S BorderEffectStyle;

  // /Q: 0 left, 1 centred, 2 right. Any value is stored; one outside the
  // list writes no /Q and draws left-justified.
  Justification GetTextJustification() const;
  void SetTextJustification(Justification q);
  std::u16string GetDefaultStyle() const;
  void SetDefaultStyle(const std::u16string& style);
  // /CL with its count of points (0 when absent or of another length).
  CalloutCoordinates GetCalloutCoordinates() const;
  // Stores count points (0 removes /CL; 2 or 3, else "MUZ::ERR_WRONG_PARAM";
  // coordinates must be finite). Negative coordinates are kept.
  void SetCalloutCoordinates(const CalloutCoordinates& callout);
  BorderEffectStyle GetBorderEffect() const;
  // Any value is stored; /M is not stamped.
  void SetBorderEffect(BorderEffectStyle style);
  // "MUZ::ERR_MM_GENERAL_FAILURE" without /BE.
  double GetBorderEffectIntensity() const;
  void SetBorderEffectIntensity(double intensity);
  // /RD; all -1 when absent; "MUZ::ERR_INCONSISTENCY" when left + right or
  // top + bottom exceed the stored Rect, then "MUZ::ERR_WRONG_PARAM" for a
  // negative inset.
  InnerIndent GetInnerIndent() const;
  void SetInnerIndent(const InnerIndent& indent);
  LineEndingStyle GetLineEndingStyle() const;
  // Any value is stored; one outside the ten shapes draws no ending and
  // writes no /LE.
  void SetLineEndingStyle(LineEndingStyle style);
  // The line colour (the first RG of the normal appearance) and the text
  // colour (the first rg of its last text object) in an output colour space;
  // "MUZ::ERR_WRONG_PARAM" when the appearance sets none, the text colour
  // "MUZ::ERR_NOT_INITIALIZED" without a normal appearance.
  std::vector<double> GetLineColor(ColorSpace colorSpace) const;
  std::vector<double> GetTextColor(ColorSpace colorSpace) const;
  // Patch a copy of the normal appearance; without one, the line colour
  // goes to C and the text colour to /DA (no empty appearance is made).
  void SetLineColor(ColorSpace colorSpace, const std::vector<double>& values);
  void SetTextColor(ColorSpace colorSpace, const std::vector<double>& values);
  // Only "", "FreeTextCallout" and "FreeTextTypeWriter" ("MUZ::ERR_WRONG_PARAM").
  void SetIntent(const std::string& intent) override;

  // The callout's ending shape as the active appearance draws it, in the
  // stream's own coordinates (no form matrix); empty without an appearance,
  // with /LE None, or when the stream strokes no closed path;
  // "MUZ::ERR_PDF_SYNTAX" when the operators after the first close-and-stroke
  // do not draw the shape /LE names.
  PathUS GetLineEnding() const;

  // Rect grown by the larger of the ending's size and the cloud margin.
  RectAltUS GetRect() const override;
  // Stores rect less that margin, (0,0,0,0) for one narrower or lower than
  // twice the margin. /CL and /RD stay where they are.
  void SetRect(const RectAltUS& rect) override;

  // The font size and text colour components of a default appearance
  // string (9 and black when it names none).
  static void ParseDefaultAppearance(const std::string& da, double& size, std::vector<double>& colour);

private:
  friend struct FreeTextLineEndingAccess; // the tests reach the two list forms
  // The ending shape read from the operators that follow the first s.
  void LoadLineEnding(const ADP::Content::Operators& operators, PathUS& path) const;
  // Its inverse: appends the shape's operators (filled where the shape can
  // be); "MUZ::ERR_WRONG_FORMAT" and nothing appended for a path of another
  // shape than /LE names.
  // The path is only read.
  void SaveLineEnding(ADP::Content::Operators& operators, PathUS& path, bool fill);
  double OuterMargin() const;
  std::vector<double> ReadColour(bool text, ColorSpace colorSpace) const;
  void WriteColour(bool text, ColorSpace colorSpace, const std::vector<double>& values);

private:
  // The drawing from its keys for the drawings of a page and its items
  // (AnnotationLooks); its own RenderMissing draws as it is asked to.
  friend class AnnotationLooks;
  // The text of /Contents in the box (Rect less /RD) with the font, size
  // and colour of /DA (Helvetica for any font), justified by /Q, over a
  // background of C, with the callout line and its ending in the text
  // colour; nothing without text, background or callout.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                 const RectAltUS& rect) const;
  // The font the drawing names.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> LookResources() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
