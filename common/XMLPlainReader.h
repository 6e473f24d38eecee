#pragma once
// A reader of plain XML text without any XML library: elements with ASCII
// names and no namespace prefixes, attributes, text with the predefined and
// numeric references, CDATA sections, comments and processing instructions, in
// UTF-8. That is what the program's own settings and indexes hold, so reading
// them needs no library loaded. It checks the text as strictly as the XML module
// does; for anything else (a DTD, namespaces, another encoding) or any text that
// is not well-formed it declines, and the module reads the text (and tells its
// error) instead.
#include "common/XmlModule.h"

#include <cstddef>

namespace Brevanteclor {
namespace KOB {
namespace XML {

class PlainReader {
public:
  // True when the text was read whole and told to events; false when it
  // declined: events may then have been told a part of it.
  static bool Read(const char* data, size_t size, XmlModule::Events& events);
};

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
