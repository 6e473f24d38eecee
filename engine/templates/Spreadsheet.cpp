#include "engine/templates/Spreadsheet.h"

#include "engine/Raise.h"

#include <map>

namespace Brevanteclor {
namespace WRT {

ML::TableMatcher::TableMatcher(const std::wstring& name) { SetName(name); }

void ML::TableMatcher::SetName(const std::wstring& name) {
  if (!IsValidName(name))
    WRT_THROW(wrongParam, name);
  m_name = name;
}

Spreadsheet::Spreadsheet(const Spreadsheet& other) { *this = other; }

Spreadsheet& Spreadsheet::operator=(const Spreadsheet& other) {
  if (this == &other)
    return *this;
  Name = other.Name;
  // Named structures are copied once; the copied groups' tables are bound to the copies.
  std::map<const TableStructure*, std::shared_ptr<TableStructure>> copies;
  std::vector<std::shared_ptr<TableStructure>> tss;
  for (const auto& ts : other.TSs) {
    auto copy = std::make_shared<TableStructure>(*ts);
    copies[ts.get()] = copy;
    tss.push_back(copy);
  }
  std::vector<std::shared_ptr<PageGroup>> groups;
  for (const auto& group : other.PageGroups) {
    auto copy = std::make_shared<PageGroup>(*group);
    for (const auto& table : copy->GetTables()) {
      auto found = copies.find(table->GetTS().get());
      if (found != copies.end())
        table->SetTS(found->second);
    }
    groups.push_back(copy);
  }
  std::vector<std::shared_ptr<ML::TableMatcher>> matchers;
  for (const auto& m : other.Matchers)
    matchers.push_back(std::make_shared<ML::TableMatcher>(*m));
  TSs = std::move(tss);
  PageGroups = std::move(groups);
  Matchers = std::move(matchers);
  return *this;
}

void Spreadsheet::Clear() {
  Name.clear();
  PageGroups = {};
  TSs = {};
  Matchers = {};
}

bool Spreadsheet::IsFinalized() const {
  return !Matchers.empty() && Matchers.front()->GetState() == ML::TableMatcher::finalized;
}

bool Spreadsheet::HasMatcher(const std::wstring& name) const {
  for (const auto& m : Matchers)
    if (m->GetName() == name)
      return true;
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
