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

class ExProperty;
class Property;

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

  // "Name" (when set; all: always), one "PageGroup" a group (a group of one
  // page without tables is left out unless it or a group before it is
  // elastic), one "TS" a named structure. Matchers have no stored form yet:
  // a template with matchers is refused ("WRT::notImplemented").
  void Save(ExProperty& node, bool all) const;
  // Every load reads aside: a failure leaves the template as it was. The
  // current form: its children in any order ("Matcher" and "XTData"
  // "WRT::notImplemented", unknown ones "WRT::wrongFormat"), then page groups
  // that exist, neither overlap nor touch, at most one elastic, sorted by
  // pages; structures named, each name once. Named tables are bound by the
  // document that applies the template.
  void Load(const Property& node);
  // 8.0: the "PageGroup" children, which must cover the pages from 1 on
  // without a gap.
  void Load_8_0(const Property& node);
  // 7.0: the whole node is one table on every page.
  void Load_7_0_CL(const Property& node);
  void Load_7_0_Server(const Property& node);

  std::wstring Name;
  std::vector<std::shared_ptr<PageGroup>> PageGroups;
  std::vector<std::shared_ptr<TableStructure>> TSs;
  std::vector<std::shared_ptr<ML::TableMatcher>> Matchers;
};

} // namespace WRT
} // namespace Brevanteclor
