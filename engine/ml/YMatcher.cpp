// The vertical-position matcher: samples, sensors, states and stored form.
#include "engine/ml/YMatcher.h"

#include "engine/Raise.h"
#include "engine/ml/ContentFields.h"
#include "engine/ml/YMatcherSensorIndex.h"
#include "engine/properties/ExProperty.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/properties/PropertyTexts.h"
#include "engine/templates/PropertyNodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace ML {

namespace {

// Counts read from a file size no reserve beyond this.
constexpr size_t kMaxYMatcherReserve = 100000;

} // namespace

YMatcher::YMatcher(const std::wstring& type) : Matcher(type, L"Default") {}

// The samples are taken as given: unlike AddData, equal contents are not merged here. The matcher
// starts untrained and without sensors.
YMatcher::YMatcher(const std::wstring& type, const Datas& datas, SensorType types, ProgressMonitor*)
    : Matcher(type, L"Default") {
  if (types == 0)
    WRT_THROW(wrongParam);
  SensorTypes = types;
  Samples = datas;
}

YMatcher::YMatcher(const YMatcher& other) : Matcher(other) { *this = other; }

void YMatcher::CheckBandSensorTypes(SensorType types) {
  if (static_cast<unsigned>(types) & ~kBandSensorTypes)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(static_cast<unsigned>(types)));
}

void YMatcher::SetBandSensorTypes(SensorType types) {
  CheckBandSensorTypes(types);
  YMatcher::SetSensorTypes(types);
}

void YMatcher::LoadBand(const Property& property, ProgressMonitor* monitor) {
  Clear();
  YMatcher::Load(property, monitor);
  // Only an untrained load reads sensor types; a finalized one leaves them at the 0 set by Clear,
  // so there is nothing to test.
  if (TrainState == Untrained && (static_cast<unsigned>(SensorTypes) & ~kBandSensorTypes))
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(static_cast<unsigned>(SensorTypes)));
}

YMatcher& YMatcher::operator=(const YMatcher& other) {
  if (this == &other)
    return *this;
  Matcher::operator=(other);
  SelDist = other.SelDist;
  SensorTypes = other.SensorTypes;
  Samples = other.Samples;
  TrainState = other.TrainState;
  // Each sensor is cloned, so the two matchers share no Sensor object and a weight changed in one
  // does not show in the other.
  SensorList copies;
  copies.reserve(other.Sensors.size());
  for (const auto& s : other.Sensors)
    copies.push_back(std::shared_ptr<Sensor>(s->Clone()));
  Sensors = std::move(copies);
  return *this;
}

// The one way here for a finalized matcher to become untrained again, since SetState refuses that
// step. Sensor types end at 0, with which a harvest finds nothing.
void YMatcher::Clear() {
  Matcher::Clear();
  SelDist = 100.0;
  SensorTypes = 0;
  Samples.clear();
  Sensors.clear();
  TrainState = Untrained;
}

void YMatcher::SetContentSelDist(ContentSelDist value) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused along
  // with infinity. 0 passes.
  if (!(value >= 0.0 && value <= std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange, value);
  SelDist = value;
}

Matcher::SensorType YMatcher::GetSensorTypes() const {
  if (TrainState == Finalized)
    WRT_THROW(operationNotAvailable);
  return SensorTypes;
}

void YMatcher::SetSensorTypes(SensorType types) {
  if (TrainState == Finalized)
    WRT_THROW(operationNotAvailable);
  if (types == 0)
    WRT_THROW(wrongParam);
  // The sensors were gathered for the old types, so they go and training has to start again; the
  // samples stay.
  Sensors.clear();
  SensorTypes = types;
  TrainState = Untrained;
}

// Moves the matcher between states. Trained is refused as a target; Untrained can be reached from
// any state but Finalized and keeps the samples; Finalized needs a matcher that is not Untrained,
// and finalizing twice is allowed.
void YMatcher::SetState(State state) {
  switch (state) {
  case Untrained:
    if (TrainState == Finalized)
      WRT_THROW(operationNotAvailable);
    Sensors.clear();
    TrainState = Untrained;
    return;
  case Trained: WRT_THROW(wrongParam);
  case Finalized:
    if (TrainState == Untrained)
      WRT_THROW(operationNotAvailable);
    // Matching needs just the sensors and the selection distance, so the samples and types are
    // given up. From here on the methods that read or change them throw.
    Samples.clear();
    Samples.shrink_to_fit();
    SensorTypes = 0;
    TrainState = Finalized;
    return;
  }
  WRT_THROW(wrongParam, static_cast<int>(state));
}

// Adds a sensor unless an equal one is held, in which case the new one is dropped without an error
// and the held one keeps its weight. The scan is linear, so adding many distinct sensors costs
// quadratic time.
void YMatcher::AddSensor(std::shared_ptr<Sensor> sensor) {
  if (!sensor)
    WRT_THROW(wrongParam);
  for (const auto& s : Sensors)
    if (s->IsEqual(*sensor))
      return;
  // Room is made 100 places at a time, and just where the present capacity falls short: at size
  // 200 and capacity 200 it grows to 300, while after a larger reserve nothing happens.
  if (Sensors.size() % 100 == 0 && Sensors.capacity() < Sensors.size() + 100)
    Sensors.reserve(Sensors.size() + 100);
  Sensors.push_back(std::move(sensor));
}

void YMatcher::AddData(const Data& data, ProgressMonitor*) {
  if (TrainState == Finalized)
    WRT_THROW(operationNotAvailable);
  // The comparison is on the content part alone. Marked heights of a known content are replaced,
  // not joined: a sample with heights {100} followed by the same content with {250} leaves {250}.
  auto same = std::find_if(Samples.begin(), Samples.end(),
                           [&](const Data& d) { return static_cast<const ContentData&>(d) == data; });
  if (same != Samples.end())
    same->Ys = data.Ys;
  else
    Samples.push_back(data);
  Sensors.clear();
  TrainState = Untrained;
}

void YMatcher::AddDatas(const Datas& datas, ProgressMonitor* monitor) {
  if (TrainState == Finalized)
    WRT_THROW(operationNotAvailable);
  Samples.reserve(Samples.size() + datas.size());
  for (const Data& d : datas)
    AddData(d, monitor);
  // AddData has done this for each sample already; repeating it makes an empty list reset the
  // training too.
  Sensors.clear();
  TrainState = Untrained;
}

void YMatcher::GetDatas(Datas& out) const {
  // Cleared before the state test, so a caller that catches the exception holds an empty list and
  // not old samples.
  out.clear();
  if (TrainState == Finalized)
    WRT_THROW(operationNotAvailable);
  out = Samples;
}

// Rebuilds the sensor list from the samples: a band is cut around each marked height, the enabled
// kinds are collected from it, and AddSensor drops repeats. The training state is left as it is.
void YMatcher::HarvestSensors(ProgressMonitor* monitor) {
  Sensors.clear();
  const SensorType types = SensorTypes;
  // An estimate of 100 sensors per enabled kind and sample: types 0xF with 3 samples reserve 4 *
  // 100 * 3 = 1200 places. The list may still outgrow it.
  const size_t kinds = ((types & 1) != 0) + ((types & 2) != 0) + ((types & 4) != 0) + ((types & 8) != 0);
  Sensors.reserve(std::min<size_t>(kinds * 100 * Samples.size(), kMaxYMatcherReserve));
  ProgressReporter progress(monitor, 0, static_cast<int64_t>(Samples.size()), ProgressMonitor::TrainingTemplate);
  // Sensors already held, by kind and feature, so a repeated feature costs no scan.
  for (size_t i = 0; i < Samples.size(); ++i) {
    for (double y : Samples[i].Ys) {
      CroppedData band;
      // Heights in the band are relative to y, so the same feature at marked heights 300 and 520
      // gives equal sensors.
      band.Crop(Samples[i], y, SelDist);
      if (types & 1)
        for (auto& s : CollectTrivialTextSensors(band))
          AddSensor(s);
      if (types & 2)
        for (auto& s : CollectTrivialTextInfoSensors(band))
          AddSensor(s);
      if (types & 4)
        for (auto& s : CollectTrivialVGLineHSensors(band))
          AddSensor(s);
      // A rule reaching into the band is copied whole; an end of it beyond
      // the band is not a feature of the band (it tells the table's height,
      // which differs from page to page) and would outweigh the ends that
      // every page shares.
      if (types & 8)
        for (auto& s : CollectTrivialVGVectorVSensors(band))
          if (std::fabs(static_cast<const TrivialVGVectorVSensor&>(*s).Y) < std::fabs(SelDist))
            AddSensor(s);
    }
    progress.SetProgress(static_cast<int64_t>(i + 1));
  }
  // Has to come last: it counts over all bands, so the sensor list must be complete.
  KeepSharedSensors();
}

void YMatcher::KeepSharedSensors() {
  // The distinct marked bands: a height marked twice in one content is one band.
  std::vector<std::vector<size_t>> firing;
  // Pairs of sample index and height already counted. Contents are compared as well as indices
  // because the constructor and Load can leave equal samples in the list; counted twice, such a
  // sample would make its own features look shared.
  std::vector<std::pair<size_t, double>> seen;
  const SensorIndex index(Sensors);
  for (size_t i = 0; i < Samples.size(); ++i)
    for (double y : Samples[i].Ys) {
      bool again = false;
      for (const auto& s : seen)
        if (s.second == y && (s.first == i || static_cast<const ContentData&>(Samples[s.first]) == Samples[i]))
          again = true;
      if (again)
        continue;
      seen.emplace_back(i, y);
      CroppedData band;
      band.Crop(Samples[i], y, SelDist);
      firing.emplace_back();
      index.Hits(band, firing.back());
    }
  // With fewer than two distinct bands no sensor could reach a count of 2, so the whole harvest is
  // kept.
  if (firing.size() < 2)
    return;
  // Hits lists a sensor once per band at most, so the count is the number of bands it fires in.
  std::vector<unsigned> count(Sensors.size(), 0);
  for (const auto& hits : firing)
    for (size_t s : hits)
      ++count[s];
  // With bands firing {0,1}, {1,2} and {3}, the counts are 1, 2, 1, 1. Sensor 1 is kept as shared,
  // 3 is kept because its band has no shared sensor, and 0 and 2 go.
  std::vector<bool> keep(Sensors.size());
  for (size_t s = 0; s < Sensors.size(); ++s)
    keep[s] = count[s] >= 2;
  for (const auto& hits : firing)
    if (std::none_of(hits.begin(), hits.end(), [&](size_t s) { return count[s] >= 2; }))
      for (size_t s : hits)
        keep[s] = true;
  SensorList kept;
  kept.reserve(Sensors.size());
  for (size_t s = 0; s < Sensors.size(); ++s)
    if (keep[s])
      kept.push_back(std::move(Sensors[s]));
  Sensors = std::move(kept);
}

double YMatcher::Score(const ContentData& content, OriginalSpace::Unit y) const {
  CroppedData band;
  band.Crop(content, y, SelDist);
  double score = 0;
  for (const auto& s : Sensors)
    score += s->WeightedMeasure(band);
  return score;
}

bool YMatcher::ScanRange(const ContentData& content, double& from, double& to) const {
  // The limits start inverted, so content without texts and segments ends with from above to and
  // gives false.
  double minY = std::numeric_limits<double>::max();
  double maxY = std::numeric_limits<double>::lowest();
  auto take = [&](double y) {
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const auto& t : content.Texts)
    for (const PointO* p : {&t.TopStart, &t.TopEnd, &t.BottomStart, &t.BottomEnd, &t.BaselineStart, &t.BaselineEnd})
      take(p->y);
  for (const auto& vg : content.VGs)
    for (const auto& s : vg.Segments) {
      take(s.start.y);
      take(s.end.y);
    }
  // A height can have an item in its band up to SelDist away, hence the margin, cut to the page.
  // Items from 200 to 700 with SelDist 100 on a page from 0 to 800 give 100 to 800.
  from = std::max(minY - SelDist, content.Rect.Top);
  to = std::min(maxY + SelDist, content.Rect.Bottom);
  if (!(from <= to))
    return false;
  // 1.25 is the coarse step of Check and has to change with it. With 400000 positions, a range of
  // 500000 units or more is refused.
  if ((to - from) / 1.25 >= static_cast<double>(kMaxScanPositions))
    WRT_THROW(outOfRange, from, to);
  return true;
}

// Writes one of two forms: finalized, with the weighted sensors, or trainable, with types and
// samples. The second holds no sensors, so a trained matcher saved that way loads as untrained.
// The matcher itself does not change state.
void YMatcher::Save(ExProperty& property, bool finalize, bool withDefaults, ProgressMonitor* monitor) const {
  Matcher::Save(property, finalize, withDefaults, monitor);
  // The default can be left out because Load starts from Clear, which sets the same 100.0.
  if (withDefaults || SelDist != 100.0)
    property.AddSub(L"ContentSelDist", true, SelDist == 100.0, PropToStr(SelDist), Attrs());
  property.AddSub(L"IsFinalized", true, false, finalize ? L"true" : L"false", Attrs());
  if (finalize) {
    if (TrainState == Untrained)
      WRT_THROW(operationNotAvailable);
    ExProperty& sensors = property.AddSub(L"Sensors", true, false, Attrs());
    ProgressReporter progress(monitor, 0, static_cast<int64_t>(Sensors.size()), ProgressMonitor::Saving);
    for (size_t i = 0; i < Sensors.size(); ++i) {
      // A sensor of weight 0 adds nothing to a score, so it is not stored; the reloaded list may
      // be shorter than this one.
      if (Sensors[i]->GetWeight() != 0)
        Sensors[i]->ToString(withDefaults, sensors.AddSub(Sensors[i]->GetName(), true, false, Attrs()));
      progress.SetProgress(static_cast<int64_t>(i + 1));
    }
    return;
  }
  // A finalized matcher has given up its samples and types, so it can be saved in finalized form
  // only.
  if (TrainState == Finalized)
    WRT_THROW(operationNotAvailable);
  property.AddSub(L"SensorTypes", true, false, PropToStr(static_cast<uint32_t>(SensorTypes)), Attrs());
  ProgressReporter progress(monitor, 0, static_cast<int64_t>(Samples.size()), ProgressMonitor::Saving);
  for (size_t i = 0; i < Samples.size(); ++i) {
    Samples[i].Save(property.AddSub(L"Data", true, false, Attrs()), withDefaults, monitor);
    progress.SetProgress(static_cast<int64_t>(i + 1));
  }
}

void YMatcher::Load(const Property& property, ProgressMonitor* monitor) {
  // Clearing first gives an absent ContentSelDist its default. A throw further down leaves the
  // matcher partly loaded.
  Clear();
  Matcher::Load(property, monitor);
  if (property.HasSub(L"ContentSelDist")) {
    const Property& sel = property.GetSub(L"ContentSelDist");
    if (!sel.subs.empty())
      WRT_THROW(wrongFormat, sel.name);
    double v = 0;
    StrToProp(sel.value, v);
    // The setter checks the range, so a negative stored value is reported as outOfRange, not
    // wrongFormat.
    SetContentSelDist(v);
  }
  bool finalized = false;
  StrToProp(property.GetSub(L"IsFinalized").value, finalized);
  if (finalized) {
    TrainState = Finalized;
    if (!property.HasSub(L"Sensors"))
      WRT_THROW(wrongFormat);
    const Property& sensors = property.GetSub(L"Sensors");
    Sensors.reserve(sensors.subs.size());
    ProgressReporter progress(monitor, 0, static_cast<int64_t>(sensors.subs.size()), ProgressMonitor::Opening);
    int64_t done = 0;
    for (const Property& sub : sensors.subs) {
      std::shared_ptr<Sensor> sensor;
      if (sub.name == L"Content.TrivialText")
        sensor = std::make_shared<TrivialTextSensor>();
      else if (sub.name == L"Content.TrivialTextInfo")
        sensor = std::make_shared<TrivialTextInfoSensor>();
      else if (sub.name == L"Content.TrivialVGLineH")
        sensor = std::make_shared<TrivialVGLineHSensor>();
      else if (sub.name == L"Content.TrivialVGVectorV")
        sensor = std::make_shared<TrivialVGVectorVSensor>();
      else
        WRT_THROW(wrongFormat, sub.name);
      sensor->Load(sub);
      if (Sensors.size() % 100 == 0 && Sensors.capacity() < Sensors.size() + 100)
        Sensors.reserve(Sensors.size() + 100);
      // Pushed directly, without the equality scan of AddSensor: the stored list is taken entry
      // for entry, in its order.
      Sensors.push_back(sensor);
      progress.SetProgress(++done);
    }
    return;
  }
  TrainState = Untrained;
  if (!property.HasSub(L"SensorTypes"))
    WRT_THROW(wrongFormat);
  uint32_t types = 0;
  StrToProp(PropertyNodes::LeafValue(property.GetSub(L"SensorTypes")), types);
  // Checked before the cast, which then gets a value that fits 31 bits. Kinds above a band's four
  // are refused later, by LoadBand.
  if (types == 0 || types > 0x7FFFFFFFu)
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(types));
  SensorTypes = static_cast<SensorType>(types);
  const size_t n = property.CountSubs(L"Data");
  Samples.reserve(n);
  ProgressReporter progress(monitor, 0, static_cast<int64_t>(n), ProgressMonitor::Opening);
  int64_t done = 0;
  // Subs with other names are passed over here, and equal contents are not merged.
  for (const Property& sub : property.subs) {
    if (sub.name != L"Data")
      continue;
    Samples.emplace_back();
    Samples.back().Load(sub, monitor);
    progress.SetProgress(++done);
  }
}

void YMatcher::Data::Save(ExProperty& property, bool withDefaults, ProgressMonitor* monitor) const {
  property.AddSub(L"Type", true, false, L"ContentAndYs", Attrs());
  ContentData::Save(property.AddSub(L"ContentData", true, false, Attrs()), withDefaults, monitor);
  for (double y : Ys)
    property.AddSub(L"Y", true, false, PropToStr(y), Attrs());
}

void YMatcher::Data::Load(const Property& property, ProgressMonitor* monitor) {
  // Resets the base part alone, so the heights need their own clear; otherwise loading into a used
  // sample would add to its old heights.
  static_cast<ContentData&>(*this) = ContentData();
  Ys.clear();
  if (!property.HasSub(L"Type"))
    WRT_THROW(wrongFormat);
  // The subs may come in any order, but an unknown name is refused. Heights are appended in stored
  // order, and a sample without a Y is accepted.
  for (const Property& sub : property.subs) {
    try {
      if (sub.name == L"Type") {
        if (sub.value != L"ContentAndYs")
          WRT_THROW(wrongFormat, sub.value);
      } else if (sub.name == L"ContentData") {
        ContentData::Load(sub, monitor);
      } else if (sub.name == L"Y") {
        if (!sub.subs.empty())
          WRT_THROW(wrongFormat, sub.name);
        if (sub.value.empty())
          WRT_THROW(wrongFormat, sub.name);
        Ys.push_back(ContentFields::ReadCoordinate(sub.value));
      } else {
        WRT_THROW(wrongFormat, sub.name);
      }
    } catch (KOB::Errors& errors) {
      // Adds this level to the errors on their way up; the bare throw passes on the same exception
      // object.
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
