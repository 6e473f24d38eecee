#pragma once
// The record that opens a BIFF2 stream: its version and its kind (0x0010 a
// worksheet).
#include "engine/tokens/BIFFRecord.h"

class excelBOF : public BIFFRecord {
public:
  excelBOF(int version, int type) : m_version(version), m_type(type) {}
  void Write(Brevanteclor::WRT::LittleEndianWriter& writer) const override;

private:
  int m_version;
  int m_type;
};

