#include "engine/writers/spreadsheet/excelEOF.h"

namespace Brevanteclor {
namespace WRT {

void excelEOF::Write(LittleEndianWriter& writer) const { WriteHeader(writer, 0x000A, 0); }

} // namespace WRT
} // namespace Brevanteclor
