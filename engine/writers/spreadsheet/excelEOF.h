#pragma once
// The record that closes a BIFF2 stream; it has no body.
#include "engine/tokens/BIFFRecord.h"

class excelEOF : public BIFFRecord {
public:
  void Write(Brevanteclor::WRT::LittleEndianWriter& writer) const override;
};

