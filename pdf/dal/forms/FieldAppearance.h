#pragma once
// What the generated appearances of text, choice and signature fields share:
// the widget's box turned by its /MK /R, background, border in its style
// and the inner clip; the default-appearance font loaded for measuring and
// named in the stream's resources; refilling the widget's N, R and D
// streams.
#include "common/RectAlt.h"
#include "pdf/dal/forms/FormField.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Font;
}
namespace DAL {
namespace Helpers {
class BasicFont;
}

// Geometry and look of one widget, read anew for every build.
struct FieldFrame {
  double w = 0, h = 0; // the widget's size
  int32_t rotation = 0;
  double matrix[6] = {1, 0, 0, 1, 0, 0};
  // The box the content is drawn in (h by w for a quarter turn).
  double L = 0, B = 0, R = 0, T = 0;
  double bw = 0; // border width, at most half the smaller side
  int32_t style = 0;
  std::vector<double> bc, bg, dash;
  double Width() const { return R - L; }
  double Height() const { return T - B; }
};

// The default appearance of a field: font resource name, size (0 automatic)
// and colour, with the font program that shows the text. A damaged string
// reads as Helv, 0, black; a font that neither the form's /DR nor the
// standard fonts know is drawn as Helvetica under its name (logged).
struct FieldFont {
  std::string name;
  double size = 0;
  std::vector<double> color{0};
  ADP::Memory::SwapablePtr<ADP::Dictionary_Font> dictionary;
  std::shared_ptr<Helpers::BasicFont> program;
  // The advance of text in this font at size, in user-space units.
  double Width(const std::u16string& text, double size) const;
};

// The field and its ancestors, nearest first; bounded, stopped at a revisit.
std::vector<FormField::FieldPtrADP> FieldChain(const FormField::FieldPtrADP& field);

// A new field dictionary merged with its widget, registered, listed in the
// form's /Fields (the form made when missing, its /DR given Helvetica under
// "Helv") and in the page's /Annots: /FT type, /T name, /Ff flags, /DA Helv
// 10 black, /Rect rect, /P, /F flags, /H /N, /MK with the gray look (gray
// border, white background) or none (present but empty), /BS width 1
// solid. Checks come first: an empty core or page, a name with "." or a
// rectangle that is not finite are "MUZ::ERR_WRONG_PARAM" before anything
// is written.
FormField::FieldPtrADP NewFieldDictionary(const Core::Ptr& core, const FormField::PagePtrADP& page, int32_t type,
                                          uint32_t ff, uint32_t f, const std::u16string& name, const RectAltUS& rect,
                                          bool grayLook);

// The widget's size, turn, border and background. A size that is not finite
// reads as 0; bounded, as the kinds that lay out text need it, a finite one
// beyond the glyph engine's reach is taken at that limit. "KOB::wrongParam"
// for a negative width or height.
FieldFrame ReadFieldFrame(const FormField& field, bool bounded = true);
FieldFont ReadFieldFont(const FormField& field);
// The same read past the document's look cache, for the looks that read
// every input again on each build.
FieldFont ReadFieldFontAnew(const FormField& field);
// "re n" of the box, the background, the border and (with a border) the
// inner clip.
std::string FieldFrameContent(const FieldFrame& frame);
// The same content, kept for the document's present state (see
// FieldLookCache).
std::string FieldFrameText(const Core::Ptr& core, const FieldFrame& frame);
// Text as a string operand in the font's codes: "<hex>".
std::string FieldTextOperand(const FieldFont& font, const std::u16string& text);
// The text laid out in the box 0 0 width height less the insets, as
// content text (an empty text gives an empty text object); empty when the
// text area has no room (a tiny widget, a wide border). With lines, the
// boxes of the laid-out lines go there, first line first, relative to the
// box's lower-left corner.
std::string FieldTypeSet(const Core::Ptr& core, const FieldFont& font, double size, const std::wstring& text,
                         double width, double height, double insetX, double insetY, int horizontal, int vertical,
                         bool wrap, std::vector<KOB::RectAlt<UndefinedSpace>>* lines = nullptr);
// Fills stream: BBox, Matrix, the form's /DR copied (with the font named
// by font added when it is not there), the content.
void FillFieldStream(const Core::Ptr& core, const FormField::FormPtrADP& stream, const FieldFrame& frame,
                     const std::string& content, const FieldFont* font);
// The inset above and below a single line: half of what the box of height
// H less the border width bw leaves of the font's full height (its bounding
// box at size); negative when the font is taller than the box.
double FieldLineOffset(const FieldFont& font, double size, double H, double bw);
// Whether the widget's size changes when its rectangle becomes rect (exact
// comparison); "KOB::wrongParam" for a negative width or height of rect or
// of the widget's rectangle.
bool WidgetSizeChanges(const FormField& field, const RectAltUS& rect);

// Refills the widget's single N, R and D streams in place; state
// dictionaries are replaced by single streams and missing streams made, by
// make when given (a new indirect stream), else filled and registered here.
// A widget without /AP gets one only once its three streams are made: a
// failed build never leaves an /AP without /N.
void RebuildFieldStreams(const Core::Ptr& core, const FormField::FieldPtrADP& widget,
                         const std::function<void(FormField::Appearance, const FormField::FormPtrADP&)>& fill,
                         const std::function<FormField::FormPtrADP(FormField::Appearance)>& make = nullptr);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
