#pragma once
// The database road of template tables: rows handed to the engine's user.
#include "common/Errors.h"

#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// A row of a template table as handed to a database.
struct DBRecord {
  std::wstring name;
  std::vector<std::pair<std::wstring, std::wstring>> cells;
};

// Implemented by the engine's user; an empty list means the record was taken.
class DBConversionSink {
public:
  virtual KOB::Errors Put(const DBRecord& record) = 0;

protected:
  ~DBConversionSink() {}
};

} // namespace WRT
} // namespace Brevanteclor
