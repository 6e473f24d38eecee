// Decoding a stream's data through its filter chain: the chain shared with
// FDF files, set up for a PDF document.
#include "pdf/cos/Document.h"

#include "pdf/cos/Object.h"
#include "pdf/cos/filter/StreamFilterChain.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {

bool Document::DecodeIndirectObject(Object& object) const {
  Filter::StreamFilterChain::Settings settings;
  settings.Strict = m_strict;
  // Strict mode refuses a filter newer than the file's version.
  settings.CheckVersions = true;
  settings.Version = m_format.Version;
  settings.ImageCodecs = true;
  settings.FilterSource = this;
  settings.Read = [this](const ObjID& id) -> ConstObjectPtr { return ReadIndirectObjectOrDefault(id); };
  settings.ReadFilters = [this](const Object& reference) -> ConstObjectPtr { return ReadIndirectObject(reference); };
  // JBIG2 globals are a stream of this document, decoded through their own
  // filters.
  settings.DecodeStream = [this](Object& stream) { DecodeIndirectObject(stream); };
  return Filter::StreamFilterChain(settings).Decode(object);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
