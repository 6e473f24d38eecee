#pragma once
// The base of the trainable content matchers of the spreadsheet templates: a
// kind key fixed at construction and a name. Matchers are owned through their
// concrete class, so the base has no virtual destructor.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

class ExProperty;
class Property;
class ProgressMonitor;

namespace ML {

class Matcher {
public:
  // Bits of the sensor kinds: 1 text, 2 text ends, 4 horizontal rules, 8 vertical rule ends.
  typedef int SensorType;
  enum State : int { Untrained = 0, Trained = 1, Finalized = 2 };

  // What a sensor measures; the cropped band of the vertical-position matcher.
  class Data {
  public:
    virtual ~Data() {}
  };
  class ContentData;
  class Sensor;
  class TrivialTextSensor;
  class FullStringSensor;

  // An invalid name: "WRT::wrongParam" with the name.
  Matcher(const std::wstring& type, const std::wstring& name);
  explicit Matcher(const std::wstring& type) : Type(type) {}
  Matcher(const Matcher& other) = default;
  // Between matchers of one kind only ("WRT::inconsistency"); copies the name.
  Matcher& operator=(const Matcher& other);

  const std::wstring& GetName() const { return Name; }
  // An invalid name: "WRT::wrongParam", the name kept.
  void SetName(const std::wstring& name);

  virtual void Clear();
  // Writes "Type" and "Name"; an empty name: "WRT::inconsistency", nothing written.
  virtual void Save(ExProperty& property, bool finalize, bool withDefaults, ProgressMonitor* monitor) const;
  // Checks "Type" (missing or another kind: "WRT::wrongFormat"; "Scripts":
  // "WRT::notImplemented") before anything changes, then clears the whole
  // matcher and reads "Name".
  virtual void Load(const Property& property, ProgressMonitor* monitor);

protected:
  ~Matcher() {}

private:
  std::wstring Type;
  std::wstring Name;
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
