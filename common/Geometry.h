#pragma once
// Coordinate-space geometry: every value carries its space in its type, and a
// matrix names the space it maps from and the one it maps to, so the compiler
// refuses mixing spaces up.
#include "common/Angle.h"
#include "common/Matrix.h"
#include "common/Offset.h"
#include "common/Point.h"
#include "common/Points.h"
#include "common/Rect.h"
#include "common/RectAlt.h"
#include "common/RightAngles.h"
#include "common/Segment.h"
#include "common/SimpleMatrix.h"
#include "common/Size.h"
