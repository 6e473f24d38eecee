#include "app/Annotations/TextMarkupAnnotation.h"
