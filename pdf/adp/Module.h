#pragma once
// Counted start and stop of the typed object model, and the count of typed
// documents alive: the last stop is refused while a document exists.
#include "common/Errors.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class MissingResourceHandler;
}
namespace MUZ {
namespace ADP {

// Memory reserve the PDF object layer keeps for emergencies: 50 MiB.
constexpr size_t ModuleMemoryReserve = 52428800;

// Starts the object layer on the first call; later calls only count. Never
// throws: failures are returned.
KOB::Errors Initialize(const std::vector<std::wstring>& resourceFolders, const std::wstring& tempFolder,
                       KOB::MissingResourceHandler* handler);
// Stops at the last call: "MUZ::ERR_NOT_INITIALIZED" when not started,
// "MUZ::ERR_OBJECT_BUSY" (nothing changes) while a typed document exists.
KOB::Errors UnInitialize();
// Counted by every typed document. "MUZ::ERR_NOT_INITIALIZED" when not
// started; unregistering without a document is "MUZ::ERR_OBJECT_NOT_FOUND".
void RegisterDocument();
void UnregisterDocument();

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
