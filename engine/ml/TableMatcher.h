#pragma once
// The trainable matcher of one kind of table: a top matcher and a bottom
// matcher kept in step, whose hits pair into table rectangles spanning the
// page's width.
#include "engine/ml/Matcher.h"
#include "engine/ml/Y1Matcher.h"
#include "engine/ml/Y2Matcher.h"

#include <array>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace ML {

class TableMatcher : public Matcher {
public:
  // x1, y1, x2, y2 with x1 <= x2 and y1 <= y2.
  typedef std::array<OriginalSpace::Unit, 4> Rect;
  typedef std::vector<Rect> Results;

  // One sample: a page content with its tables' tops and bottoms.
  class Data {
  public:
    Data() {}
    // A table lower than 1: "WRT::wrongParam" with its height.
    Data(const ContentData& content, const Results& tables);
    Data(YMatcher::Data y1, YMatcher::Data y2) : y1Data(std::move(y1)), y2Data(std::move(y2)) {}
    YMatcher::Data y1Data;
    YMatcher::Data y2Data;
  };
  typedef std::vector<Data> Datas;

  TableMatcher() : Matcher(L"Table") {}
  // An invalid name or sensor types outside 1..15: "WRT::wrongParam". Not trained.
  TableMatcher(const std::wstring& name, const Datas& datas, SensorType sensorTypes, ProgressMonitor* monitor);
  TableMatcher(const TableMatcher& other);
  TableMatcher& operator=(const TableMatcher& other);

  void Clear() override;
  void Save(ExProperty& property, bool finalize, bool withDefaults, ProgressMonitor* monitor) const override;
  void Load(const Property& property, ProgressMonitor* monitor) override;

  // The halves' common state ("WRT::inconsistency" when they differ).
  State GetState() const;
  SensorType GetSensorTypes() const;
  void SetSensorTypes(SensorType types);
  void AddData(const Data& data, ProgressMonitor* monitor);
  void AddDatas(const Datas& datas, ProgressMonitor* monitor);
  void SetState(State state);
  Results Check(const ContentData& content) const;
  bool Train(Datas negatives, ProgressMonitor* monitor);
  void GetDatas(Datas& out) const;

  static void Train(const std::vector<std::shared_ptr<TableMatcher>>& matchers, ProgressMonitor* monitor);
  static void CheckAccuracy(std::shared_ptr<TableMatcher> probe,
                            const std::vector<std::shared_ptr<TableMatcher>>& matchers, ProgressMonitor* monitor);

  // Pairs sorted hits (position, top?) into tables: the nearest top before
  // each first bottom.
  static std::vector<std::pair<double, double>> PairHits(std::vector<std::pair<double, bool>> hits);

private:
  Y1Matcher y1Matcher;
  Y2Matcher y2Matcher;
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
