#pragma once
// The keys that closed and open outlines through vertices (polygons and
// polylines) share: the vertices, line endings, interior colour, border
// effect, and the margin of the endings and the cloud around /Rect. Each
// kind keeps them in its own part of the dictionary, chosen by its subtype
// (6 closed, 7 open); every operation checks the dictionary
// ("MUZ::ERR_OBJECT_NOT_FOUND") and that subtype ("MUZ::ERR_INCONSISTENCY"
// with the subtype) first. Setters are given the kind's own step that marks
// the annotation dictionary modified.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/dal/annotations/Annotation.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace VertexOutlineKeys {

typedef KOB::Point<UserSpace> PointUS;
typedef ADP::Dictionary_Annotation::LineEndingStyle LineEndingStyle;
typedef std::function<void()> MarkModified;

// The vertices; "MUZ::ERR_INCONSISTENCY" for an odd count of numbers.
std::vector<PointUS> GetPoints(const Annotation& annotation, int32_t subtype);
// Stores the vertices (NaN and infinite refused, "MUZ::ERR_WRONG_PARAM")
// and removes the appearance dictionary; an equal list is written again.
void SetPoints(Annotation& annotation, int32_t subtype, const std::vector<PointUS>& points,
               const MarkModified& modify);
void GetLineEnding(const Annotation& annotation, int32_t subtype, LineEndingStyle& start, LineEndingStyle& end);
// Removes the appearance dictionary, then stores /LE as given (stamping M)
// unless both endings are the stored ones.
void SetLineEnding(Annotation& annotation, int32_t subtype, LineEndingStyle start, LineEndingStyle end,
                   const MarkModified& modify);
// 1, 3 or 4 numbers as a colour, any other count as none; a number outside
// 0..1 drops the value (a warning, no colour) and leaves it stored as read.
Annotation::ColorRGB GetInteriorColor(const Annotation& annotation, int32_t subtype);
void SetInteriorColor(Annotation& annotation, int32_t subtype, const Annotation::ColorRGB& color,
                      const MarkModified& modify);
// No effect when there is no /BE.
enum ADP::Dictionary_BorderEffect::S GetBorderEffect(const Annotation& annotation, int32_t subtype);
void SetBorderEffect(Annotation& annotation, int32_t subtype, enum ADP::Dictionary_BorderEffect::S style,
                     const MarkModified& modify);
// "MUZ::ERR_MM_GENERAL_FAILURE" without /BE.
double GetBorderEffectIntensity(const Annotation& annotation, int32_t subtype);
void SetBorderEffectIntensity(Annotation& annotation, int32_t subtype, double intensity, const MarkModified& modify);
// Stores the outer rectangle less the margin as /Rect ((0,0,0,0) for one
// narrower or lower than twice the margin), stamping M, unless that equals
// the stored /Rect. "MUZ::ERR_WRONG_PARAM" for a side that is not finite.
void SetRect(Annotation& annotation, int32_t subtype, const RectAltUS& outer, const MarkModified& modify);
// The larger of the endings' size and the cloud margin, from the current keys.
double OuterMargin(const Annotation& annotation, int32_t subtype);
// Marks the dictionary and removes /AP, when there is one.
void DropAppearance(Annotation& annotation, const MarkModified& modify);

} // namespace VertexOutlineKeys
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
