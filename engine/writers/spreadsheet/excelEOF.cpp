/*
 * Writes the closing record as a bare header with length 0.
 */
#include "engine/writers/spreadsheet/excelEOF.h"

using Brevanteclor::WRT::LittleEndianWriter;

void excelEOF::Write(LittleEndianWriter& writer) const { WriteHeader(writer, 0x000A, 0); }

