#pragma once
// The stamp table now lives with the stamp annotation; this name stays only so
// that the files that include it need no change while they are being moved.
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampTypes.h"
