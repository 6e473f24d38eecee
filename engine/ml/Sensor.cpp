/*
 * Turns sensors into field lists and back, and decides when two sensors are the same feature. The
 * node-level Load and ToString split or join the node's value and hand the list to the virtual
 * Load and Save. Each override calls its base first, so the weight leads and the derived fields
 * follow. Loading consumes fields from the front, and reading and writing must therefore keep the
 * same order.
 */
#include "engine/ml/Sensor.h"

#include "engine/Raise.h"
#include "engine/ml/ContentFields.h"
#include "engine/properties/ExProperty.h"

namespace Brevanteclor {
namespace WRT {
namespace ML {

void Matcher::Sensor::Load(const Property& node) {
  if (node.name != Name)
    WRT_THROW(wrongFormat, node.name);
  std::vector<std::wstring> items = ContentFields::Split(node.value);
  // Dispatches to the derived class, which takes the weight through Sensor::Load and then its own
  // fields.
  Load(items);
}

void Matcher::Sensor::ToString(bool withDefaults, ExProperty& node) const {
  std::vector<std::wstring> items;
  Save(withDefaults, items);
  node.value = ContentFields::Join(items);
}

void Matcher::Sensor::Load(std::vector<std::wstring>& items) {
  if (items.empty())
    WRT_THROW(wrongFormat, 0);
  Weight = ContentFields::ReadWeight(items.front());
  items.erase(items.begin());
}

void Matcher::Sensor::Save(bool withDefaults, std::vector<std::wstring>& items) const {
  items.push_back(ContentFields::Number15(Weight, withDefaults));
}

// Copies the baseline ends only; the top and bottom points are not used, and the weight starts at
// 0.
Matcher::TrivialTextSensor::TrivialTextSensor(const std::wstring& name, const ContentData::TrivialText& text)
    : Sensor(name), Text(text.Text), X1(text.BaselineStart.x), Y1(text.BaselineStart.y), X2(text.BaselineEnd.x),
      Y2(text.BaselineEnd.y) {}

void Matcher::TrivialTextSensor::Load(std::vector<std::wstring>& items) {
  Sensor::Load(items);
  // The weight is already gone from the list, so five fields remain to be read: the digest and
  // four coordinates.
  if (items.size() < 5)
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(items.size()));
  Text = items[0];
  X1 = ContentFields::ReadSensorNumber(items[1]);
  Y1 = ContentFields::ReadSensorNumber(items[2]);
  X2 = ContentFields::ReadSensorNumber(items[3]);
  Y2 = ContentFields::ReadSensorNumber(items[4]);
  items.erase(items.begin(), items.begin() + 5);
  if (Text.empty())
    WRT_THROW(wrongFormat);
}

void Matcher::TrivialTextSensor::Save(bool withDefaults, std::vector<std::wstring>& items) const {
  Sensor::Save(withDefaults, items);
  items.push_back(Text);
  for (double v : {X1, Y1, X2, Y2})
    items.push_back(ContentFields::Number15(v, withDefaults));
}

bool Matcher::TrivialTextSensor::IsEqual(const Sensor& other) const {
  if (!Sensor::IsEqual(other))
    return false;
  // The name alone does not prove the class, so the cast is checked before any derived field is
  // read.
  const auto* o = dynamic_cast<const TrivialTextSensor*>(&other);
  return o && Text == o->Text && X1 == o->X1 && Y1 == o->Y1 && X2 == o->X2 && Y2 == o->Y2;
}

void Matcher::FullStringSensor::Load(std::vector<std::wstring>& items) {
  Sensor::Load(items);
  if (items.empty())
    WRT_THROW(wrongFormat, 0);
  String = items.front();
  items.erase(items.begin());
}

void Matcher::FullStringSensor::Save(bool withDefaults, std::vector<std::wstring>& items) const {
  Sensor::Save(withDefaults, items);
  items.push_back(String);
}

bool Matcher::FullStringSensor::IsEqual(const Sensor& other) const {
  // An empty string matches nothing, not even another empty one, in line with Score.
  if (!Sensor::IsEqual(other) || String.empty())
    return false;
  const auto* o = dynamic_cast<const FullStringSensor*>(&other);
  return o && String == o->String;
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
