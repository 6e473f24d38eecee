// The band around a candidate height and the four sensors measured on it.
#include "engine/ml/YMatcher.h"

#include "engine/Raise.h"
#include "engine/ml/ContentFields.h"

#include <cmath>
#include <typeinfo>

namespace Brevanteclor {
namespace WRT {
namespace ML {

namespace {

// The reach of a sensor in y, on each side of its stored height. The bounds themselves are
// excluded: a sensor stored at 10 fires for heights above 7.5 and below 12.5, not at 7.5 or 12.5.
constexpr double kBandTolerance = 2.5;

// Both comparisons are strict, so a NaN on either side gives false and the sensor simply does not
// fire.
bool NearBand(double v, double c) { return c - kBandTolerance < v && v < c + kBandTolerance; }

// Throws std::bad_cast when a sensor is given data that is not a cropped band. Measure never goes
// on with the wrong kind of data.
const YMatcher::CroppedData& Band(const Matcher::Data& data) {
  return dynamic_cast<const YMatcher::CroppedData&>(data);
}

// The IsEqual methods call this only after the base has reported equality. An object of another
// class that gets that far ends in std::bad_cast, not in false.
template <class T> const T& Same(const Matcher::Sensor& other) { return dynamic_cast<const T&>(other); }

// The leading paths of one colour and width, when that is the sensor's.
size_t LeadingRun(const YMatcher::CroppedData& band, ARGB color, double width) {
  // Counting stops at the first path with another colour or width, and later paths of the same pen
  // are not reached. With pens A, A, B, A the result is 2 for A and 0 for B.
  size_t n = 0;
  while (n < band.VGs.size() && band.VGs[n].Color == color && band.VGs[n].Width == width)
    ++n;
  return n;
}

void ExpectCount(const std::vector<std::wstring>& items, size_t count) {
  // The check runs before an item is indexed, so the fixed positions the Load methods read are
  // known to exist. The count found goes into the error.
  if (items.size() != count)
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(items.size()));
}

} // namespace

// Fills the band with copies of the items that reach into the interval around y and moves them so
// that y becomes 0. Sensors therefore hold heights relative to the judged position and can be
// compared at another one. Earlier contents are dropped first, so a band can be filled again.
void YMatcher::CroppedData::Crop(const ContentData& source, OriginalSpace::Unit y, OriginalSpace::Unit halfHeight) {
  Rect = Rectangle();
  Texts.clear();
  VGs.clear();
  // Ordering the bounds makes a negative halfHeight act as its absolute value.
  const double lo = std::min(y - halfHeight, y + halfHeight);
  const double hi = std::max(y - halfHeight, y + halfHeight);
  // An open interval: an item exactly on a bound stays out, and a halfHeight of 0 gives an empty
  // band.
  auto inside = [&](double v) { return lo < v && v < hi; };
  for (const auto& t : source.Texts) {
    // One of the six points inside is enough. A text that merely spans the band, with all its
    // points beyond the bounds, is left out.
    if (!(inside(t.TopStart.y) || inside(t.TopEnd.y) || inside(t.BottomStart.y) || inside(t.BottomEnd.y) ||
          inside(t.BaselineStart.y) || inside(t.BaselineEnd.y)))
      continue;
    Texts.push_back(t);
    // Only the baseline points are made relative to y, and they are the ones the sensors below
    // read. The top and bottom points in the copy remain in page coordinates.
    Texts.back().BaselineStart.y -= y;
    Texts.back().BaselineEnd.y -= y;
  }
  for (const auto& vg : source.VGs) {
    // A path counts by the end points of its segments, so a segment that crosses the whole band
    // with both ends outside does not bring it in.
    bool reaches = false;
    for (const auto& s : vg.Segments)
      if (inside(s.start.y) || inside(s.end.y)) {
        reaches = true;
        break;
      }
    if (!reaches)
      continue;
    VGs.push_back(vg);
    // The path is taken whole, so segments outside the band are moved and kept too. A sensor can
    // therefore meet heights beyond halfHeight.
    for (auto& s : VGs.back().Segments) {
      s.start.y -= y;
      s.end.y -= y;
    }
  }
}

YMatcher::TrivialTextSensor::TrivialTextSensor() : Matcher::TrivialTextSensor(L"Content.TrivialText") {}

YMatcher::TrivialTextSensor::TrivialTextSensor(const ContentData::TrivialText& text)
    : Matcher::TrivialTextSensor(L"Content.TrivialText", text) {}

// Text and both x values must match exactly, and only the two heights have a tolerance. One
// matching text settles the result, so repeated texts do not raise it above 1.
double YMatcher::TrivialTextSensor::Measure(const Matcher::Data& data) const {
  for (const auto& t : Band(data).Texts)
    if (t.Text == Text && t.BaselineStart.x == X1 && NearBand(t.BaselineStart.y, Y1) && t.BaselineEnd.x == X2 &&
        NearBand(t.BaselineEnd.y, Y2))
      return 1.0;
  return 0.0;
}

bool YMatcher::TrivialTextSensor::IsEqual(const Sensor& other) const {
  // The comma expression runs the cast only for its exception and then yields true. The base has
  // already compared the values, as this class adds no fields of its own here.
  return Matcher::TrivialTextSensor::IsEqual(other) && (Same<TrivialTextSensor>(other), true);
}

YMatcher::TrivialTextInfoSensor::TrivialTextInfoSensor() : Sensor(L"Content.TrivialTextInfo") {}

YMatcher::TrivialTextInfoSensor::TrivialTextInfoSensor(const PointO& point, bool atStart, bool numberOnly)
    : Sensor(L"Content.TrivialTextInfo"), X(point.x), Y(point.y), AtStart(atStart), NumberOnly(numberOnly) {}

// Looks at one baseline end and ignores what the text says. Without NumberOnly a number fires the
// sensor as well, so one number can fire both variants.
double YMatcher::TrivialTextInfoSensor::Measure(const Matcher::Data& data) const {
  for (const auto& t : Band(data).Texts) {
    const PointO& p = AtStart ? t.BaselineStart : t.BaselineEnd;
    if (p.x == X && NearBand(p.y, Y) && (!NumberOnly || t.IsNumber))
      return 1.0;
  }
  return 0.0;
}

void YMatcher::TrivialTextInfoSensor::Load(std::vector<std::wstring>& items) {
  Sensor::Load(items);
  // Exactly these four items must be left once the base has loaded, in the order in which Save
  // appends them.
  ExpectCount(items, 4);
  X = ContentFields::ReadSensorNumber(items[0]);
  Y = ContentFields::ReadSensorNumber(items[1]);
  // The default given here must equal the one Save passes for the same flag. The same holds for
  // NumberOnly below.
  AtStart = ContentFields::ReadFlag(items[2], true);
  NumberOnly = ContentFields::ReadFlag(items[3], false);
  items.clear();
}

void YMatcher::TrivialTextInfoSensor::Save(bool withDefaults, std::vector<std::wstring>& items) const {
  Sensor::Save(withDefaults, items);
  items.push_back(ContentFields::Number15(X, withDefaults));
  items.push_back(ContentFields::Number15(Y, withDefaults));
  items.push_back(ContentFields::FlagText(AtStart, true, withDefaults));
  items.push_back(ContentFields::FlagText(NumberOnly, false, withDefaults));
}

bool YMatcher::TrivialTextInfoSensor::IsEqual(const Sensor& other) const {
  if (!Sensor::IsEqual(other))
    return false;
  const auto& o = Same<TrivialTextInfoSensor>(other);
  // Equality is exact, without the tolerance of Measure: two sensors 1 apart in Y can fire on the
  // same text and still be different.
  return X == o.X && Y == o.Y && AtStart == o.AtStart && NumberOnly == o.NumberOnly;
}

YMatcher::TrivialVGLineHSensor::TrivialVGLineHSensor() : Sensor(L"Content.TrivialVGLineH") {}

YMatcher::TrivialVGLineHSensor::TrivialVGLineHSensor(ARGB color, OriginalSpace::Unit y, OriginalSpace::Unit width)
    : Sensor(L"Content.TrivialVGLineH"), Y(y), Color(color), Width(width) {}

double YMatcher::TrivialVGLineHSensor::Measure(const Matcher::Data& data) const {
  const CroppedData& band = Band(data);
  const size_t run = LeadingRun(band, Color, Width);
  // Only segments with exactly equal heights count as horizontal. Crop subtracts the same y from
  // both ends, so a level segment stays level. The x range plays no part.
  for (size_t i = 0; i < run; ++i)
    for (const auto& s : band.VGs[i].Segments)
      if (s.start.y == s.end.y && NearBand(s.start.y, Y))
        return 1.0;
  return 0.0;
}

void YMatcher::TrivialVGLineHSensor::Load(std::vector<std::wstring>& items) {
  Sensor::Load(items);
  ExpectCount(items, 3);
  Y = ContentFields::ReadSensorNumber(items[0]);
  Color = ContentFields::ReadSensorColor(items[1]);
  Width = ContentFields::ReadSensorNumber(items[2]);
  items.clear();
}

void YMatcher::TrivialVGLineHSensor::Save(bool withDefaults, std::vector<std::wstring>& items) const {
  Sensor::Save(withDefaults, items);
  items.push_back(ContentFields::Number15(Y, withDefaults));
  items.push_back(ContentFields::ColorText(Color, withDefaults));
  items.push_back(ContentFields::Number15(Width, withDefaults));
}

bool YMatcher::TrivialVGLineHSensor::IsEqual(const Sensor& other) const {
  if (!Sensor::IsEqual(other))
    return false;
  const auto& o = Same<TrivialVGLineHSensor>(other);
  return Y == o.Y && Color == o.Color && Width == o.Width;
}

YMatcher::TrivialVGVectorVSensor::TrivialVGVectorVSensor() : Sensor(L"Content.TrivialVGVectorV") {}

YMatcher::TrivialVGVectorVSensor::TrivialVGVectorVSensor(const PointO& point, bool towardsGreaterY, ARGB color,
                                                         OriginalSpace::Unit width)
    : Sensor(L"Content.TrivialVGVectorV"), X(point.x), Y(point.y), TowardsGreaterY(towardsGreaterY), Color(color),
      Width(width) {}

double YMatcher::TrivialVGVectorVSensor::Measure(const Matcher::Data& data) const {
  const CroppedData& band = Band(data);
  const size_t run = LeadingRun(band, Color, Width);
  for (size_t i = 0; i < run; ++i)
    for (const auto& s : band.VGs[i].Segments) {
      // Vertical means exactly equal x, and a length of exactly 5 is still too short. Written as a
      // negated "greater than", the length test also drops a segment whose length is NaN.
      if (s.start.x != s.end.x || !(std::fabs(s.end.y - s.start.y) > 5) || s.start.x != X)
        continue;
      // The end found at Y is the upper one either way; the flag says
      // whether it must be the segment's first point or its second.
      if (TowardsGreaterY ? (NearBand(s.start.y, Y) && s.end.y > s.start.y)
                          : (NearBand(s.end.y, Y) && s.start.y > s.end.y))
        return 1.0;
    }
  return 0.0;
}

void YMatcher::TrivialVGVectorVSensor::Load(std::vector<std::wstring>& items) {
  Sensor::Load(items);
  // Five items in the order of Save: the point, the direction flag, then the pen.
  ExpectCount(items, 5);
  X = ContentFields::ReadSensorNumber(items[0]);
  Y = ContentFields::ReadSensorNumber(items[1]);
  TowardsGreaterY = ContentFields::ReadFlag(items[2], true);
  Color = ContentFields::ReadSensorColor(items[3]);
  Width = ContentFields::ReadSensorNumber(items[4]);
  items.clear();
}

void YMatcher::TrivialVGVectorVSensor::Save(bool withDefaults, std::vector<std::wstring>& items) const {
  Sensor::Save(withDefaults, items);
  items.push_back(ContentFields::Number15(X, withDefaults));
  items.push_back(ContentFields::Number15(Y, withDefaults));
  items.push_back(ContentFields::FlagText(TowardsGreaterY, true, withDefaults));
  items.push_back(ContentFields::ColorText(Color, withDefaults));
  items.push_back(ContentFields::Number15(Width, withDefaults));
}

bool YMatcher::TrivialVGVectorVSensor::IsEqual(const Sensor& other) const {
  if (!Sensor::IsEqual(other))
    return false;
  const auto& o = Same<TrivialVGVectorVSensor>(other);
  return X == o.X && Y == o.Y && TowardsGreaterY == o.TowardsGreaterY && Color == o.Color && Width == o.Width;
}

// Makes one sensor per text and does not merge duplicates, so two equal texts in the band give two
// equal sensors.
YMatcher::SensorList YMatcher::CollectTrivialTextSensors(const CroppedData& band) {
  SensorList out;
  for (const auto& t : band.Texts)
    out.push_back(std::make_shared<TrivialTextSensor>(t));
  return out;
}

YMatcher::SensorList YMatcher::CollectTrivialTextInfoSensors(const CroppedData& band) {
  SensorList out;
  for (const auto& t : band.Texts) {
    out.push_back(std::make_shared<TrivialTextInfoSensor>(t.BaselineStart, true, false));
    out.push_back(std::make_shared<TrivialTextInfoSensor>(t.BaselineEnd, false, false));
    // A number adds the two stricter sensors to the two general ones. A band of three texts, one
    // of them a number, gives 2 + 2 + 4 = 8 sensors.
    if (t.IsNumber) {
      out.push_back(std::make_shared<TrivialTextInfoSensor>(t.BaselineStart, true, true));
      out.push_back(std::make_shared<TrivialTextInfoSensor>(t.BaselineEnd, false, true));
    }
  }
  return out;
}

YMatcher::SensorList YMatcher::CollectTrivialVGLineHSensors(const CroppedData& band) {
  SensorList out;
  for (const auto& vg : band.VGs)
    for (const auto& s : vg.Segments)
      if (s.start.y == s.end.y)
        out.push_back(std::make_shared<TrivialVGLineHSensor>(vg.Color, s.start.y, vg.Width));
  return out;
}

// Picks segments by the same test as Measure, equal x and a length above 5, so the two conditions
// have to change together.
YMatcher::SensorList YMatcher::CollectTrivialVGVectorVSensors(const CroppedData& band) {
  SensorList out;
  for (const auto& vg : band.VGs)
    for (const auto& s : vg.Segments)
      if (s.start.x == s.end.x && std::fabs(s.end.y - s.start.y) > 5) {
        out.push_back(std::make_shared<TrivialVGVectorVSensor>(s.start, s.end.y > s.start.y, vg.Color, vg.Width));
        out.push_back(std::make_shared<TrivialVGVectorVSensor>(s.end, s.start.y > s.end.y, vg.Color, vg.Width));
      }
  return out;
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
