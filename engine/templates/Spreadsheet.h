#pragma once
// A user-defined spreadsheet template: page groups with their tables, the
// named table structures, and the matchers that find tables on new pages.
#include "engine/ErrorCodes.h"
#include "engine/ml/TableMatcher.h"
#include "engine/templates/CSData.h"
#include "engine/templates/PageGroup.h"
#include "engine/templates/TableStructure.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class ExProperty;
class Page;
namespace G9 {
struct Template;
}
class Property;
class ProgressMonitor;

class Spreadsheet {
public:
  Spreadsheet() {}
  // Deep: new page groups, structures and matchers.
  Spreadsheet(const Spreadsheet& other);
  Spreadsheet& operator=(const Spreadsheet& other);
  // Moved: the very groups, structures and matchers (what is bound to them stays bound).
  Spreadsheet(Spreadsheet&&) = default;
  Spreadsheet& operator=(Spreadsheet&&) = default;
  // From a 9.0 template: its name, every group and structure converted, no matchers.
  explicit Spreadsheet(const G9::Template& other);
  Spreadsheet& operator=(const G9::Template& other);

  void Clear();
  bool IsFinalized() const;
  bool HasMatcher(const std::wstring& name) const;

  // Empty, or a valid name ("WRT::wrongParam", unchanged otherwise).
  void SetName(const std::wstring& name);
  // The first structure of that exact name; none: "WRT::itemNotFound".
  TableStructure& GetTS(const std::wstring& name);
  const TableStructure& GetTS(const std::wstring& name) const;
  // A copy of ts under that name, in place of the first structure of the
  // name (whoever shares the old one keeps it) or appended.
  void SetTS(const std::wstring& name, const TableStructure& ts);
  bool HasTS(const std::wstring& name) const;
  std::vector<std::wstring> GetTSNames() const;
  std::vector<std::wstring> GetMatcherNames() const;
  // Renames a kind of table, its matcher and its structure; sections keep
  // the names they hold. A new name taken by either, or invalid:
  // "WRT::wrongParam", nothing changed.
  void Rename(const std::wstring& oldName, const std::wstring& newName);
  // The first matcher of that name; none: "WRT::wrongParam".
  void DeleteMatcher(const std::wstring& name);
  // The first structure of that name, if any.
  void DeleteTS(const std::wstring& name);

  // Pages with the tables marked on them, for training.
  struct InData {
    const Page* page = nullptr;
    ML::TableMatcher::Results tables;
  };
  typedef std::vector<InData> InDatas;
  // A new kind of table: its name, sensor kinds and samples.
  struct TrainData {
    std::wstring name;
    ML::Matcher::SensorType sensorTypes = 0;
    InDatas datas;
  };
  typedef std::vector<TrainData> TrainDatas;
  // The tables one matcher found on a page.
  struct OutData {
    std::wstring name;
    ML::TableMatcher::Results tables;
  };
  typedef std::vector<OutData> OutDatas;

  // "Name" (when set; withDefaults: always), one "PageGroup" a group (a group
  // of one page without tables is left out unless it or a group before it is
  // elastic), one "TS" a named structure, one "Matcher" a matcher (finalize:
  // trained sensors only).
  void Save(ExProperty& node, bool finalize, bool withDefaults, ProgressMonitor* monitor) const;
  // Every load starts from an empty template and reads in place: a failure
  // leaves what was read so far. The current form: its children in any order
  // ("XTData" "WRT::notImplemented", unknown ones "WRT::wrongFormat"), then
  // page groups that neither overlap nor touch, at most one elastic, sorted by
  // pages; structures named, each name once; matchers of one state, untrained
  // ones trained together; no section bound by name to a matcher. Without page
  // groups some structure must have a matcher of its name.
  void Load(const Property& node, ProgressMonitor* monitor);
  // 8.0: the "PageGroup" children, which must cover the pages from 1 on
  // without a gap; the monitor is not used.
  void Load_8_0(const Property& node, ProgressMonitor* monitor);
  // 7.0: the whole node is one table on every page.
  void Load_7_0_CL(const Property& node);
  void Load_7_0_Server(const Property& node);

  // The tables of every matcher on the page, earlier matchers first: a later
  // matcher's table that overlaps or touches (within 1) one kept before is
  // dropped and 18 ("WRT::mlUncertainMatch") goes into errors.
  OutDatas Match(const Page& page, std::set<ErrorCode>& errors, ProgressMonitor* monitor) const;
  // Whether a later matcher's table found gives way to a table kept: they
  // overlap with positive area (both non-empty), or one ends within 1 of
  // where the other begins.
  static bool Clashes(const ML::TableMatcher::Rect& kept, const ML::TableMatcher::Rect& found);
  // New matchers, then every matcher trained together. On failure the
  // template keeps its matchers as they were.
  void AddMatchers(const TrainDatas& datas, ProgressMonitor* monitor);
  // More samples for one matcher, then every matcher retrained with it as
  // the probe. On failure nothing changes.
  void UpdateMatcher(const std::wstring& name, const InDatas& datas, ProgressMonitor* monitor);

  const std::wstring& GetName() const { return Name; }
  // The lists; setting one copies the list, its elements stay shared.
  std::vector<std::shared_ptr<PageGroup>>& GetPageGroups() { return PageGroups; }
  const std::vector<std::shared_ptr<PageGroup>>& GetPageGroups() const { return PageGroups; }
  void SetPageGroups(const std::vector<std::shared_ptr<PageGroup>>& groups) { PageGroups = groups; }
  std::vector<std::shared_ptr<TableStructure>>& GetTSs() { return TSs; }
  const std::vector<std::shared_ptr<TableStructure>>& GetTSs() const { return TSs; }
  void SetTSs(const std::vector<std::shared_ptr<TableStructure>>& structures) { TSs = structures; }
  std::vector<std::shared_ptr<ML::TableMatcher>>& GetMatchers() { return Matchers; }
  const std::vector<std::shared_ptr<ML::TableMatcher>>& GetMatchers() const { return Matchers; }
  void SetMatchers(const std::vector<std::shared_ptr<ML::TableMatcher>>& matchers) { Matchers = matchers; }

private:
  std::wstring Name;
  std::vector<std::shared_ptr<PageGroup>> PageGroups;
  std::vector<std::shared_ptr<TableStructure>> TSs;
  std::vector<std::shared_ptr<ML::TableMatcher>> Matchers;
};

} // namespace WRT
} // namespace Brevanteclor
