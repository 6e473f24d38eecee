#pragma once
// The data part of a typed class that is stored as a stream but models its
// dictionary keys itself (functions of types 0 and 4, mesh shadings): the
// stored bytes stay filtered until the data is first used and are written
// back with their filters while nobody sets new data.
#include "pdf/adp/StreamBase.h"
#include "pdf/adp/UnmodelledEntries.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class StreamPayload : public StreamBase {
public:
  StreamPayload() {}
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream.
  StreamPayload(Document& document, const COS::ConstObjectPtr& object) : StreamBase(document, object) {}

  // A Stream holding only the data and its filter entries; the owner adds
  // its keys.
  COS::ObjectPtr SerializeDataPart() const { return SerializeStreamPart(); }

  // Fills the dictionary of result (the owner's written form, a Stream from
  // SerializeDataPart or a fresh Dictionary): the entries as read, in their
  // order, while neither the members nor the data changed, else the members'
  // entries; then the data part's own entries and the unmodelled ones.
  static void WriteEntries(COS::Object& result, const COS::Object& members, const COS::ConstObjectPtr& original,
                           const COS::ConstObjectPtr& asRead, bool dataChanged, const UnmodelledEntries& unmodelled);
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
