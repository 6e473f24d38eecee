#pragma once
// The record that closes a BIFF2 stream; it has no body.
#include "engine/tokens/BIFFRecord.h"

namespace Brevanteclor {
namespace WRT {

class excelEOF : public BIFFRecord {
public:
  void Write(LittleEndianWriter& writer) const override;
};

} // namespace WRT
} // namespace Brevanteclor
