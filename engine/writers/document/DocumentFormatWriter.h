#pragma once
// What the document converter hands each output format: the pages in order,
// then the end. A writer keeps its output to itself until Finish, which
// completes it in one piece (a file put in place, or the caller's string).
namespace Brevanteclor {
namespace WRT {

struct DocPage;

class DocumentFormatWriter {
public:
  virtual ~DocumentFormatWriter() {}
  virtual void WritePage(const DocPage& page) = 0;
  virtual void Finish() = 0;
};

} // namespace WRT
} // namespace Brevanteclor
