#pragma once
// The colon-joined text forms of the matchers' stored items: splitting,
// number fields.
#include "engine/page/Spaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
}
namespace WRT {
namespace ML {
namespace ContentFields {

// Split at every ":", empty fields kept.
std::vector<std::wstring> Split(const std::wstring& value);
std::wstring Join(const std::vector<std::wstring>& fields);
// A content number: default stream form (6 significant digits), empty for 0
// unless withDefaults.
std::wstring Number6(double value, bool withDefaults);
// A weight or position: the shortest text that reads back equal, empty for 0
// unless withDefaults.
std::wstring Number15(double value, bool withDefaults);
// Empty is 0; otherwise the whole field as a "C" number, any size, read by the
// common library ("KOB::wrongFormat"). An infinity or a NaN is refused too
// ("WRT::wrongFormat" with the text): held, it would be saved back as a
// number no reader takes, and a NaN item equals nothing, so its repeats
// would all load.
double ReadCoordinate(const std::wstring& field);
// A sensor's own position or width: empty is 0; otherwise the whole item as a
// "C" number, any size, read by the common library ("KOB::wrongFormat"). A
// value that is not finite is refused too ("WRT::wrongFormat" with the text):
// a NaN would break the order of the keys the sensor index files sensors under.
double ReadSensorNumber(const std::wstring& field);
// A weight: empty is 0; otherwise read as a sensor's own number, so a text
// that is no number is the common library's "KOB::wrongFormat" and a weight
// that is not finite ("WRT::wrongFormat") is refused: it would score every
// position as infinite or as no number.
double ReadWeight(const std::wstring& field);
// A colour: empty is opaque black; a 32-bit decimal, signed or unsigned.
uint32_t ReadColor(const std::wstring& field);
// A sensor's colour: empty is opaque black; otherwise the common library's
// strict decimal integer ("KOB::wrongFormat"), kept in its 32 bits.
uint32_t ReadSensorColor(const std::wstring& field);
std::wstring ColorText(uint32_t color, bool withDefaults);
// Empty is the default; "true"/"false"/"1"/"0".
bool ReadFlag(const std::wstring& field, bool defaultValue);
std::wstring FlagText(bool value, bool defaultValue, bool withDefaults);
// Long scans ask the monitor now and then: "KOB::aborted" when it asks to stop.
void PollAbort(KOB::ProgressMonitor* monitor);

} // namespace ContentFields
} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
