#pragma once
// The on-page item now lives in AnnotationViewItem.h; this name stays only so
// that the files that include it need no change while they are being moved.
#include "app/Annotations/AnnotationViewItem.h"
