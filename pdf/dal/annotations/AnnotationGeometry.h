#pragma once
// What the drawn annotation kinds (square, circle, line, polygon, polyline,
// free text, squiggly, strike-out, sticky note) share: the values of their
// keys (interior colour, border effect, inner indent, line endings), the
// margin their drawing reaches beyond /Rect, and the operators of their
// generated drawings.
#include "pdf/dal/annotations/Annotation.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_BorderEffect;
class RectangleDiff;
} // namespace ADP

namespace DAL {

// Insets of the drawing from /Rect (stored in /RD as left, top, right,
// bottom). All four -1 stand for no /RD.
struct InnerIndent {
  double bottom = -1;
  double top = -1;
  double left = -1;
  double right = -1;
  bool IsAbsent() const { return bottom == -1 && top == -1 && left == -1 && right == -1; }
};

// A free text's callout line: two or three points. count says how many
// points are set (0 for none), so that negative coordinates are kept.
struct CalloutCoordinates {
  double x1 = -1, y1 = -1, x2 = -1, y2 = -1, x3 = -1, y3 = -1;
  int count = 0;
};

namespace AnnotationGeometry {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_BorderEffect> BorderEffectPtr;
typedef ADP::Memory::SwapablePtr<ADP::RectangleDiff> RectangleDiffPtr;

// "MUZ::ERR_OBJECT_NOT_FOUND" without a dictionary, "MUZ::ERR_INCONSISTENCY"
// (the subtype) when the dictionary is no longer of the kind.
void CheckKind(const Annotation& annotation, int32_t subtype);

// An interior colour array as a colour: components clamped to 0..1, a count
// other than 1, 3 or 4 is no colour; never throws.
Annotation::ColorRGB ReadColour(const std::vector<double>& components);
// The interior colour as the file gives it; one with a number outside 0..1
// reads as none, with a warning naming the annotation.
Annotation::ColorRGB ReadInteriorColour(const Annotation& annotation, const std::vector<double>& ic);
// The components of a colour as stored; true when they differ from stored.
bool ColourDiffers(const std::vector<double>& stored, const Annotation::ColorRGB& colour);

// Border effect: style 0 (none) or 1 (cloudy) and intensity.
int32_t BorderEffectStyle(const BorderEffectPtr& be);
// A direct dictionary that can be changed: a new one when absent, a copy of
// one that is an object of its own (it may be shared).
void PrepareBorderEffect(BorderEffectPtr& be);

// The setters the kinds with an interior colour and a border effect share.
// Each is given the kind's step that marks the annotation dictionary
// modified, and reaches the kind's stored key through its accessor again
// after that step: marking may make a dictionary written inside /Annots an
// object of its own.
typedef std::function<void()> MarkModified;
// Nothing happens for the stored colour; else /IC is replaced and M stamped.
void SetInteriorColour(Annotation& annotation, const std::function<std::vector<double>&()>& ic,
                       const Annotation::ColorRGB& colour, const MarkModified& modify);
// /BE made changeable, its /S set to style, M stamped.
void SetBorderEffectStyle(Annotation& annotation, const std::function<BorderEffectPtr&()>& be, int32_t style,
                          const MarkModified& modify);
// "MUZ::ERR_WRONG_PARAM" below 0 or not finite; else as the style.
void SetBorderEffectIntensity(Annotation& annotation, const std::function<BorderEffectPtr&()>& be, double intensity,
                              const MarkModified& modify);

// The insets as stored, all -1 when absent; the values are not checked.
InnerIndent ReadInnerIndent(const RectangleDiffPtr& rd);
// "MUZ::ERR_INCONSISTENCY" when the insets do not fit the rectangle (or are
// not finite).
void CheckInnerIndent(const InnerIndent& indent, const double* rect);
// Stores the insets in a new direct /RD (none for the absent value).
void WriteInnerIndent(RectangleDiffPtr& rd, const InnerIndent& indent);

// The margin of line endings (7 times the width, the width 1 for 0) and of a
// cloudy border (7 times intensity and width); the larger counts, between
// -1e6 and 1e6 (a negative width can make it negative).
double Margin(double borderWidth, bool endings, int32_t borderEffect, double intensity);
// rect grown by margin on every side; (0,0,0,0) when that would invert it.
RectAltUS Grow(const RectAltUS& rect, double margin);
// Its inverse for the setters: rect less margin on every side, (0,0,0,0)
// when the sides would cross (equal sides are kept). Non-finite values pass
// through for the base setter to refuse.
RectAltUS Shrink(const RectAltUS& rect, double margin);

// The generated drawings' prologue: stroke colour, fill colour, width (when
// not 1) and dash (when set).
void AppendStyle(ADP::Content::Operators& ops, const Annotation::ColorRGB& stroke, const Annotation::ColorRGB& fill,
                 double width, const LineDashPattern& dash);
void AppendStrokeColour(ADP::Content::Operators& ops, const Annotation::ColorRGB& colour);
void AppendFillColour(ADP::Content::Operators& ops, const Annotation::ColorRGB& colour);

// Whether an operator paints (or ends) a path: S s f F f* B B* b b* n.
bool IsPaintingOperator(int32_t type);

// A new registered form holding ops, with box as its /BBox.
FormPtrADP StoreForm(Core& core, const ADP::Content::Operators& ops, const RectAltUS& box);
// The kind's generated drawing stored as its normal appearance (a new
// direct /AP whose N is a new form over the stored /Rect); when the kind
// draws nothing, /AP is left out.
void StoreGeneratedAppearance(const Annotation& annotation, AnnotationPtrADP& dictionary, Core& core);

} // namespace AnnotationGeometry
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
