#pragma once
// Property trees, their flat form and the texts of the basic value types.
#include "engine/properties/ExProperty.h"
#include "engine/properties/FlatProperty.h"
#include "engine/properties/PropertyNode.h"
#include "engine/properties/PropertyTexts.h"
