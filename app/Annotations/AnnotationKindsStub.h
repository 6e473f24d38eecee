#pragma once
// The kind models now live in their own files (AnnotationKinds.h gathers
// them); this name stays only so that the files that include it need no
// change while they are being moved.
#include "app/Annotations/AnnotationKinds.h"
