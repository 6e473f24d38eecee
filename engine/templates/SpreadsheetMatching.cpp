// Matching a page against a template's matchers, and teaching them.
#include "engine/templates/Spreadsheet.h"

#include "common/ErrorData.h"
#include "engine/Raise.h"
#include "engine/ml/ContentData.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Brevanteclor {
namespace WRT {

namespace {

// Indexes 0 and 2 bound the rectangle on one axis, 1 and 3 on the other.
typedef ML::TableMatcher::Rect MatchRect;

// Written as a negation so that a NaN coordinate counts as empty.
bool IsEmptyRect(const MatchRect& r) { return !(r[0] < r[2] && r[1] < r[3]); }

// A failure of one step, held until the loop ends.
KOB::Errors Held(const char* where) {
  // Rethrows the exception being handled in order to sort it by type, so this must be called from
  // inside a catch block; elsewhere the bare throw would terminate the program. The result is a
  // copy and outlives the handler.
  try {
    throw;
  } catch (const KOB::Errors& errors) {
    return errors;
  } catch (const std::exception& e) {
    return KOB::Errors(KOB::ErrorCode::FromException(e), where, __LINE__);
  } catch (...) {
    return KOB::Errors(KOB::ErrorCode(GetErrorCodeName(unknown)), where, __LINE__);
  }
}

void CheckSample(const Spreadsheet::InData& sample) {
  if (!sample.page || sample.tables.empty())
    WRT_THROW(wrongParam);
  // The height must be at least 1: a table from 10 to 10.5 is refused with 0.5. The negated
  // comparison refuses NaN as well.
  for (const MatchRect& r : sample.tables)
    if (!(r[3] - r[1] >= 1.0))
      WRT_THROW(wrongParam, r[3] - r[1]);
}

} // namespace

bool Spreadsheet::Clashes(const MatchRect& e, const MatchRect& n) {
  if (!IsEmptyRect(e) && !IsEmptyRect(n) && e[2] > n[0] && e[3] > n[1] && n[2] > e[0] && n[3] > e[1])
    return true;
  // This test looks at indexes 1 and 3 only, so tables far apart on the other axis can clash too:
  // one ending at 50 and one beginning at 50.5 differ by 0.5. It also applies to empty rectangles.
  return std::fabs(e[1] - n[3]) < 1.0 || std::fabs(n[1] - e[3]) < 1.0;
}

Spreadsheet::OutDatas Spreadsheet::Match(const Page& page, std::set<ErrorCode>& errors,
                                         ProgressMonitor* monitor) const {
  errors.clear();
  OutDatas result;
  result.reserve(Matchers.size());
  // Built once and shared by all matchers, since it depends on the page alone.
  const ML::Matcher::ContentData content(page, true, true, monitor);
  bool failed = false;
  KOB::Errors held;
  for (const auto& matcher : Matchers) {
    try {
      ML::TableMatcher::Results found = matcher->Check(content);
      // A matcher that finds nothing gets no entry. One whose tables are all dropped below still
      // gets an entry, with an empty list.
      if (found.empty())
        continue;
      // Tables are compared with those of earlier matchers, not with others from the same matcher,
      // so the order of Matchers decides which table wins.
      for (const OutData& earlier : result)
        for (const MatchRect& e : earlier.tables)
          for (size_t i = 0; i < found.size();) {
            if (Clashes(e, found[i])) {
              // The index stays put after an erase, because the next table slides into this place:
              // with three tables, erasing number 1 moves number 2 there.
              found.erase(found.begin() + static_cast<std::ptrdiff_t>(i));
              errors.insert(mlUncertainMatch);
            } else {
              ++i;
            }
          }
      result.push_back(OutData{matcher->GetName(), std::move(found)});
    } catch (...) {
      // The first failure ends the loop, and the results gathered so far are not returned.
      held = Held(__PRETTY_FUNCTION__);
      failed = true;
      break;
    }
  }
  if (failed)
    throw held;
  return result;
}

void Spreadsheet::AddMatchers(const TrainDatas& datas, ProgressMonitor* monitor) {
  if (IsFinalized())
    WRT_THROW(operationNotAvailable);
  if (datas.empty())
    WRT_THROW(wrongParam);
  // All input checks stand before the try block, so refused input does not reach the handler that
  // sets the existing matchers to untrained.
  for (const TrainData& entry : datas) {
    if (!IsValidName(entry.name) || HasMatcher(entry.name))
      WRT_THROW(wrongParam, entry.name);
  }
  for (size_t i = 0; i < datas.size(); ++i)
    for (size_t j = i + 1; j < datas.size(); ++j)
      if (datas[i].name == datas[j].name)
        WRT_THROW(wrongParam, datas[i].name);
  for (const TrainData& entry : datas)
    for (const InData& sample : entry.datas)
      CheckSample(sample);
  // Remembers where the new matchers begin, so that the handler can cut them off again.
  const size_t before = Matchers.size();
  try {
    ProgressReporter whole(monitor, 0, 2, ProgressMonitor::Generic);
    Matchers.reserve(before + datas.size());
    bool drawn = false;
    bool failed = false;
    KOB::Errors held;
    for (const TrainData& entry : datas) {
      try {
        ProgressReporter steps(monitor, 0, 2, ProgressMonitor::Generic);
        std::vector<ML::Matcher::ContentData> contents;
        contents.reserve(entry.datas.size());
        {
          ProgressReporter pages(monitor, 0, static_cast<int64_t>(entry.datas.size()), ProgressMonitor::Generic);
          for (size_t j = 0; j < entry.datas.size(); ++j) {
            contents.emplace_back(*entry.datas[j].page, true, true, monitor);
            // Set once any page has been read. If no entry brings samples, the matchers are still
            // added but training is skipped.
            drawn = true;
            pages.SetProgress(static_cast<int64_t>(j + 1));
          }
        }
        steps.SetProgress(1);
        ML::TableMatcher::Datas samples;
        samples.reserve(contents.size());
        for (size_t j = 0; j < contents.size(); ++j)
          samples.emplace_back(contents[j], entry.datas[j].tables);
        Matchers.push_back(std::make_shared<ML::TableMatcher>(entry.name, samples, entry.sensorTypes, monitor));
        steps.SetProgress(2);
      } catch (...) {
        held = Held(__PRETTY_FUNCTION__);
        failed = true;
        break;
      }
    }
    if (failed)
      throw held;
    whole.SetProgress(1);
    // Training covers the whole list, the earlier matchers along with the new ones.
    if (drawn)
      ML::TableMatcher::Train(Matchers, monitor);
    whole.SetProgress(2);
  } catch (...) {
    // The new kinds go; the others keep their samples without their training.
    Matchers.resize(before);
    for (const auto& m : Matchers)
      m->SetState(ML::Matcher::Untrained);
    throw;
  }
}

void Spreadsheet::UpdateMatcher(const std::wstring& name, const InDatas& datas, ProgressMonitor* monitor) {
  if (datas.empty())
    WRT_THROW(wrongParam);
  if (IsFinalized())
    WRT_THROW(operationNotAvailable);
  auto at = std::find_if(Matchers.begin(), Matchers.end(), [&](const auto& m) { return m->GetName() == name; });
  if (at == Matchers.end())
    WRT_THROW(wrongParam, name);
  for (const InData& sample : datas)
    if (!sample.page)
      WRT_THROW(wrongParam);
  ProgressReporter whole(monitor, 0, 3, ProgressMonitor::Generic);
  // All page contents are built before the matcher is touched, so a page that fails here leaves it
  // without new samples.
  std::vector<ML::Matcher::ContentData> contents;
  contents.reserve(datas.size());
  {
    ProgressReporter pages(monitor, 0, static_cast<int64_t>(datas.size()), ProgressMonitor::Generic);
    for (size_t j = 0; j < datas.size(); ++j) {
      contents.emplace_back(*datas[j].page, true, true, monitor);
      pages.SetProgress(static_cast<int64_t>(j + 1));
    }
  }
  whole.SetProgress(1);
  ML::TableMatcher::Datas samples;
  samples.reserve(contents.size());
  for (size_t j = 0; j < contents.size(); ++j)
    samples.emplace_back(contents[j], datas[j].tables);
  // Holds the matcher by shared ownership, independent of the iterator. It remains an element of
  // Matchers, so the accuracy check receives it both as the probe and within the list.
  const std::shared_ptr<ML::TableMatcher> probe = *at;
  probe->AddDatas(samples, monitor);
  whole.SetProgress(2);
  ML::TableMatcher::CheckAccuracy(probe, Matchers, monitor);
  whole.SetProgress(3);
}

} // namespace WRT
} // namespace Brevanteclor
