#include "common/ProgressReporter.h"

#include "common/ProgressMonitor.h"
#include "common/Raise.h"

#include <cmath>

namespace Brevanteclor {
namespace KOB {

namespace ProgressReporterDetail {

int64_t Clamp(int64_t value, int64_t a, int64_t b) {
  int64_t lo = a < b ? a : b, hi = a < b ? b : a;
  return value < lo ? lo : (value > hi ? hi : value);
}

// Nearest integer, halves away from zero, kept inside the 64-bit range so that
// the conversion is always defined.
int64_t RoundToInt64(double value) {
  if (value != value)
    return 0;
  if (value >= 9.2233720368547748e18)
    return INT64_MAX;
  if (value <= -9.2233720368547758e18)
    return INT64_MIN;
  return static_cast<int64_t>(std::llround(value));
}

} // namespace ProgressReporterDetail

ProgressReporter::ProgressReporter(ProgressMonitor *monitor, int64_t start, int64_t end)
    : m_monitor(monitor), m_start(start), m_end(end), m_enabled(true), m_low(start), m_high(end), m_scale(0),
      m_position(start), m_last(0), m_sent(false) {
  if (!m_monitor)
    return;
  if (start == end) {
    m_monitor = nullptr;
    return;
  }
  if (!m_monitor->Show(m_low, m_high)) {
    m_monitor = nullptr;
    return;
  }
  int64_t top = m_low > m_high ? m_low : m_high;
  m_last = top == INT64_MAX ? top : top + 1;
  // Differences in double: the integer differences of extreme ranges overflow.
  m_scale = (static_cast<double>(m_high) - static_cast<double>(m_low)) /
            (static_cast<double>(m_end) - static_cast<double>(m_start));
}

ProgressReporter::~ProgressReporter() {
  if (!m_monitor)
    return;
  try {
    m_monitor->End();
  } catch (...) {
    // A destructor that raises while "KOB::aborted" unwinds would end the program.
  }
}

void ProgressReporter::SetProgress(int64_t position) {
  namespace D = ProgressReporterDetail;
  if (!m_monitor)
    return;
  m_position = position;
  int64_t clamped = D::Clamp(position, m_start, m_end);
  double offset = static_cast<double>(clamped) - static_cast<double>(m_start);
  int64_t value = D::RoundToInt64(offset * m_scale + static_cast<double>(m_low));
  if (m_sent && value == m_last)
    return;
  if (m_enabled && m_monitor->IsAborted())
    KOB_THROW(aborted);
  m_monitor->SetProgress(D::Clamp(value, m_low, m_high));
  m_last = value;
  m_sent = true;
}

ProgressReporter &ProgressReporter::operator++() {
  SetProgress(m_position == INT64_MAX ? m_position : m_position + 1);
  return *this;
}

void ProgressReporter::operator++(int) { ++*this; }

bool ProgressReporter::IsAborted() const { return m_monitor ? m_monitor->IsAborted() : false; }

} // namespace KOB
} // namespace Brevanteclor
