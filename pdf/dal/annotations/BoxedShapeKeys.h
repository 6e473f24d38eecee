#pragma once
// The keys that rectangles and ellipses drawn inside /Rect share: interior
// colour, border effect, inner indent, and /Rect kept inside the cloud
// margin. Each kind keeps them in its own part of the dictionary, chosen by
// its subtype (4 rectangle, 5 ellipse); every operation checks the
// dictionary ("MUZ::ERR_OBJECT_NOT_FOUND") and that subtype
// ("MUZ::ERR_INCONSISTENCY" with the subtype) first. Setters are given the
// kind's own step that marks the annotation dictionary modified.
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"

#include <cstdint>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace BoxedShapeKeys {

typedef std::function<void()> MarkModified;

// /RD; all -1 when absent; "MUZ::ERR_INCONSISTENCY" when it does not fit Rect.
InnerIndent GetInnerIndent(const Annotation& annotation, int32_t subtype);
// Checks the sums against Rect first ("MUZ::ERR_INCONSISTENCY"; negative
// insets "MUZ::ERR_WRONG_PARAM"), stores /RD and the new drawing as N.
void SetInnerIndent(Annotation& annotation, int32_t subtype, const InnerIndent& indent, const MarkModified& modify);
Annotation::ColorRGB GetInteriorColor(const Annotation& annotation, int32_t subtype);
// Nothing happens for the stored colour.
void SetInteriorColor(Annotation& annotation, int32_t subtype, const Annotation::ColorRGB& color,
                      const MarkModified& modify);
// No effect when there is no /BE.
enum ADP::Dictionary_BorderEffect::S GetBorderEffect(const Annotation& annotation, int32_t subtype);
void SetBorderEffect(Annotation& annotation, int32_t subtype, enum ADP::Dictionary_BorderEffect::S style,
                     const MarkModified& modify);
// "MUZ::ERR_MM_GENERAL_FAILURE" without /BE.
double GetBorderEffectIntensity(const Annotation& annotation, int32_t subtype);
// "MUZ::ERR_WRONG_PARAM" below 0 (NaN too).
void SetBorderEffectIntensity(Annotation& annotation, int32_t subtype, double intensity, const MarkModified& modify);
// The cloud margin from the current keys; 0 unless the border is cloudy.
double CloudMargin(const Annotation& annotation, int32_t subtype);
// Rect grown by the cloud margin.
RectAltUS GetRect(const Annotation& annotation, int32_t subtype);
// Stores the rectangle less the cloud margin as /Rect ((0,0,0,0) for one
// narrower or lower than twice the margin), stamping M, unless that equals
// the stored /Rect. "MUZ::ERR_WRONG_PARAM" for a side that is not finite.
void SetRect(Annotation& annotation, int32_t subtype, const RectAltUS& outer, const MarkModified& modify);

} // namespace BoxedShapeKeys
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
