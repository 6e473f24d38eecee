#pragma once
// A weighted feature of page content: what it measures on a piece of content
// (1 present, 0 absent) and the weight training gives it. Stored as one
// node named by the sensor's kind whose value is its fields joined by ":".
#include "engine/ml/ContentData.h"
#include "engine/ml/Matcher.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace ML {

class Matcher::Sensor {
public:
  explicit Sensor(const std::wstring& name) : Name(name) {}
  virtual ~Sensor() {}

  std::wstring GetName() const { return Name; }
  double GetWeight() const { return Weight; }
  void SetWeight(double weight) { Weight = weight; }
  void AddWeight(double step) { Weight += step; }
  void ResetWeight() { Weight = 0; }
  double WeightedMeasure(const Data& data) const { return Weight * Measure(data); }

  // The node must bear this sensor's name ("WRT::wrongFormat").
  void Load(const Property& node);
  void ToString(bool withDefaults, ExProperty& node) const;

  virtual double Measure(const Data& data) const = 0;
  // Takes this class's fields from the front of the list.
  virtual void Load(std::vector<std::wstring>& items);
  virtual void Save(bool withDefaults, std::vector<std::wstring>& items) const;
  // The same feature; the weight is not compared.
  virtual bool IsEqual(const Sensor& other) const { return Name == other.Name; }
  virtual Sensor* Clone() const = 0;

protected:
  Sensor(const Sensor&) = default;
  Sensor& operator=(const Sensor&) = default;

private:
  std::wstring Name;
  double Weight = 0;
};

// A text by its digest with the ends of its baseline.
class Matcher::TrivialTextSensor : public Matcher::Sensor {
public:
  explicit TrivialTextSensor(const std::wstring& name) : Sensor(name) {}
  TrivialTextSensor(const std::wstring& name, const ContentData::TrivialText& text);
  using Sensor::Load;
  void Load(std::vector<std::wstring>& items) override;
  void Save(bool withDefaults, std::vector<std::wstring>& items) const override;
  bool IsEqual(const Sensor& other) const override;

  std::wstring Text;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// A whole string; no matcher of this program builds one.
class Matcher::FullStringSensor : public Matcher::Sensor {
public:
  explicit FullStringSensor(const std::wstring& name) : Sensor(name) {}
  FullStringSensor(const std::wstring& name, const std::wstring& string) : Sensor(name), String(string) {}
  double Score(const std::wstring& string) const { return !String.empty() && string == String ? 1.0 : 0.0; }
  using Sensor::Load;
  void Load(std::vector<std::wstring>& items) override;
  void Save(bool withDefaults, std::vector<std::wstring>& items) const override;
  bool IsEqual(const Sensor& other) const override;

  std::wstring String;
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
