#pragma once
// The database road of template tables: rows handed to the engine's user.
#include "common/Errors.h"

#include <list>
#include <string>
#include <utility>

namespace Brevanteclor {
namespace WRT {

// One row of a template table: the name of its table structure and one
// (column name, value) field per column that is not skipped, in line order.
struct DBRecord {
  std::wstring name;
  std::list<std::pair<std::wstring, std::wstring>> fields;
};

// Implemented and owned by the engine's user; an empty list means the record
// was stored. Called on the conversion's writer thread, one record at a time.
class DBConversionSink {
public:
  virtual KOB::Errors WriteRecord(const DBRecord& record) = 0;

protected:
  ~DBConversionSink() {}
};

} // namespace WRT
} // namespace Brevanteclor
