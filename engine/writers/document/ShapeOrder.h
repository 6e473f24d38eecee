#pragma once
// Reorderings of a page's shape list for writers that anchor shapes to the
// text: by their tops, then by bands of overlapping height each in the order
// the page draws them. A basic shape (the records moved and measured as a
// whole) is a run of line records of one path, or a polygon with its
// vertices. Iterators stand on a basic shape's first record in drawing
// order; every move is a splice, so a record is never lost or copied and
// iterators on records stay on them.
#include "engine/tokens/Iterator.h"
#include "engine/tokens/Shape.h"
#include "engine/tokens/ShapeBlock.h"

#include <cstdint>
#include <list>

namespace Brevanteclor {
namespace WRT {

typedef Iterator<std::list<Shape>> ShapeCursor;

// The basic shape's last record in drawing order; "WRT::unknown" on a vertex.
ShapeCursor LastShapeInBasic(ShapeCursor it);
// On to the record after the basic shape (the end when none follows).
void GoToNextBasicShape(ShapeCursor& it);
int32_t BasicShapeYMin(ShapeCursor it);
int32_t BasicShapeYMax(ShapeCursor it);
int32_t BasicShapeXMin(ShapeCursor it);
int32_t BasicShapeXMax(ShapeCursor it);

// The basic shapes from it on, top first (equal tops keep their order); it
// ends on the first of them, or empty when there were none.
void SortShapesByYMin(ShapeCursor& it);
// The basic shapes from it on, in the order SortShapesByYMin leaves, parted
// into bands of shapes reaching into one another's height; each band is put
// in drawing order and its extent appended to blocks. it ends on the first
// shape of the first band.
void SeparateAndSortShapesByZord(ShapeCursor& it, std::list<ShapeBlock>& blocks);

} // namespace WRT
} // namespace Brevanteclor
