#pragma once
// How a document's copy selection is forced (a mode kept with the selection;
// setting it clears the selection).
#include <QtGlobal>

namespace Brevanteclor {
namespace Vyk {

typedef qint32 SelectionForcing;

} // namespace Vyk
} // namespace Brevanteclor
