#pragma once
// A trainable finder of one horizontal edge of a kind of table: samples of
// page content with the marked edge heights, and weighted sensors of the band
// around a candidate height. A height matches when the weighted sum of the
// sensors that fire there is above the threshold.
#include "engine/ml/ContentData.h"
#include "engine/ml/Matcher.h"
#include "engine/ml/Sensor.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace ML {

class YMatcher : public Matcher {
public:
  typedef double ContentSelDist;
  typedef OriginalSpace::Unit Result;
  typedef std::vector<Result> Results;

  // One sample: a page content and the marked heights in it. Two samples are
  // the same sample when their contents are equal.
  class Data : public ContentData {
  public:
    Data() {}
    Data(const ContentData& content, const std::vector<double>& ys) : ContentData(content), Ys(ys) {}
    // Coordinates must be finite and page-scale ("WRT::wrongFormat").
    void Load(const Property& property, ProgressMonitor* monitor);
    void Save(ExProperty& property, bool withDefaults, ProgressMonitor* monitor) const;

    std::vector<double> Ys;
  };
  typedef std::vector<Data> Datas;

  // The band of content around one height, heights made relative to it.
  class CroppedData : public ContentData, public Matcher::Data {
  public:
    CroppedData() {}
    explicit CroppedData(const ContentData& content) : ContentData(content) {}
    void Crop(const ContentData& source, OriginalSpace::Unit y, OriginalSpace::Unit halfHeight);
  };

  class TrivialTextSensor : public Matcher::TrivialTextSensor {
  public:
    TrivialTextSensor();
    explicit TrivialTextSensor(const ContentData::TrivialText& text);
    double Measure(const Matcher::Data& data) const override;
    bool IsEqual(const Sensor& other) const override;
    Sensor* Clone() const override { return new TrivialTextSensor(*this); }
  };

  class TrivialTextInfoSensor : public Sensor {
  public:
    TrivialTextInfoSensor();
    TrivialTextInfoSensor(const PointO& point, bool atStart, bool numberOnly);
    double Measure(const Matcher::Data& data) const override;
    using Sensor::Load;
    void Load(std::vector<std::wstring>& items) override;
    void Save(bool withDefaults, std::vector<std::wstring>& items) const override;
    bool IsEqual(const Sensor& other) const override;
    Sensor* Clone() const override { return new TrivialTextInfoSensor(*this); }

    double X = 0, Y = 0;
    bool AtStart = true;
    bool NumberOnly = false;
  };

  class TrivialVGLineHSensor : public Sensor {
  public:
    TrivialVGLineHSensor();
    TrivialVGLineHSensor(ARGB color, OriginalSpace::Unit y, OriginalSpace::Unit width);
    double Measure(const Matcher::Data& data) const override;
    using Sensor::Load;
    void Load(std::vector<std::wstring>& items) override;
    void Save(bool withDefaults, std::vector<std::wstring>& items) const override;
    bool IsEqual(const Sensor& other) const override;
    Sensor* Clone() const override { return new TrivialVGLineHSensor(*this); }

    double Y = 0;
    ARGB Color = 0xFF000000u;
    double Width = 0;
  };

  class TrivialVGVectorVSensor : public Sensor {
  public:
    TrivialVGVectorVSensor();
    TrivialVGVectorVSensor(const PointO& point, bool towardsGreaterY, ARGB color, OriginalSpace::Unit width);
    double Measure(const Matcher::Data& data) const override;
    using Sensor::Load;
    void Load(std::vector<std::wstring>& items) override;
    void Save(bool withDefaults, std::vector<std::wstring>& items) const override;
    bool IsEqual(const Sensor& other) const override;
    Sensor* Clone() const override { return new TrivialVGVectorVSensor(*this); }

    double X = 0, Y = 0;
    bool TowardsGreaterY = true;
    ARGB Color = 0xFF000000u;
    double Width = 0;
  };

  typedef std::vector<std::shared_ptr<Sensor>> SensorList;

  static SensorList CollectTrivialTextSensors(const CroppedData& band);
  static SensorList CollectTrivialTextInfoSensors(const CroppedData& band);
  static SensorList CollectTrivialVGLineHSensors(const CroppedData& band);
  static SensorList CollectTrivialVGVectorVSensors(const CroppedData& band);

  // A scan tries no more positions than this ("WRT::outOfRange"): far beyond
  // any page, short of the point where a step no longer moves the position.
  static constexpr size_t kMaxScanPositions = 400000;

  explicit YMatcher(const std::wstring& type);
  // types 0: "WRT::wrongParam". Nothing is trained.
  YMatcher(const std::wstring& type, const Datas& datas, SensorType types, ProgressMonitor* monitor);
  YMatcher(const YMatcher& other);
  YMatcher& operator=(const YMatcher& other);

  void Clear() override;
  void Save(ExProperty& property, bool finalize, bool withDefaults, ProgressMonitor* monitor) const override;
  void Load(const Property& property, ProgressMonitor* monitor) override;
  virtual void SetSensorTypes(SensorType types);
  virtual void CreateSensors(ProgressMonitor* monitor) = 0;

  State GetState() const { return TrainState; }
  ContentSelDist GetContentSelDist() const { return SelDist; }
  // Below 0 or not finite: "WRT::outOfRange".
  void SetContentSelDist(ContentSelDist value);
  SensorType GetSensorTypes() const;
  void SetState(State state);
  void AddSensor(std::shared_ptr<Sensor> sensor);
  void AddData(const Data& data, ProgressMonitor* monitor);
  void AddDatas(const Datas& datas, ProgressMonitor* monitor);
  void GetDatas(Datas& out) const;
  const SensorList& GetSensors() const { return Sensors; }

  // Training: true when a pass judged every position right before the limit.
  bool Train(Datas negatives, ProgressMonitor* monitor);
  static void Train(const std::vector<std::shared_ptr<YMatcher>>& matchers, ProgressMonitor* monitor);
  static void CheckAccuracy(std::shared_ptr<YMatcher> probe, const std::vector<std::shared_ptr<YMatcher>>& matchers,
                            ProgressMonitor* monitor);

  // Matching: the heights found, ascending.
  Results Check(const ContentData& content) const;
  Result FilterResults(const ContentData& content, OriginalSpace::Unit from, OriginalSpace::Unit to) const;

  // The score of one height, straight from the sensors (no index).
  double Score(const ContentData& content, OriginalSpace::Unit y) const;
  // The heights a scan of the content steps through: false for none.
  bool ScanRange(const ContentData& content, double& from, double& to) const;

  // The sensors that fire on a band, found by lookup.
  class SensorIndex;

protected:
  // The four sensor kinds of a band, all the top and bottom matchers take:
  // a kind above them is "WRT::wrongParam" with the value.
  static constexpr unsigned kBandSensorTypes = 0xFu;
  static void CheckBandSensorTypes(SensorType types);
  // The top and bottom matchers' setter: a kind above the band's refused
  // first (also when finalized), then this class's setter.
  void SetBandSensorTypes(SensorType types);
  // Their load: cleared, this class's load, then an untrained matcher (read
  // with its sensor types) with a kind above the band's is "WRT::wrongFormat".
  void LoadBand(const Property& property, ProgressMonitor* monitor);
  // The harvest of the marked heights of the samples, by the enabled kinds.
  void HarvestSensors(ProgressMonitor* monitor);
  // Of several marked heights, the sensors that fire at two of them at least:
  // a feature seen at one marked height only is that sample's, not the
  // layout's. A marked height where none of those fires keeps its own.
  void KeepSharedSensors();

private:
  ContentSelDist SelDist = 100.0;
  SensorType SensorTypes = 0;
  Datas Samples;
  SensorList Sensors;
  double Threshold = 0.5;
  double TrainStep = 0.01;
  State TrainState = Untrained;
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
