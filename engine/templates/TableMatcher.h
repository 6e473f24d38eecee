#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace ML {

// A trainable matcher of one structure's tables. Training and matching come
// with the table templates; until then a matcher knows its name and state.
class TableMatcher {
public:
  enum State : int { empty = 0, trained = 1, finalized = 2 };
  // One sensor kind per bit of the low four.
  typedef uint32_t SensorType;
  // An invalid name, sensor types 0 or above the low four bits: "WRT::wrongParam".
  TableMatcher(const std::wstring& name, SensorType sensorTypes);
  const std::wstring& GetName() const { return m_name; }
  void SetName(const std::wstring& name);
  State GetState() const { return m_state; }
  void SetState(State state) { m_state = state; }
  // Training: the pages and table rectangles given so far are kept; learning
  // from them comes with the table templates.
  struct InData {
    uint32_t page = 0;
    std::vector<std::pair<double, double>> bands;
  };
  void Train(const std::vector<InData>& data);
  const std::vector<InData>& GetTrainingData() const { return m_training; }

private:
  std::wstring m_name;
  State m_state = empty;
  SensorType m_sensorTypes;
  std::vector<InData> m_training;
};

} // namespace ML

} // namespace WRT
} // namespace Brevanteclor
