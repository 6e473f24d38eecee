// Damaged copies of the corpus, made in the test, one kind of damage at a
// time: a table whose offsets are off, streams whose /Length is wrong or
// missing, header and trailer forms, object streams that contain themselves
// or overlap, an object overridden by a later update, an unbalanced
// dictionary, an odd key length. Each copy opens (or, where the damage leaves
// no PDF file to read, fails with its error); every object of the intact
// file that the damage did not touch reads back equal to the intact file's;
// a full save passes qpdf --check; and where pdfinfo or qpdf give the damaged
// file a page count, ours agrees.
#include "pdf/cos/Object.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DamageTableTestDetail {

using COS::Object;
using COS::ObjID;
using COS::ObjNo;
namespace FF = FileFixtures;
namespace DP = DocumentProbe;

typedef DocumentTestSupport::LibraryTest DamageTableTest;

// ---- reading the layout qpdf writes ----

// An object header "N G obj" at the start of a line.
struct HeaderAt {
  ObjNo number;
  size_t pos;  // of the first digit
  size_t body; // after "obj"
};

// Every object header at a line start before end, in file order.
std::vector<HeaderAt> Headers(const std::string& bytes, size_t end) {
  std::vector<HeaderAt> out;
  for (size_t p = 0; p < end; p = bytes.find('\n', p) == std::string::npos ? end : bytes.find('\n', p) + 1) {
    size_t q = p;
    unsigned long long number = 0;
    while (q < end && isdigit(static_cast<unsigned char>(bytes[q])))
      number = number * 10 + static_cast<unsigned>(bytes[q++] - '0');
    if (q == p || q >= end || bytes[q] != ' ')
      continue;
    size_t g = ++q;
    while (q < end && isdigit(static_cast<unsigned char>(bytes[q])))
      ++q;
    if (q == g || bytes.compare(q, 4, " obj") != 0)
      continue;
    out.push_back(HeaderAt{static_cast<ObjNo>(number), p, q + 4});
  }
  return out;
}

// Offset of the newest classic "xref" keyword, npos when none.
size_t LastXref(const std::string& bytes) {
  const size_t at = bytes.rfind("\nxref\n");
  return at == std::string::npos ? at : at + 1;
}

// A new classic table for a file qpdf wrote without object streams, after an
// edit that moved objects: every object header gets its entry, and
// startxref names the table again. Only the damage meant stays.
std::string RebuildTable(std::string bytes) {
  const size_t xref = LastXref(bytes);
  const size_t trailer = bytes.find("trailer", xref);
  if (xref == std::string::npos || trailer == std::string::npos)
    throw std::runtime_error("no classic table");
  std::map<ObjNo, size_t> offsets;
  for (const HeaderAt& h : Headers(bytes, xref))
    offsets[h.number] = h.pos;
  const ObjNo max = offsets.empty() ? 0 : offsets.rbegin()->first;
  std::string table = "xref\n0 " + std::to_string(max + 1) + "\n" + DocumentTestSupport::ClassicBuilder::Entry(0, 65535, 'f');
  for (ObjNo n = 1; n <= max; ++n) {
    const auto it = offsets.find(n);
    table += it == offsets.end() ? DocumentTestSupport::ClassicBuilder::Entry(0, 0, 'f')
                                 : DocumentTestSupport::ClassicBuilder::Entry(static_cast<int64_t>(it->second), 0, 'n');
  }
  bytes.replace(xref, trailer - xref, table);
  size_t at = 0, length = 0;
  if (FF::FindStartxrefValue(bytes, at, length))
    bytes.replace(at, length, std::to_string(xref));
  return bytes;
}

// The value of "/Key value" in text, as digits; -1 when not there.
long long NumberAfter(const std::string& bytes, size_t key, size_t keyLength, size_t& valueAt, size_t& valueLength) {
  valueAt = key + keyLength;
  while (valueAt < bytes.size() && bytes[valueAt] == ' ')
    ++valueAt;
  valueLength = 0;
  while (valueAt + valueLength < bytes.size() && isdigit(static_cast<unsigned char>(bytes[valueAt + valueLength])))
    ++valueLength;
  return valueLength ? std::stoll(bytes.substr(valueAt, valueLength)) : -1;
}

// Positions of "/Length N" of stream dictionaries (a "stream" keyword follows
// before the next "endobj"), before end.
std::vector<size_t> StreamLengths(const std::string& bytes, size_t end) {
  std::vector<size_t> out;
  for (size_t at = bytes.find("/Length ", 0); at != std::string::npos && at < end;
       at = bytes.find("/Length ", at + 1)) {
    const size_t stream = bytes.find("stream", at);
    const size_t endobj = bytes.find("endobj", at);
    size_t valueAt = 0, valueLength = 0;
    if (stream != std::string::npos && stream < endobj && NumberAfter(bytes, at, 8, valueAt, valueLength) >= 0 &&
        bytes.compare(valueAt + valueLength, 4, " 0 R") != 0)
      out.push_back(at);
  }
  return out;
}

// ---- the kinds of damage ----

// What a damaged copy is, and which objects the damage touched.
struct Damaged {
  std::string bytes;
  std::set<ObjNo> touched;         // need not read back equal
  std::set<ObjNo> lengthOnly;      // equal once /Length is left out of both
  std::map<ObjNo, std::string> newer; // a key the newer copy of the object has
  bool ok = true;                  // false: the kind does not apply to this file
  bool pageTreeLost = false;       // the page tree root is gone: pages are found by scanning
  bool warns = false;              // lenient reading must have told of the damage
  std::string warningHas;          // and, when not empty, in a warning holding this
  bool lostRead = false;           // touched objects still read (as null, or as far as they are whole)
  std::string refusedWith;         // not empty: the open fails, with this code
  bool keptBySave = false;         // the damage is the file's own content, and a save writes it as it stands
};

// The object whose header is at the median offset, not the catalog.
const HeaderAt* MiddleObject(const std::vector<HeaderAt>& headers, ObjNo root) {
  std::vector<const HeaderAt*> candidates;
  for (const HeaderAt& h : headers)
    if (h.number != root)
      candidates.push_back(&h);
  return candidates.empty() ? nullptr : candidates[candidates.size() / 2];
}

// The object holding position at.
ObjNo ObjectAt(const std::vector<HeaderAt>& headers, size_t at) {
  ObjNo number = 0;
  for (const HeaderAt& h : headers)
    if (h.pos <= at)
      number = h.number;
  return number;
}

// Where the classic table entry of the object at pos starts ("0000000123 00000 n"), npos when not found.
size_t TableEntryFor(const std::string& bytes, size_t pos) {
  char text[32];
  std::snprintf(text, sizeof text, "%010llu 00000 n", static_cast<unsigned long long>(pos));
  const size_t xref = LastXref(bytes);
  return xref == std::string::npos ? xref : bytes.find(text, xref);
}

std::string TableOffset(size_t pos) {
  char text[16];
  std::snprintf(text, sizeof text, "%010llu", static_cast<unsigned long long>(pos));
  return text;
}

struct Kind {
  const char* name;
  bool objectStreams; // made from the object-stream layout, else the classic one
  bool encrypted;     // made from an encrypted copy
  std::function<Damaged(const std::string& intact, const COS::Document& document)> make;
};

std::string Replace(std::string bytes, size_t at, size_t length, const std::string& with) {
  return bytes.replace(at, length, with);
}

std::vector<Kind> Kinds() {
  std::vector<Kind> kinds;
  const auto root = [](const COS::Document& d) { return d.GetRootObjID().number; };

  kinds.push_back({"shifted offsets", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     const auto headers = Headers(in, LastXref(in));
                     const HeaderAt* middle = MiddleObject(headers, root(d));
                     size_t at = 0, length = 0;
                     out.ok = middle != nullptr && FF::FindStartxrefValue(in, at, length);
                     if (!out.ok)
                       return out;
                     // The objects from the middle on move; the table stays where startxref says.
                     const std::string inserted = "% inserted\n";
                     std::string bytes = Replace(in, at, length, std::to_string(LastXref(in) + inserted.size()));
                     out.bytes = Replace(bytes, middle->pos, 0, inserted);
                     return out;
                   }});
  kinds.push_back({"offset into the neighbour", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     const auto headers = Headers(in, LastXref(in));
                     const HeaderAt* middle = MiddleObject(headers, root(d));
                     out.ok = middle != nullptr && middle != &headers.front();
                     if (!out.ok)
                       return out;
                     const size_t at = TableEntryFor(in, middle->pos);
                     out.ok = at != std::string::npos;
                     if (out.ok)
                       out.bytes = Replace(in, at, 10, TableOffset((middle - 1)->pos + 2));
                     return out;
                   }});
  kinds.push_back({"offset beyond the file", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     const auto headers = Headers(in, LastXref(in));
                     const HeaderAt* middle = MiddleObject(headers, root(d));
                     const size_t at = middle ? TableEntryFor(in, middle->pos) : std::string::npos;
                     out.ok = at != std::string::npos;
                     if (out.ok)
                       out.bytes = Replace(in, at, 10, "9999999999");
                     return out;
                   }});
  // /Length kinds: the first stream, or every stream; the table is made anew.
  auto lengthKind = [](const char* name, bool every, std::function<std::string(long long)> value) {
    return Kind{name, false, false, [every, value](const std::string& in, const COS::Document&) {
                  Damaged out;
                  const auto headers = Headers(in, LastXref(in));
                  std::vector<size_t> lengths = StreamLengths(in, LastXref(in));
                  out.ok = !lengths.empty();
                  if (!every && out.ok)
                    lengths.resize(1);
                  std::string bytes = in;
                  // From the back, so that earlier positions stay.
                  for (auto it = lengths.rbegin(); it != lengths.rend(); ++it) {
                    size_t valueAt = 0, valueLength = 0;
                    const long long declared = NumberAfter(bytes, *it, 8, valueAt, valueLength);
                    bytes.replace(*it, valueAt + valueLength - *it, value(declared));
                    out.lengthOnly.insert(ObjectAt(headers, *it));
                  }
                  out.bytes = RebuildTable(bytes);
                  return out;
                }};
  };
  kinds.push_back(lengthKind("wrong /Length", false, [](long long n) { return "/Length " + std::to_string(n + 7); }));
  kinds.push_back(lengthKind("every /Length wrong", true, [](long long n) { return "/Length " + std::to_string(n + 7); }));
  kinds.push_back(lengthKind("missing /Length", false, [](long long) { return std::string(); }));
  kinds.push_back(lengthKind("negative /Length", false, [](long long) { return std::string("/Length -5"); }));
  kinds.push_back(lengthKind("indirect /Length unreadable", false, [](long long) { return std::string("/Length 99999 0 R"); }));
  kinds.push_back({"no endstream", false, false, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     const size_t at = in.find("endstream\nendobj");
                     out.ok = at != std::string::npos && at < LastXref(in);
                     if (out.ok)
                       out.bytes = RebuildTable(Replace(in, at, 9, ""));
                     return out;
                   }});
  kinds.push_back({"lone CR after stream", false, false, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     const size_t at = in.find("stream\n");
                     out.ok = at != std::string::npos && at < LastXref(in);
                     if (out.ok)
                       out.bytes = Replace(in, at + 6, 1, "\r");
                     return out;
                   }});
  // Versions other than 1.0 to 1.7 are not read.
  auto headerKind = [](const char* name, const char* version, const char* code) {
    return Kind{name, false, false, [version, code](const std::string& in, const COS::Document&) {
                  Damaged out;
                  out.ok = in.compare(0, 5, "%PDF-") == 0;
                  if (out.ok)
                    out.bytes = Replace(in, 5, 3, version);
                  out.refusedWith = code;
                  return out;
                }};
  };
  kinds.push_back(headerKind("header 1.8", "1.8", "MUZ::ERR_WRONG_PARAM"));
  kinds.push_back(headerKind("header 2.1", "2.1", "MUZ::ERR_PDF_SYNTAX"));
  kinds.push_back({"junk before the header", false, false, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     std::string description;
                     out.bytes = FF::Damaged(in, FF::Damage::JunkBeforeHeader, description);
                     return out;
                   }});
  kinds.push_back({"no startxref", false, false, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     const size_t at = in.rfind("startxref");
                     out.ok = at != std::string::npos;
                     if (out.ok)
                       out.bytes = Replace(in, at, 9, "startxrez");
                     return out;
                   }});
  kinds.push_back({"no %%EOF", false, false, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     const size_t at = in.rfind("%%EOF");
                     out.ok = at != std::string::npos;
                     if (out.ok)
                       out.bytes = in.substr(0, at);
                     return out;
                   }});
  auto trailerRoot = [](const std::string& in, size_t& at, size_t& length) {
    const size_t trailer = in.rfind("trailer");
    at = trailer == std::string::npos ? trailer : in.find("/Root ", trailer);
    if (at == std::string::npos)
      return false;
    const size_t r = in.find(" R", at);
    length = r + 2 - at;
    return r != std::string::npos;
  };
  kinds.push_back({"direct /Root", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     size_t at = 0, length = 0;
                     out.ok = trailerRoot(in, at, length);
                     const COS::ConstObjectPtr pages = d.GetObject(d.GetRootObjID())->dictionary.Get("Pages");
                     out.ok = out.ok && pages && pages->type == Object::Type::Reference;
                     if (out.ok)
                       out.bytes = Replace(in, at, length,
                                           "/Root << /Type /Catalog /Pages " + std::to_string(pages->id.number) + " 0 R >>");
                     return out;
                   }});
  kinds.push_back({"no /Root", false, false, [=](const std::string& in, const COS::Document&) {
                     Damaged out;
                     size_t at = 0, length = 0;
                     out.ok = trailerRoot(in, at, length);
                     if (out.ok)
                       out.bytes = Replace(in, at, length, "");
                     out.refusedWith = "MUZ::ERR_PDF_STRUCTURE"; // a chain that loads names no catalog
                     return out;
                   }});
  kinds.push_back({"/Root names the page tree", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     size_t at = 0, length = 0;
                     out.ok = trailerRoot(in, at, length);
                     const COS::ConstObjectPtr pages = d.GetObject(d.GetRootObjID())->dictionary.Get("Pages");
                     out.ok = out.ok && pages && pages->type == Object::Type::Reference;
                     if (out.ok)
                       out.bytes = Replace(in, at, length, "/Root " + std::to_string(pages->id.number) + " 0 R");
                     out.keptBySave = true; // the chain is sound: /Root stays as the file has it
                     return out;
                   }});
  kinds.push_back({"EOF inside a dictionary", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     const auto headers = Headers(in, LastXref(in));
                     // A dictionary that is no stream, past the middle of the file.
                     for (size_t i = headers.size() / 2; i < headers.size() && out.bytes.empty(); ++i) {
                       if (headers[i].number == root(d))
                         continue;
                       const size_t endobj = in.find("endobj", headers[i].body);
                       const size_t stream = in.find("stream", headers[i].body);
                       const size_t close = in.rfind(">>", endobj);
                       // Not a page or page tree node: the peers close such a
                       // dictionary at "endobj" and count its page.
                       if (endobj == std::string::npos || stream < endobj || close == std::string::npos ||
                           close < headers[i].body || in.compare(headers[i].body, 3, "\n<<") != 0 ||
                           in.substr(headers[i].body, endobj - headers[i].body).find("/Type /Page") != std::string::npos)
                         continue;
                       out.bytes = RebuildTable(Replace(in, close, 2, ""));
                       out.touched.insert(headers[i].number);
                     }
                     out.ok = !out.bytes.empty();
                     return out;
                   }});
  kinds.push_back({"bad key length", false, true, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     const size_t standard = in.find("/Filter /Standard");
                     const size_t start = standard == std::string::npos ? standard : in.rfind(" obj", standard);
                     const size_t at = start == std::string::npos ? start : in.find("/Length 128", start);
                     out.ok = at != std::string::npos && at < in.find("endobj", start);
                     if (out.ok)
                       out.bytes = Replace(in, at, 11, "/Length 127");
                     // Taken as a 40-bit key, which the 128-bit one is not.
                     out.refusedWith = "MUZ::ERR_PDF_WRONG_PASSWORD";
                     return out;
                   }});
  kinds.push_back({"/V 2 /R 3 without /Length", false, true, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     const size_t standard = in.find("/Filter /Standard");
                     const size_t start = standard == std::string::npos ? standard : in.rfind(" obj", standard);
                     const size_t at = start == std::string::npos ? start : in.find("/Length 128", start);
                     out.ok = at != std::string::npos && at < in.find("endobj", start);
                     if (out.ok)
                       out.bytes = Replace(in, at, 11, std::string(11, ' '));
                     // Taken as a 40-bit key, which the 128-bit one is not.
                     out.refusedWith = "MUZ::ERR_PDF_WRONG_PASSWORD";
                     return out;
                   }});

  // ---- object streams (qpdf's QDF layout: uncompressed, one pair a line) ----
  kinds.push_back({"self-containing object stream", true, false, [](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     // The table entry of the first object stream says that it lies in itself.
                     ObjNo container = 0;
                     for (const COS::CRTEntry& e : d.GetCRT())
                       if (e.Container != 0) {
                         container = e.Container;
                         break;
                       }
                     const size_t type = in.rfind("/Type /XRef");
                     const size_t w = type == std::string::npos ? type : in.find("/W [ 1 2 1 ]", in.rfind(" obj", type));
                     const size_t data = type == std::string::npos ? type : in.find("stream\n", type);
                     out.ok = container != 0 && container < 65536 && w != std::string::npos && data != std::string::npos &&
                              in.find("/Index", in.rfind(" obj", type)) > data;
                     if (!out.ok)
                       return out;
                     const size_t row = data + 7 + 4 * static_cast<size_t>(container);
                     std::string bytes = in;
                     bytes[row] = 2;
                     bytes[row + 1] = static_cast<char>(container >> 8);
                     bytes[row + 2] = static_cast<char>(container & 0xFF);
                     bytes[row + 3] = 0;
                     out.bytes = bytes;
                     return out;
                   }});
  kinds.push_back({"overlapping object stream entries", true, false, [](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     // In the first object stream, a pair points at the member before it;
                     // neither is part of the page tree (the peers count whatever a kid
                     // reads as for a page, so the page counts would say nothing).
                     const size_t type = in.find("/Type /ObjStm");
                     const size_t data = type == std::string::npos ? type : in.find("stream\n", type);
                     out.ok = false;
                     if (data == std::string::npos)
                       return out;
                     auto pageTree = [&d](ObjNo n) {
                       try {
                         const COS::ObjectPtr o = d.GetObject(ObjID(n, 0));
                         const COS::ConstObjectPtr t = o->dictionary.Get("Type");
                         return o->dictionary.Contains("Kids") || o->dictionary.Contains("Parent") ||
                                (t && t->type == Object::Type::Name && (t->text == "Page" || t->text == "Pages" ||
                                                                        t->text == "Catalog"));
                       } catch (const KOB::Errors&) {
                         return true;
                       }
                     };
                     size_t line = data + 7;
                     std::string previous;
                     for (int k = 0; k < 64 && !out.ok; ++k) {
                       const size_t next = in.find('\n', line);
                       const std::string text = in.substr(line, next - line);
                       const size_t space = text.find(' ');
                       if (text.empty() || space == std::string::npos || !isdigit(static_cast<unsigned char>(text[0])))
                         break;
                       const size_t pspace = previous.find(' ');
                       if (!previous.empty() && previous.size() - pspace <= text.size() - space &&
                           !pageTree(static_cast<ObjNo>(std::stoull(previous.substr(0, pspace)))) &&
                           !pageTree(static_cast<ObjNo>(std::stoull(text.substr(0, space))))) {
                         std::string offset = previous.substr(pspace + 1);
                         offset.resize(text.size() - space - 1, ' ');
                         out.bytes = Replace(in, line + space + 1, offset.size(), offset);
                         out.touched.insert(static_cast<ObjNo>(std::stoull(text.substr(0, space))));
                         out.ok = true;
                       }
                       previous = text;
                       line = next + 1;
                     }
                     return out;
                   }});
  // Whether object n belongs to the page tree (or cannot be read at all).
  const auto inPageTree = [](const COS::Document& d, ObjNo n) {
    try {
      const COS::ObjectPtr o = d.GetObject(ObjID(n, 0));
      if (o->type != Object::Type::Dictionary)
        return false;
      const COS::ConstObjectPtr t = o->dictionary.Get("Type");
      return o->dictionary.Contains("Kids") || o->dictionary.Contains("Parent") ||
             (t && t->type == Object::Type::Name && (t->text == "Page" || t->text == "Pages" || t->text == "Catalog"));
    } catch (const KOB::Errors&) {
      return true;
    }
  };
  // Header kinds: offsets stay where they were. Without "%PDF-" nothing is
  // taken for a PDF file.
  kinds.push_back({"no header", false, false, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     out.ok = in.compare(0, 5, "%PDF-") == 0;
                     if (out.ok)
                       out.bytes = Replace(in, 0, 8, "        ");
                     out.refusedWith = "MUZ::ERR_PDF_STRUCTURE";
                     return out;
                   }});
  kinds.push_back({"junk instead of the header", false, false, [](const std::string& in, const COS::Document&) {
                     Damaged out;
                     const size_t line = in.find('\n');
                     out.ok = in.compare(0, 5, "%PDF-") == 0 && line != std::string::npos;
                     if (out.ok)
                       out.bytes = Replace(in, 0, line, std::string(line, 'J'));
                     out.refusedWith = "MUZ::ERR_PDF_STRUCTURE";
                     return out;
                   }});
  // An object the table lists whose header is gone: the file does not hold it.
  kinds.push_back({"listed but missing object", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     const auto headers = Headers(in, LastXref(in));
                     out.ok = false;
                     for (size_t i = headers.size() / 2; i < headers.size() && !out.ok; ++i) {
                       const HeaderAt& h = headers[i];
                       if (h.number == root(d) || h.number == d.GetInfoObjID().number || inPageTree(d, h.number))
                         continue;
                       out.bytes = Replace(in, h.pos, h.body - h.pos, std::string(h.body - h.pos, ' '));
                       out.touched.insert(h.number);
                       out.lostRead = true;
                       out.ok = true;
                     }
                     return out;
                   }});
  kinds.push_back({"missing /Pages object", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     const COS::ConstObjectPtr pages = d.GetObject(d.GetRootObjID())->dictionary.Get("Pages");
                     out.ok = false;
                     if (!pages || pages->type != Object::Type::Reference)
                       return out;
                     for (const HeaderAt& h : Headers(in, LastXref(in)))
                       if (h.number == pages->id.number) {
                         out.bytes = Replace(in, h.pos, h.body - h.pos, std::string(h.body - h.pos, ' '));
                         out.touched.insert(h.number);
                         out.pageTreeLost = true;
                         out.lostRead = true;
                         out.ok = true;
                       }
                     return out;
                   }});
  // The catalog's header is gone: a catalog is made for the page tree the
  // scan finds, with a warning naming the /Root that named nothing. A file
  // without a page tree has nothing left to make a catalog for.
  kinds.push_back({"missing /Root object", false, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     out.ok = false;
                     const COS::ConstObjectPtr pages = d.GetObject(d.GetRootObjID())->dictionary.Get("Pages");
                     if (!pages || pages->type != Object::Type::Reference)
                       return out;
                     for (const HeaderAt& h : Headers(in, LastXref(in)))
                       if (h.number == root(d)) {
                         out.bytes = Replace(in, h.pos, h.body - h.pos, std::string(h.body - h.pos, ' '));
                         out.touched.insert(h.number);
                         out.ok = true;
                         // From 1.4 on the open reads the catalog for its
                         // /Version and fails with it; before, the catalog
                         // reads as null, with a warning, when it is read.
                         if (d.GetFormat().Version >= PDF_1_4)
                           out.refusedWith = "MUZ::ERR_PDF_STRUCTURE";
                         out.lostRead = true;
                       }
                     return out;
                   }});
  // The last member of an object stream cut by the end of the stream's data
  // (blanked from its middle on, so that no offset moves).
  kinds.push_back({"object stream member cut short", true, false, [=](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     out.ok = false;
                     for (size_t type = in.find("/Type /ObjStm"); type != std::string::npos && !out.ok;
                          type = in.find("/Type /ObjStm", type + 1)) {
                       const size_t dictionaryEnd = in.find(">>", type);
                       size_t valueAt = 0, valueLength = 0;
                       const size_t firstKey = in.find("/First ", type);
                       const size_t lengthKey = in.find("/Length ", in.rfind("obj", type));
                       if (firstKey > dictionaryEnd || lengthKey > dictionaryEnd)
                         continue;
                       const long long first = NumberAfter(in, firstKey, 7, valueAt, valueLength);
                       const long long length = NumberAfter(in, lengthKey, 8, valueAt, valueLength);
                       if (in.compare(valueAt + valueLength, 4, " 0 R") == 0 || first <= 0 || length <= first)
                         continue;
                       const size_t data = in.find("stream\n", dictionaryEnd) + 7;
                       // The header pairs: the member at the highest offset is the last.
                       std::istringstream header(in.substr(data, static_cast<size_t>(first)));
                       unsigned long long number = 0, offset = 0, lastNumber = 0, lastOffset = 0;
                       while (header >> number >> offset)
                         if (offset >= lastOffset) {
                           lastOffset = offset;
                           lastNumber = number;
                         }
                       if (lastNumber == 0 || lastNumber == root(d) || inPageTree(d, static_cast<ObjNo>(lastNumber)))
                         continue;
                       const size_t start = data + static_cast<size_t>(first) + lastOffset;
                       const size_t end = data + static_cast<size_t>(length);
                       // Past the comment line qpdf writes before a member, half of the value stays.
                       size_t value = start;
                       while (value < end && in[value] == '%')
                         value = in.find('\n', value) + 1;
                       if (value >= end || end - value < 4)
                         continue;
                       const size_t cut = value + (end - value) / 2;
                       out.bytes = Replace(in, cut, end - cut, std::string(end - cut, ' '));
                       out.touched.insert(static_cast<ObjNo>(lastNumber));
                       out.lostRead = true;
                       out.ok = true;
                     }
                     return out;
                   }});
  kinds.push_back({"compressed object overridden later", true, false, [](const std::string& in, const COS::Document& d) {
                     Damaged out;
                     // A later update stores the first packed dictionary (not the
                     // catalog) uncompressed, with one key more.
                     ObjID chosen;
                     COS::ObjectPtr value;
                     for (const COS::CRTEntry& e : d.GetCRT()) {
                       if (e.Container == 0 || !e.IsInUse() || e.ID == d.GetRootObjID() || e.ID == d.GetInfoObjID())
                         continue;
                       value = d.GetObject(e.ID);
                       if (value->type == Object::Type::Dictionary) {
                         chosen = e.ID;
                         break;
                       }
                     }
                     size_t at = 0, length = 0;
                     out.ok = chosen.IsValid() && FF::FindStartxrefValue(in, at, length);
                     if (!out.ok)
                       return out;
                     value->dictionary.Set("TovNewer", std::make_shared<Object>(true));
                     std::string text;
                     COS::Writer writer(std::make_shared<IO::StringBuffer>(text), PDF_1_7);
                     writer.Write(*value, nullptr);
                     std::string bytes = in;
                     const size_t objectAt = bytes.size();
                     bytes += std::to_string(chosen.number) + " 0 obj\n" + text + "\nendobj\n";
                     const size_t xrefAt = bytes.size();
                     bytes += "xref\n0 1\n" + DocumentTestSupport::ClassicBuilder::Entry(0, 65535, 'f') +
                              std::to_string(chosen.number) + " 1\n" +
                              DocumentTestSupport::ClassicBuilder::Entry(static_cast<int64_t>(objectAt), 0, 'n') +
                              "trailer\n<< /Size " + std::to_string(d.GetCRT().back().ID.number + 1) + " /Root " +
                              std::to_string(d.GetRootObjID().number) + " 0 R /Prev " + in.substr(at, length) +
                              " >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
                     out.bytes = bytes;
                     out.newer[chosen.number] = "TovNewer";
                     return out;
                   }});
  return kinds;
}

// ---- what is compared ----

// Pages of the tree below the catalog's /Pages: leaves, each node once.
long long CountPages(const COS::Document& document) {
  const COS::ObjectPtr catalog = document.GetObject(document.GetRootObjID());
  COS::ConstObjectPtr start = catalog->dictionary.Get("Pages");
  if (!start || start->type != Object::Type::Reference)
    return -1;
  std::vector<ObjID> stack{start->id};
  std::set<std::pair<ObjNo, uint16_t>> seen;
  long long pages = 0;
  while (!stack.empty()) {
    const ObjID id = stack.back();
    stack.pop_back();
    if (!seen.insert({id.number, id.generation}).second)
      continue;
    COS::ObjectPtr node;
    try {
      node = document.GetObject(id);
    } catch (const KOB::Errors&) {
      continue;
    }
    if (node->type != Object::Type::Dictionary)
      continue;
    const COS::ConstObjectPtr kids = node->dictionary.Get("Kids");
    const COS::ConstObjectPtr type = node->dictionary.Get("Type");
    if (kids && kids->type == Object::Type::Array && !(type && type->type == Object::Type::Name && type->text == "Page")) {
      for (uint64_t i = 0; i < kids->array.Size(); ++i)
        if (kids->array[i] && kids->array[i]->type == Object::Type::Reference)
          stack.push_back(kids->array[i]->id);
    } else {
      ++pages;
    }
  }
  return pages;
}

// Page objects among the document's objects, as the document model counts
// them when the page tree lists none.
long long ScannedPages(const COS::Document& document) {
  std::vector<ObjID> ids;
  document.GetExistingIndirectObjects(ids, 0, 0);
  long long pages = 0;
  for (const ObjID& id : ids) {
    try {
      const COS::ObjectPtr o = document.GetObject(id);
      const COS::ConstObjectPtr type = o->type == Object::Type::Dictionary ? o->dictionary.Get("Type") : nullptr;
      pages += type && type->type == Object::Type::Name && type->text == "Page" ? 1 : 0;
    } catch (const KOB::Errors&) {
    }
  }
  return pages;
}

// The page counts the peers give, -1 where they give none.
long long PdfinfoPages(const std::string& path, const std::string& password) {
  int status = 0;
  const std::string text =
      FF::Run("pdfinfo" + (password.empty() ? std::string() : " -upw " + FF::Quote(password)) + " " + FF::Quote(path) +
                  " 2>/dev/null",
              status);
  const size_t at = text.find("Pages:");
  if (status != 0 || at == std::string::npos)
    return -1;
  return std::atoll(text.c_str() + at + 6);
}

long long QpdfPages(const std::string& path, const std::string& password) {
  int status = 0;
  const std::string text =
      FF::Run("qpdf --show-npages" + (password.empty() ? std::string() : " --password=" + FF::Quote(password)) + " " +
                  FF::Quote(path) + " 2>/dev/null",
              status);
  if ((status != 0 && status != 3) || text.empty() || !isdigit(static_cast<unsigned char>(text[0])))
    return -1;
  return std::atoll(text.c_str());
}

// Equal but for /Length, which the damage changed, and but for the ends of
// line before "endstream" that a stream whose data is found by looking for
// "endstream" gives up (when its data ends in one, nobody can tell).
bool EqualButLength(Object got, Object expected) {
  for (Object* o : {&got, &expected})
    if (o->type == Object::Type::Stream || o->type == Object::Type::Dictionary)
      o->dictionary.Erase("Length");
  if (got == expected)
    return true;
  if (got.type != Object::Type::Stream)
    return false;
  std::string data = expected.text;
  for (int i = 0; i < 2 && !data.empty() && (data.back() == '\n' || data.back() == '\r'); ++i)
    data.pop_back();
  expected.text = data;
  return got == expected;
}

// A source file in the two layouts the kinds start from.
struct Source {
  std::string name;
  std::string classic;    // qpdf --object-streams=disable
  std::string objstm;     // qpdf --qdf --object-streams=generate
  std::string encrypted;  // RC4 128 bits, revision 3, classic
  std::string password;   // of the encrypted layout
};

// What one kind gave over all sources.
struct Tally {
  int made = 0, opened = 0, refused = 0, equal = 0, saved = 0, pagesAgree = 0, pagesCompared = 0;
  double slowestMs = 0;
};

TEST_F(DamageTableTest, DamagedCopiesOpenAndKeepTheirObjects) {
  if (!FF::HaveTool("qpdf") || !FF::HaveTool("pdfinfo")) {
    GTEST_SKIP() << "qpdf and pdfinfo (poppler-utils) are needed";
  }
  FF::PrivateFolder folder("tovi-damage");
  std::vector<Source> sources;
  for (const std::string& relative : FF::ListPdfs(FF::CorpusFolder())) {
    Source s;
    s.name = relative;
    const std::string source = FF::CorpusFolder() + "/" + relative;
    const std::string password = FF::PasswordFor(relative);
    const std::string base = folder.Path(std::to_string(sources.size()));
    std::string command;
    if (!FF::MakeWithQpdf(source, password, "--object-streams=disable", base + "-classic.pdf", command) ||
        !FF::MakeWithQpdf(source, password, "--qdf --object-streams=generate", base + "-objstm.pdf", command))
      continue;
    s.classic = base + "-classic.pdf";
    s.objstm = base + "-objstm.pdf";
    if (sources.size() % 6 == 0 &&
        FF::MakeWithQpdf(source, password,
                         "--allow-weak-crypto --object-streams=disable --encrypt " + std::string(FF::kUserPassword) +
                             " " + FF::kOwnerPassword + " 128 --use-aes=n --",
                         base + "-rc4.pdf", command)) {
      s.encrypted = base + "-rc4.pdf";
      s.password = FF::kUserPassword;
    }
    sources.push_back(s);
  }
  ASSERT_GT(sources.size(), 10u);

  const std::vector<Kind> kinds = Kinds();
  std::vector<Tally> tallies(kinds.size());
  for (const Source& source : sources) {
    for (size_t k = 0; k < kinds.size(); ++k) {
      const Kind& kind = kinds[k];
      const std::string intactPath = kind.encrypted ? source.encrypted : kind.objectStreams ? source.objstm : source.classic;
      if (intactPath.empty())
        continue;
      const std::string password = kind.encrypted ? source.password : std::string();
      SCOPED_TRACE(source.name + ", " + kind.name);
      const DP::Opened intact = DP::Open(intactPath, password, false);
      const std::string intactBytes = FF::ReadFile(intactPath);
      Damaged damaged = kind.make(intactBytes, *intact.document);
      if (!damaged.ok || damaged.bytes.empty() || damaged.bytes == intactBytes)
        continue;
      Tally& tally = tallies[k];
      ++tally.made;
      const std::string path = folder.Path("damaged.pdf");
      FF::WriteFile(path, damaged.bytes);

      const auto start = std::chrono::steady_clock::now();
      DP::Opened opened;
      try {
        opened = DP::Open(path, password, false);
      } catch (const KOB::Errors& errors) {
        if (damaged.refusedWith.empty() || errors.empty() || errors.back().GetCode() != damaged.refusedWith) {
          ADD_FAILURE() << "does not open: " << errors.ToString(true);
        } else {
          ++tally.refused;
        }
        continue;
      }
      if (!damaged.refusedWith.empty()) {
        ADD_FAILURE() << "opens; expected " << damaged.refusedWith;
        continue;
      }
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      tally.slowestMs = std::max(tally.slowestMs, ms);
      ++tally.opened;

      // Every object the damage did not touch reads back as it was.
      std::vector<ObjID> ids;
      intact.document->GetExistingIndirectObjects(ids, 0, 0);
      bool equal = true;
      for (const ObjID& id : ids) {
        // Objects the opening made (an information dictionary of its own) are no objects of the file.
        const COS::CRTEntry& entry = intact.document->CRTGetObjEntry(id);
        if (damaged.touched.count(id.number) && damaged.lostRead) {
          // Lost objects read as null, with a warning, or as far as they
          // are whole; never as an error.
          COS::ObjectPtr lost;
          EXPECT_EQ(DocumentTestSupport::CodeOf([&] { lost = opened.document->GetObject(id); }), "")
              << "object " << id.number;
          if (lost && lost->type == Object::Type::Null) {
            EXPECT_FALSE(opened.document->GetWarnings().empty()) << "object " << id.number << ": null without a warning";
          }
          continue;
        }
        if (damaged.touched.count(id.number) || (entry.Container == 0 && entry.Pos == 0))
          continue;
        COS::ObjectPtr expected;
        try {
          expected = intact.document->GetObject(id);
        } catch (const KOB::Errors&) {
          continue; // not readable in the intact file either
        }
        COS::ObjectPtr got;
        const std::string code = DocumentTestSupport::CodeOf([&] { got = opened.document->GetObject(id); });
        if (!code.empty()) {
          ADD_FAILURE() << "object " << id.number << ": " << code;
          equal = false;
          continue;
        }
        const auto newer = damaged.newer.find(id.number);
        if (newer != damaged.newer.end()) {
          EXPECT_TRUE(got->dictionary.Contains(newer->second)) << "object " << id.number << " is not the newer copy";
          got->dictionary.Erase(newer->second);
        }
        const bool same = damaged.lengthOnly.count(id.number) ? EqualButLength(*got, *expected) : *got == *expected;
        if (!same) {
          ADD_FAILURE() << "object " << id.number << " differs";
          equal = false;
        }
      }
      tally.equal += equal ? 1 : 0;

      // A full save passes qpdf's check.
      const std::string saved = folder.Path("saved.pdf");
      const std::string code = DocumentTestSupport::CodeOf([&] { DP::SaveFull(opened, saved); });
      if (code.empty()) {
        // Clean, or no worse than our save of the intact file; where the
        // damage made an object null, warnings about it are allowed.
        const int status = FF::QpdfCheck(saved, password);
        bool passes = status == 0 || (status == 3 && (!damaged.touched.empty() || damaged.keptBySave));
        if (!passes && status == 3) {
          DP::SaveFull(intact, folder.Path("intact-saved.pdf"));
          passes = FF::QpdfCheck(folder.Path("intact-saved.pdf"), password) == 3;
        }
        EXPECT_TRUE(passes) << "qpdf --check of the full save: " << status;
        tally.saved += passes ? 1 : 0;
      } else {
        // A failure our save of the intact file shares is no failure of the recovery.
        const std::string intactCode =
            DocumentTestSupport::CodeOf([&] { DP::SaveFull(intact, folder.Path("intact-saved.pdf")); });
        EXPECT_EQ(code, intactCode) << "full save";
        tally.saved += code == intactCode ? 1 : 0;
      }

      // What lenient reading read past is told.
      if (damaged.warns) {
        EXPECT_FALSE(opened.document->GetWarnings().empty()) << "no warning";
      }
      if (!damaged.warningHas.empty()) {
        const std::vector<std::string>& warnings = opened.document->GetWarnings();
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
          return w.find(damaged.warningHas) != std::string::npos;
        })) << "no warning holding \"" << damaged.warningHas << "\"";
      }

      // The page count agrees with the peers that give one. Without its
      // page tree root the document's pages are those found by scanning.
      const long long ours =
          damaged.pageTreeLost ? ScannedPages(*opened.document) : std::max(0LL, CountPages(*opened.document));
      for (long long theirs : {PdfinfoPages(path, password), QpdfPages(path, password)}) {
        // No count, or none found where we found the catalog by scanning
        // (a /Root that names something else).
        if (theirs < 0 || (theirs == 0 && ours > 0))
          continue;
        ++tally.pagesCompared;
        EXPECT_EQ(ours, theirs) << "page count (pdfinfo, then qpdf)";
        tally.pagesAgree += ours == theirs ? 1 : 0;
      }
    }
  }
  std::printf("[ damage   ] %-36s %5s %6s %7s %5s %5s %9s %8s\n", "kind", "made", "opened", "refused", "equal", "saved",
              "pages", "max ms");
  for (size_t k = 0; k < kinds.size(); ++k) {
    const Tally& t = tallies[k];
    std::printf("[ damage   ] %-36s %5d %6d %7d %5d %5d %4d/%-4d %8.1f\n", kinds[k].name, t.made, t.opened, t.refused,
                t.equal, t.saved, t.pagesAgree, t.pagesCompared, t.slowestMs);
    EXPECT_GT(t.made, 0) << kinds[k].name << " was made from no file";
  }
}

} // namespace DamageTableTestDetail
} // namespace MUZ
} // namespace Brevanteclor
