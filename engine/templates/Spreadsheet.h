#pragma once
// A user-defined spreadsheet template: page groups with their tables, the
// named table structures, and the matchers that find tables on new pages.
#include "engine/templates/CSData.h"
#include "engine/templates/PageGroup.h"
#include "engine/templates/TableMatcher.h"
#include "engine/templates/TableStructure.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Spreadsheet {
public:
  Spreadsheet() {}
  // Deep: new page groups, structures and matchers.
  Spreadsheet(const Spreadsheet& other);
  Spreadsheet& operator=(const Spreadsheet& other);
  Spreadsheet(Spreadsheet&&) = default;
  Spreadsheet& operator=(Spreadsheet&&) = default;

  void Clear();
  bool IsFinalized() const;
  bool HasMatcher(const std::wstring& name) const;

  std::wstring Name;
  std::vector<std::shared_ptr<PageGroup>> PageGroups;
  std::vector<std::shared_ptr<TableStructure>> TSs;
  std::vector<std::shared_ptr<ML::TableMatcher>> Matchers;
};

} // namespace WRT
} // namespace Brevanteclor
