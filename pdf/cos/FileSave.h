#pragma once
// The ways a document is saved, put together from the document's writing
// operations. A user's file is never emptied or overwritten: either an update
// is appended to it in place (and cut off again when anything fails), or a
// complete new file is made beside it and renamed over it only once it is
// whole and on the disk. Every failure leaves the old file byte for byte as it
// was and is raised.
#include "pdf/cos/Document.h"

#include <functional>
#include <string>

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
} // namespace KOB

namespace MUZ {
namespace COS {

// What a save writes besides the file structure: the changed objects, each
// handed to the document's WriteIndirectObject. May be empty.
typedef std::function<void(Document&)> SaveChanges;

// Appends an update to the document's own stream: writeChanges, then
// Finalize. A failure anywhere, writeChanges included, cuts the stream back to
// its length before the save. Returns Finalize's result (false: nothing was
// modified, nothing written).
bool SaveIncrementalInPlace(Document& document, const SaveChanges& writeChanges, KOB::ProgressMonitor* monitor);

// The same update, into the file at path (which may be the document's own
// file): a new file beside it receives the document's bytes and the update and
// replaces path when complete. The document then stands on the new file; after
// a failure it stays on its old stream.
bool SaveIncrementalToFile(Document& document, const std::wstring& path, const SaveChanges& writeChanges,
                           KOB::ProgressMonitor* monitor);

// A full rewrite: a new document over target (an empty, writable stream) with
// source's format, catalog and information numbers, file identifier and
// security handler receives every object of source under its number and
// generation, and its save is completed with a complete cross-reference
// section. Streams are copied with their filters and bytes as they are.
// Returns the new document, saved.
Document::Ptr SaveFullCopy(Document& source, IO::Stream::Ptr target, KOB::ProgressMonitor* monitor);

// SaveFullCopy into a new file beside path that replaces path when complete
// (path may be source's own file; source keeps reading what it opened). The
// returned document stands on the new file.
Document::Ptr SaveFullToFile(Document& source, const std::wstring& path, KOB::ProgressMonitor* monitor);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
