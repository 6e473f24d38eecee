#pragma once
// Reading a content stream into a typed operator list and writing a list back
// into content bytes. Reading: tokenizer, inline-image decoder, typed reader.
// Writing: typed writer, inline-image encoder, content-stream writer. Each
// call builds its pipeline, runs it and takes it down, also when an error
// passes through; the first error ends the call, and operators appended
// before it stay in the target list for the caller to judge.
#include "pdf/PDFVersion.h"
#include "pdf/io/InputStream.h"
#include "pdf/io/Stream.h"

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
} // namespace KOB
namespace MUZ {
namespace COS {
struct Compression;
namespace Content {
class Consumer;
class Container;
} // namespace Content
} // namespace COS

namespace ADP {
namespace Content {

class Container;
class Operators;

// Appends the operators of the (decoded) content stream to target. A null
// stream is "MUZ::ERR_WRONG_PARAM". Leniently (strict off, as every document
// reader calls it) an inline image whose data cannot be decoded is kept with
// its data and filters as they were, and an operator whose operands fail
// their checks is kept unrecognised: both are written back unchanged.
// With abort, the reading asks it every few thousand operators whether to go
// on and ends in "KOB::aborted" when told to stop (target then holds a part
// of the content: the caller drops it).
void ReadOperators(IO::InputStream::ConstPtr stream, PDFVersion version, bool strict, Operators& target,
                   KOB::ProgressMonitor* abort = nullptr);
// The same fed from operators already tokenised; without decodeInlineImages
// the source feeds the typed reader directly.
void ReadOperators(COS::Content::Container& source, bool decodeInlineImages, PDFVersion version, bool strict,
                   Operators& target, KOB::ProgressMonitor* abort = nullptr);

// Replaces the content of output with the serialisation of source's operators.
// Inline images held as raw samples are compressed as the options say;
// samples read from a file are never put through a lossy encoder. An image
// whose description does not let the encoder choose a filter is written with
// ASCIIHex (lossless, needs nothing of the image) rather than failing the save.
void WriteOperators(Container& source, PDFVersion version, const COS::Compression& options, IO::Stream::Ptr output);
// The same into any plain consumer; without encodeInlineImages the typed
// writer feeds sink directly.
void WriteOperators(Container& source, bool encodeInlineImages, PDFVersion version, const COS::Compression& options,
                    COS::Content::Consumer& sink);

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
