#pragma once
// Read-write side of the byte streams. Read-only streams derive from it too so
// that they can be handed wherever a Stream::Ptr is expected; their writes fail.
#include "pdf/io/InputStream.h"

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class Stream : public InputStream {
public:
  typedef std::shared_ptr<Stream> Ptr;
  typedef std::shared_ptr<const Stream> ConstPtr;

  // Overwrites inside the stream; at or past the end the growing streams
  // extend themselves (a gap between the old end and pos reads as 0) and the
  // fixed ones refuse. A negative pos is "MUZ::ERR_WRONG_PARAM". Every write is
  // checked: a write that did not happen is raised, never reported as done.
  virtual void PutChar(int64_t pos, char value) = 0;
  virtual void PutChars(int64_t pos, const std::string &bytes) = 0;
  virtual void PutChars(int64_t pos, const char *bytes, size_t count) = 0;
  // True when every write is refused.
  virtual bool IsReadOnly() const = 0;
  // Makes the stream size bytes long, new bytes taking fill. False, doing
  // nothing, when size is the current size; true when the size changed.
  virtual bool Resize(int64_t size, char fill) = 0;
  // Pushes every byte written so far to where it lives for good (the disk for
  // file streams; nothing to do for memory streams). A failure raises, so a
  // saver can tell a complete file from a partly written one.
  virtual void Flush() = 0;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
