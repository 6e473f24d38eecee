/*
 * Finds tables on a page by running one matcher for their tops and another for their bottoms, then
 * pairing the hits into rectangles. Samples are split into a top and a bottom half on the way in
 * and rejoined by index in GetDatas, so both halves must receive the same samples in the same
 * order. State changes, training and storage also go to both halves, and GetState throws once they
 * differ. The static functions train a group of matchers, using the samples of the others as
 * negatives.
 */
#include "engine/ml/TableMatcher.h"

#include "engine/Raise.h"
#include "engine/properties/ExProperty.h"
#include "engine/properties/PropertyNode.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {
namespace ML {

TableMatcher::Data::Data(const ContentData& content, const Results& tables) {
  std::vector<double> tops, bottoms;
  tops.reserve(tables.size());
  bottoms.reserve(tables.size());
  for (const Rect& r : tables) {
    tops.push_back(r[1]);
    bottoms.push_back(r[3]);
  }
  for (const Rect& r : tables)
    if (!(r[3] - r[1] >= 1.0))
      WRT_THROW(wrongParam, r[3] - r[1]);
  y1Data = YMatcher::Data(content, tops);
  y2Data = YMatcher::Data(content, bottoms);
}

TableMatcher::TableMatcher(const std::wstring& name, const Datas& datas, SensorType sensorTypes,
                           ProgressMonitor* monitor)
    : Matcher(L"Table", name) {
  if (sensorTypes == 0)
    WRT_THROW(wrongParam);
  // The cast makes negative values fail as well, since their high bits are set; 5 (bits 1 and 4)
  // passes, 16 does not.
  if (static_cast<unsigned>(sensorTypes) & ~0xFu)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(static_cast<unsigned>(sensorTypes)));
  y1Matcher.SetSensorTypes(sensorTypes);
  y2Matcher.SetSensorTypes(sensorTypes);
  YMatcher::Datas tops, bottoms;
  tops.reserve(datas.size());
  bottoms.reserve(datas.size());
  for (const Data& d : datas) {
    tops.push_back(d.y1Data);
    bottoms.push_back(d.y2Data);
  }
  y1Matcher.AddDatas(tops, monitor);
  y2Matcher.AddDatas(bottoms, monitor);
}

TableMatcher::TableMatcher(const TableMatcher& other) : Matcher(other) {
  y1Matcher = other.y1Matcher;
  y2Matcher = other.y2Matcher;
}

TableMatcher& TableMatcher::operator=(const TableMatcher& other) {
  Matcher::operator=(other);
  y1Matcher = other.y1Matcher;
  y2Matcher = other.y2Matcher;
  return *this;
}

void TableMatcher::Clear() {
  Matcher::Clear();
  y1Matcher.Clear();
  y2Matcher.Clear();
}

void TableMatcher::Save(ExProperty& property, bool finalize, bool withDefaults, ProgressMonitor* monitor) const {
  // Runs first because it throws on an empty name, before either half's node is added.
  Matcher::Save(property, finalize, withDefaults, monitor);
  y1Matcher.Save(property.AddSub(L"Y1Matcher", true, false, Attrs()), finalize, withDefaults, monitor);
  y2Matcher.Save(property.AddSub(L"Y2Matcher", true, false, Attrs()), finalize, withDefaults, monitor);
}

void TableMatcher::Load(const Property& property, ProgressMonitor* monitor) {
  Clear();
  Matcher::Load(property, monitor);
  if (!property.HasSub(L"Y1Matcher"))
    WRT_THROW(wrongFormat);
  y1Matcher.Load(property.GetSub(L"Y1Matcher"), monitor);
  if (!property.HasSub(L"Y2Matcher"))
    WRT_THROW(wrongFormat);
  y2Matcher.Load(property.GetSub(L"Y2Matcher"), monitor);
  // Halves in different states would make GetState throw on nearly every later call, so such a
  // node is refused at loading.
  if (y1Matcher.GetState() != y2Matcher.GetState())
    WRT_THROW(wrongFormat, static_cast<int>(y1Matcher.GetState()), static_cast<int>(y2Matcher.GetState()));
}

Matcher::State TableMatcher::GetState() const {
  if (y1Matcher.GetState() != y2Matcher.GetState())
    WRT_THROW(inconsistency, static_cast<int>(y1Matcher.GetState()), static_cast<int>(y2Matcher.GetState()));
  return y1Matcher.GetState();
}

Matcher::SensorType TableMatcher::GetSensorTypes() const {
  if (GetState() == Finalized)
    WRT_THROW(operationNotAvailable);
  const SensorType top = y1Matcher.GetSensorTypes();
  const SensorType bottom = y2Matcher.GetSensorTypes();
  for (int bit : {1, 2, 4, 8})
    if ((top & bit) && !(bottom & bit))
      WRT_THROW(inconsistency);
  return top;
}

void TableMatcher::SetSensorTypes(SensorType types) {
  // All checks come before either half is touched, so a refused value leaves both as they were.
  if (GetState() == Finalized)
    WRT_THROW(operationNotAvailable);
  if (types == 0)
    WRT_THROW(wrongParam);
  if (static_cast<unsigned>(types) & ~0xFu)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(static_cast<unsigned>(types)));
  y1Matcher.SetSensorTypes(types);
  y2Matcher.SetSensorTypes(types);
}

void TableMatcher::AddData(const Data& data, ProgressMonitor* monitor) {
  if (GetState() == Finalized)
    WRT_THROW(operationNotAvailable);
  // Both halves get their part of the sample in one call, which keeps index i of one belonging to
  // index i of the other.
  y1Matcher.AddData(data.y1Data, monitor);
  y2Matcher.AddData(data.y2Data, monitor);
}

void TableMatcher::AddDatas(const Datas& datas, ProgressMonitor* monitor) {
  if (GetState() == Finalized)
    WRT_THROW(operationNotAvailable);
  YMatcher::Datas tops, bottoms;
  for (const Data& d : datas) {
    tops.push_back(d.y1Data);
    bottoms.push_back(d.y2Data);
  }
  y1Matcher.AddDatas(tops, monitor);
  y2Matcher.AddDatas(bottoms, monitor);
}

// Untrained can be set until the matcher is finalised, and Finalized only once it is trained.
// Trained is never accepted as a target.
void TableMatcher::SetState(State state) {
  const State now = GetState();
  switch (state) {
  case Untrained:
    if (now == Finalized)
      WRT_THROW(operationNotAvailable);
    break;
  case Trained: WRT_THROW(wrongParam);
  case Finalized:
    if (now == Untrained)
      WRT_THROW(operationNotAvailable);
    break;
  default: WRT_THROW(wrongParam, static_cast<int>(state));
  }
  y1Matcher.SetState(state);
  y2Matcher.SetState(state);
}

// Walks down the page remembering the latest top; the first bottom below it closes the table, and
// further bottoms are ignored until another top appears. Tops at 10 and 20 with bottoms at 50 and
// 60 give the single pair (20, 50).
std::vector<std::pair<double, double>> TableMatcher::PairHits(std::vector<std::pair<double, bool>> hits) {
  // Equal heights keep their input order, and Check lists tops first, so a top is seen before a
  // bottom at its own height.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<double, double>> tables;
  bool open = false;
  double top = 0;
  for (const auto& hit : hits) {
    if (hit.second) {
      top = hit.first;
      open = true;
    } else if (open && hit.first > top) {
      // A bottom at the very height of its top would close a table of no height.
      tables.emplace_back(top, hit.first);
      open = false;
    }
  }
  return tables;
}

TableMatcher::Results TableMatcher::Check(const ContentData& content) const {
  // Both Trained and Finalized matchers can check a page.
  if (GetState() == Untrained)
    WRT_THROW(operationNotAvailable);
  const YMatcher::Results tops = y1Matcher.Check(content);
  const YMatcher::Results bottoms = y2Matcher.Check(content);
  std::vector<std::pair<double, bool>> hits;
  hits.reserve(tops.size() + bottoms.size());
  for (double y : tops)
    hits.emplace_back(y, true);
  for (double y : bottoms)
    hits.emplace_back(y, false);
  // Ordering the page's sides here keeps x1 <= x2 in the results even when Left exceeds Right.
  const double x1 = std::min(content.Rect.Left, content.Rect.Right);
  const double x2 = std::max(content.Rect.Left, content.Rect.Right);
  Results tables;
  for (const auto& t : PairHits(std::move(hits)))
    tables.push_back(Rect{x1, std::min(t.first, t.second), x2, std::max(t.first, t.second)});
  return tables;
}

// Takes the negatives by value so that their halves can be moved out; a caller that passes with
// std::move avoids copying the samples.
bool TableMatcher::Train(Datas negatives, ProgressMonitor* monitor) {
  if (GetState() == Finalized)
    WRT_THROW(operationNotAvailable);
  YMatcher::Datas tops, bottoms;
  tops.reserve(negatives.size());
  bottoms.reserve(negatives.size());
  for (Data& d : negatives) {
    tops.push_back(std::move(d.y1Data));
    bottoms.push_back(std::move(d.y2Data));
  }
  negatives.clear();
  // Each result goes into its own variable because a direct && would skip the bottom half after a
  // failed top, leaving the two trained unequally.
  const bool top = y1Matcher.Train(std::move(tops), monitor);
  const bool bottom = y2Matcher.Train(std::move(bottoms), monitor);
  return top && bottom;
}

void TableMatcher::GetDatas(Datas& out) const {
  // Emptied before the state check, so after a throw the caller holds no stale samples.
  out.clear();
  if (GetState() == Finalized)
    WRT_THROW(operationNotAvailable);
  YMatcher::Datas tops, bottoms;
  y1Matcher.GetDatas(tops);
  y2Matcher.GetDatas(bottoms);
  if (tops.size() != bottoms.size())
    WRT_THROW(inconsistency, static_cast<unsigned long long>(tops.size()),
              static_cast<unsigned long long>(bottoms.size()));
  out.reserve(tops.size());
  for (size_t i = 0; i < tops.size(); ++i)
    out.emplace_back(std::move(tops[i]), std::move(bottoms[i]));
}

namespace {

// Validates the whole list before any training starts, so a null or finalised entry at the end
// does not leave earlier matchers already retrained.
void CheckEntries(const std::vector<std::shared_ptr<TableMatcher>>& matchers) {
  if (matchers.empty())
    WRT_THROW(wrongParam);
  for (size_t i = 0; i < matchers.size(); ++i) {
    if (!matchers[i])
      WRT_THROW(wrongParam, static_cast<unsigned long long>(i));
    if (matchers[i]->GetState() == Matcher::Finalized)
      WRT_THROW(operationNotAvailable, static_cast<unsigned long long>(i), matchers[i]->GetName());
  }
}

void Append(TableMatcher::Datas& to, const TableMatcher& from) {
  // GetDatas clears its argument, so the samples need a list of their own; passing the target
  // directly would drop what was gathered before.
  TableMatcher::Datas some;
  from.GetDatas(some);
  to.insert(to.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
}

} // namespace

// With three matchers, the first trains against the samples of the second and third, and so on.
// The first failure throws, and matchers handled before it keep their new training.
void TableMatcher::Train(const std::vector<std::shared_ptr<TableMatcher>>& matchers, ProgressMonitor* monitor) {
  CheckEntries(matchers);
  for (size_t i = 0; i < matchers.size(); ++i) {
    Datas negatives;
    for (size_t j = 0; j < matchers.size(); ++j)
      if (j != i)
        Append(negatives, *matchers[j]);
    if (!matchers[i]->Train(std::move(negatives), monitor))
      WRT_THROW(mlCannotTrain);
  }
}

// Trains the probe against the listed matchers, then each of them again with the probe's samples
// among the negatives. It works on the matchers themselves, not on copies, so their training
// changes; success shows only as the absence of an exception.
void TableMatcher::CheckAccuracy(std::shared_ptr<TableMatcher> probe,
                                 const std::vector<std::shared_ptr<TableMatcher>>& matchers, ProgressMonitor* monitor) {
  if (!probe)
    WRT_THROW(wrongParam);
  if (probe->GetState() == Finalized)
    WRT_THROW(operationNotAvailable, probe->GetName());
  CheckEntries(matchers);
  Datas negatives;
  for (const auto& m : matchers)
    if (m != probe)
      Append(negatives, *m);
  if (!probe->Train(std::move(negatives), monitor))
    WRT_THROW(mlCannotTrain);
  for (size_t i = 0; i < matchers.size(); ++i) {
    // A probe that is itself in the list was already trained above.
    if (matchers[i] == probe)
      continue;
    Datas others;
    for (size_t k = 0; k < matchers.size(); ++k)
      if (k != i)
        Append(others, *matchers[k]);
    Append(others, *probe);
    if (!matchers[i]->Train(std::move(others), monitor))
      WRT_THROW(mlCannotTrain);
  }
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
