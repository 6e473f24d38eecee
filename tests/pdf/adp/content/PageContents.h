#pragma once
// The content of each page of a document, found through the page tree at the
// object level, and the check that `cosprobe ops`, the page corpus test and
// the operator benchmark share: a page's content read into typed operators,
// written back and read again. Free of the test framework.
#include "pdf/PDFVersion.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace PageContents {

using Kind = COS::Object::Type;

struct Page {
  COS::ObjID id;                    // the page object; {0, 0} for a direct one
  COS::ConstObjectPtr dictionary;   // the page dictionary
  std::vector<COS::ObjID> contents; // its content streams, in order
};

inline COS::ConstObjectPtr Resolved(const COS::Document& document, COS::ConstObjectPtr value) {
  if (value && value->type == Kind::Reference)
    return document.GetObject(value->id);
  return value;
}

// The pages in order, depth first through /Kids. A node reached twice (a
// cycle or a shared subtree) is visited once; depth is bounded.
inline std::vector<Page> ListPages(const COS::Document& document) {
  std::vector<Page> pages;
  const COS::ConstObjectPtr root = document.GetObject(document.GetRootObjID());
  if (!root || root->type != Kind::Dictionary)
    return pages;
  std::set<std::pair<uint64_t, uint64_t>> visited;
  struct Walker {
    const COS::Document& document;
    std::set<std::pair<uint64_t, uint64_t>>& visited;
    std::vector<Page>& pages;
    void Visit(const COS::ConstObjectPtr& value, unsigned depth) {
      if (!value || depth > 256)
        return;
      COS::ObjID id;
      if (value->type == Kind::Reference) {
        id = value->id;
        if (!visited.insert({id.number, static_cast<uint64_t>(id.generation)}).second)
          return;
      }
      const COS::ConstObjectPtr node = Resolved(document, value);
      if (!node || node->type != Kind::Dictionary)
        return;
      const COS::ConstObjectPtr kids = Resolved(document, node->dictionary.Get("Kids"));
      const COS::ConstObjectPtr type = node->dictionary.Get("Type");
      const bool isPage = type && type->type == Kind::Name ? type->text == "Page" : !kids;
      if (!isPage) {
        if (kids && kids->type == Kind::Array)
          for (uint64_t i = 0; i < kids->array.Size(); ++i)
            Visit(kids->array.Get(i), depth + 1);
        return;
      }
      Page page;
      page.id = id;
      page.dictionary = node;
      const COS::ConstObjectPtr contents = node->dictionary.Get("Contents");
      if (contents && contents->type == Kind::Reference) {
        const COS::ConstObjectPtr target = document.GetObject(contents->id);
        if (target && target->type == Kind::Array) {
          for (uint64_t i = 0; i < target->array.Size(); ++i)
            if (target->array.Get(i) && target->array.Get(i)->type == Kind::Reference)
              page.contents.push_back(target->array.Get(i)->id);
        } else {
          page.contents.push_back(contents->id);
        }
      } else if (contents && contents->type == Kind::Array) {
        for (uint64_t i = 0; i < contents->array.Size(); ++i)
          if (contents->array.Get(i) && contents->array.Get(i)->type == Kind::Reference)
            page.contents.push_back(contents->array.Get(i)->id);
      }
      pages.push_back(std::move(page));
    }
  } walker{document, visited, pages};
  walker.Visit(root->dictionary.Get("Pages"), 0);
  if (!pages.empty())
    return pages;
  // A damaged file whose tree reaches no page (as viewers do): every page
  // object, in object-number order.
  std::vector<COS::ObjID> ids;
  document.GetExistingIndirectObjects(ids, 0, 0);
  for (const COS::ObjID& id : ids) {
    COS::ConstObjectPtr object;
    try {
      object = document.GetObject(id);
    } catch (const KOB::Errors&) {
      continue;
    }
    const COS::ConstObjectPtr type =
        object && object->type == Kind::Dictionary ? object->dictionary.Get("Type") : nullptr;
    if (type && type->type == Kind::Name && type->text == "Page")
      walker.Visit(std::make_shared<const COS::Object>(id), 0);
  }
  return pages;
}

// The decoded content of a page: its streams joined by a line break (tokens
// never run across a stream boundary). Errors of decoding pass through.
inline std::string ContentOf(const COS::Document& document, const Page& page) {
  std::string bytes;
  for (const COS::ObjID& id : page.contents) {
    const COS::ConstObjectPtr stream = document.GetObject(id);
    if (!stream || stream->type != Kind::Stream)
      continue;
    COS::Object copy = *stream;
    document.DecodeIndirectObject(copy);
    if (!bytes.empty())
      bytes += '\n';
    bytes += copy.text;
  }
  return bytes;
}

inline IO::InputStream::ConstPtr InputOver(const std::string& bytes) {
  struct Holder {
    explicit Holder(const std::string& b) : text(b), stream(text) {}
    std::string text;
    IO::ConstStringBuffer stream;
  };
  auto holder = std::make_shared<Holder>(bytes);
  return IO::InputStream::ConstPtr(holder, &holder->stream);
}

inline std::string Write(ADP::Content::Operators& list, PDFVersion version) {
  std::string bytes;
  ADP::Content::WriteOperators(list, version, COS::Compression(), std::make_shared<IO::StringBuffer>(bytes));
  return bytes;
}

struct Check {
  size_t operators = 0;
  size_t unrecognised = 0;
  bool roundtrip = false;
  std::string written; // the operators written back
};

// Reads content leniently (as every document reader does), writes it back
// and reads that again: the round trip holds when the second reading has the
// same operators, class by class, and writes the same bytes. A reading error
// passes through.
inline Check CheckContent(const std::string& bytes, PDFVersion version) {
  Check check;
  ADP::Content::Operators first;
  ADP::Content::ReadOperators(InputOver(bytes), version, false, first);
  check.operators = first.size();
  for (const ADP::Content::Operator* op : first)
    check.unrecognised += op->GetType() == ADP::Content::OP_Undocumented;
  check.written = Write(first, version);
  ADP::Content::Operators again;
  ADP::Content::ReadOperators(InputOver(check.written), version, false, again);
  bool same = again.size() == first.size();
  for (auto a = first.begin(), b = again.begin(); same && a != first.end(); ++a, ++b)
    same = (*a)->GetType() == (*b)->GetType();
  check.roundtrip = same && Write(again, version) == check.written;
  return check;
}

} // namespace PageContents
} // namespace MUZ
} // namespace Brevanteclor
