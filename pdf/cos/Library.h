#pragma once
// Process-wide state of the PDF object layer: its counted start-up, the
// resource folders ("Fonts", "CMaps", "ICCs", ...), and the table of document
// IDs. The scratch buffer of the stream filters is in ScratchBuffer.h.
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class MissingResourceHandler;
} // namespace KOB

namespace MUZ {
namespace COS {

// Counted start. The first call starts the common library, the document ID
// table, the library's temporary folder under tempBase, the scratch buffer and
// the resource folders; later calls only count. Failures come back in the
// returned list (empty on success), except an unusable temporary folder and a
// folder list without a non-empty entry ("MUZ::ERR_WRONG_PARAM"), which are
// thrown. A failed first call undoes the steps it had done, so that it can
// simply be tried again. bufferSize 0 means 50 MiB. handler (may be null) is
// asked for resources no folder holds and must outlive the layer.
KOB::Errors Initialize(const std::vector<std::wstring>& resourceDirs, const std::wstring& tempBase,
                       KOB::MissingResourceHandler* handler, size_t bufferSize);
// Counted stop. The last call refuses with "MUZ::ERR_OBJECT_BUSY", changing
// nothing, while a document still holds an ID or the scratch buffer is in use;
// it waits for missing-resource requests that are under way.
KOB::Errors UnInitialize();
bool IsInitialized();

// The full path of a resource file (a name relative to a resource folder, such
// as "Fonts/x.ttf"). The name must be plain components of [A-Za-z0-9._+-], else
// "MUZ::ERR_WRONG_PARAM". When no folder holds it and useHandler is set, the
// handler is asked once, without any lock of this layer held, and the folders
// are searched again; still missing: "KOB::externalResourceNotFound".
std::wstring GetResourceFullPath(const std::wstring& name, bool useHandler);
// Replaces dirs by the resource folders, each ending with '/'.
void GetResourceDirs(std::vector<std::wstring>& dirs);

// The smallest ID (from 1) no document holds. "MUZ::ERR_NOT_INITIALIZED" before
// Initialize, "MUZ::ERR_NOT_ENOUGH_RESOURCES" when all slots are taken.
uint32_t GetDocumentID();
// Frees the ID; an ID nobody holds is ignored.
void ReleaseDocumentID(uint32_t id);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
