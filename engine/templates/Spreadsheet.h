#pragma once
// A user-defined spreadsheet template: page groups with their tables, the
// named table structures, and the matchers that find tables on new pages.
#include "engine/templates/PageGroupData.h"
#include "engine/templates/TableStructure.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace ML {

// A trainable matcher of one structure's tables. Training and matching come
// with the table templates; until then a matcher knows its name and state.
class TableMatcher {
public:
  enum State : int { empty = 0, trained = 1, finalized = 2 };
  explicit TableMatcher(const std::wstring& name);
  const std::wstring& GetName() const { return m_name; }
  void SetName(const std::wstring& name);
  State GetState() const { return m_state; }
  void SetState(State state) { m_state = state; }

private:
  std::wstring m_name;
  State m_state = empty;
};

} // namespace ML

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
