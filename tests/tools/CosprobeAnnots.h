/*
 * Prints the annotations of a document as JSON lines and changes them from JSON lines read on
 * standard input. AnnotsOpen serves both commands. AnnotsMain walks the pages and gives each entry
 * to AnnotsLine, while AnnotateMain turns each input line into an AnnotsOp through AnnotsParse and
 * hands it to AnnotsApply, which finds the page and, for changes to an existing annotation, the
 * entry through AnnotsTarget. Failures travel as KOB::Errors and are caught around a single entry
 * or operation, so the next one still runs. Edits share one locked core with its undo steps, and
 * the file is written once, after the last operation.
 */
#pragma once
// cosprobe annots FILE [--password P] [--page N]
//   One JSON line per annotation entry of /Annots, in list order:
//   {"page":N,"object":num|null,"subtype":"..","rect":[..],"flags":F,"name":"..",
//    "M":"..","contents":"..","color":[..],"border":[w,style,[dash]],
//    "role":"root|reply|state|group|popup","irt":num|null,"popup":num|null,
//    "title":"..","opacity":x,"quads":[..],"ink":N,"link":"..","as":"..",
//    "states":[..],"kind":{..}} (the kind's own keys, CosprobeAnnotKinds.h; widgets and entries that are no annotation are skipped),
//   then {"ok":true|false}. An entry that fails gives {"page":N,"error":".."}.
// cosprobe annotate IN OUT (--full|--incremental) [--password P]
//   Reads one JSON operation per line from standard input and applies it,
//   each as an undo step, then saves OUT. Operations (page is 1-based,
//   target the 0-based index in the page's /Annots or a name given as "nm"):
//     {"op":"add","kind":"highlight|underline|note|ink|link","uri":"..","page":1,"quads":[8k numbers]|"rect":[4]|"ink":[x,y,..],
//      "ink2":[..],"ink3":[..],"name":"..","popup":1}
//     {"op":"set","page":1,"target":0,"color":[..],"opacity":x,"contents":"..","flags":F,"rect":[4]}
//     {"op":"reply","page":1,"target":0,"rect":[4],"contents":".."}
//     {"op":"state","page":1,"target":0,"model":"Review|Marked","state":"Accepted","user":".."}
//     {"op":"delete","page":1,"target":0}
//     {"op":"undo"} {"op":"redo"}
//   Prints {"op":N,"ok":true} or {"op":N,"ok":false,"error":"CODE"} per line.
//   Exit status 0 when every operation and the save succeeded, 1 otherwise, 2 usage.
//   "quads" go to the library in its order: lower-left, lower-right, upper-right,
//   upper-left of each quadrilateral ("annots" prints them as stored).
// Included by cosprobe.cpp after its helpers (DocJsonText, SafeErrorText,
// TypedLibrary, DocumentProbe, PagesNumber, PagesLinkTarget).
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"
#include "tests/tools/CosprobeAnnotKinds.h"

#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

// Puts the comma before each element but the first, so no trailing comma is left and an empty list
// gives [].
std::string AnnotsNumbers(const std::vector<double>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i)
    out += (i ? "," : "") + PagesNumber(values[i]);
  return out + "]";
}

// Only an indirect object has a number to print; a direct dictionary gives null, as a missing one
// does. The result is ready JSON, so callers add no quotes.
std::string AnnotsObject(const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& a) {
  if (a.IsEmpty() || !a.IsIndirect())
    return "null";
  return std::to_string(a.GetObjID().number);
}

// Returns a quoted JSON string in either case: a missing text leaves wide empty and comes out as
// two quotes, not as null. Characters that cannot be converted become question marks.
std::string AnnotsText(const ADP::Memory::SwapablePtr<ADP::TextString>& text) {
  std::wstring wide;
  if (!text.IsEmpty())
    KOB::U16ToWStr(text->text, wide);
  std::string utf8;
  KOB::WStrToStr(wide, utf8, '?');
  return DocJsonText(utf8);
}

// Reads one entry through two views: a gives values straight from the dictionary, annotation gives
// those that come through the library's getters, such as flags, colour and border. The text is
// returned only when complete, so an entry that throws halfway leaves no broken line in the
// output.
std::string AnnotsLine(const DAL::Core::Ptr& core, const DAL::PagePtrADP& page, size_t pageNo,
                       const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& entry) {
  typedef ADP::Dictionary_Annotation A;
  const DAL::Annotation::Ptr annotation = DAL::Annotation::Create(core, page, entry);
  const A& a = *entry;
  std::string m;
  // A parsed date is printed in its original spelling when it has one and is formatted anew
  // otherwise. M_TextString is the fallback for an /M held as text rather than as a date.
  if (!a.M_Date.IsEmpty())
    m = a.M_Date->GetOriginal().empty() ? DAL::Date(a.M_Date).ToString() : a.M_Date->GetOriginal();
  else if (!a.M_TextString.IsEmpty())
    KOB::WStrToStr(std::wstring(a.M_TextString->text.begin(), a.M_TextString->text.end()), m, '?');
  // The first test that holds decides, so the order matters: a state annotation is itself a reply
  // and would be reported as "reply" if that test came first. What matches none is a root.
  const std::string role = DAL::AnnotIsStateReply(entry)         ? "state"
                           : DAL::AnnotIsReply(entry)            ? "reply"
                           : DAL::AnnotIsGroupSubordinate(entry) ? "group"
                           : DAL::AnnotIsMarkupPopup(entry)      ? "popup"
                                                                 : "root";
  // The members of a.markup are read for markup subtypes only. Other entries print null for irt
  // and popup, an empty title and an opacity of 1.
  const bool markup = A::IsMarkup(a.Subtype);
  const DAL::LineDashPattern dash = annotation->GetBorderDashPattern();
  std::string out = "{\"page\":" + std::to_string(pageNo) + ",\"object\":" + AnnotsObject(entry) +
                    ",\"subtype\":" + DocJsonText(DAL::AnnotationHelpers::AnnotSubtypeName(annotation->GetDictionary())) +
                    ",\"rect\":" +
                    AnnotsNumbers({a.Rect[0], a.Rect[1], a.Rect[2], a.Rect[3]}) +
                    ",\"flags\":" + std::to_string(annotation->GetFlags()) + ",\"name\":" + AnnotsText(a.NM) +
                    ",\"M\":" + DocJsonText(m) + ",\"contents\":" + AnnotsText(a.Contents) +
                    ",\"color\":" + AnnotsNumbers(annotation->GetColor().GetComponents()) + ",\"border\":[" +
                    PagesNumber(annotation->GetBorderLineWidth()) + "," +
                    std::to_string(static_cast<int32_t>(annotation->GetBorderStyle())) + "," + AnnotsNumbers(dash.dashes) +
                    "],\"role\":\"" + role + "\",\"irt\":" + (markup ? AnnotsObject(a.markup.IRT) : "null") +
                    ",\"popup\":" + (markup ? AnnotsObject(a.markup.Popup) : "null") +
                    ",\"title\":" + (markup ? AnnotsText(a.markup.T) : "\"\"") +
                    ",\"opacity\":" + PagesNumber(markup ? a.markup.CA : 1.0);
  out += ",\"quads\":";
  // Links and text markups keep their quadrilaterals in different members, so the subtype has to
  // be settled before either is read.
  if (a.Subtype == A::Subtype::Link)
    out += AnnotsNumbers(a.link.QuadPoints);
  else if (annotation->IsTextMarkupAnnotation())
    out += AnnotsNumbers(a.textMarkup.QuadPoints);
  else
    out += "[]";
  out += ",\"ink\":" + std::to_string(a.Subtype == A::Subtype::Ink ? a.ink.InkList.size() : 0);
  out += ",\"link\":" +
         DocJsonText(a.Subtype == A::Subtype::Link ? PagesLinkTarget(core, entry) : std::string());
  out += ",\"as\":" + DocJsonText(a.AS.IsEmpty() ? std::string() : a.AS->text) + ",\"states\":[";
  // State names exist only when /N is a dictionary of looks; with a single stream, or no /AP, the
  // list stays empty.
  if (!a.AP.IsEmpty() && !a.AP->N_Dictionary.IsEmpty()) {
    bool first = true;
    for (const auto& state : a.AP->N_Dictionary->items) {
      out += std::string(first ? "" : ",") + DocJsonText(state.first);
      first = false;
    }
  }
  out += "],\"appearance\":";
  out += DAL::AnnotationLooks::GetDrawnStream(*annotation, DAL::Annotation::N).IsEmpty() ? "false" : "true";
  std::string state;
  if (a.Subtype == A::Subtype::Text && !a.text.State.IsEmpty())
    KOB::WStrToStr(std::wstring(a.text.State->text.begin(), a.text.State->text.end()), state, '?');
  // No comma is written between the state and the keys of the kind, so AnnotKindKeys has to bring
  // its own leading comma whenever it returns something.
  out += ",\"state\":" + DocJsonText(state) + AnnotKindKeys(a) + "}";
  return out;
}

// The caller picks the undo depth: 0 for the commands that only read, 1000 for those that edit.
// Without a password the first attempt is made with no security handler at all.
DAL::Document::Ptr AnnotsOpen(const std::string& path, const std::string& password, bool havePassword,
                              size_t undoSteps) {
  DAL::Core::Settings settings;
  settings.maxUndoSteps = undoSteps;
  auto file = std::make_shared<IO::File>(DocumentProbe::WidePath(path), false, true);
  try {
    return std::make_shared<DAL::Document>(file, havePassword ? DocumentProbe::MakeHandler(password) : nullptr,
                                           settings, nullptr);
  } catch (const KOB::Errors& errors) {
    // Only a file that asks for a handler gets a second attempt, with the empty password, so a
    // file that needs no typed password opens without the option. A password given by the user is
    // never replaced by the empty one; its error goes to the caller.
    if (havePassword || DocumentProbe::CodeOf(errors) != "MUZ::ERR_PDF_NO_SEC_HANDLER")
      throw;
    return std::make_shared<DAL::Document>(file, DocumentProbe::MakeHandler(""), settings, nullptr);
  }
}

// Returns 2 for bad arguments, 1 when the document cannot be opened or some page or entry failed,
// and 0 otherwise. JSON goes to standard output, the readable message to standard error.
int AnnotsMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  // Zero stands for all pages, which is also what strtol gives for text that is no number. A page
  // past the end matches nothing and leaves only the closing line.
  long only = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--password" && i + 1 < argc && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (arg == "--page" && i + 1 < argc) {
      only = std::strtol(argv[++i], nullptr, 10);
    } else if (path.empty() && !arg.empty() && arg[0] != '-') {
      path = arg;
    } else {
      // An emptied path doubles as the sign of bad usage, so the one test after the loop covers a
      // missing file, a second file, an unknown option and a repeated --password.
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: cosprobe annots FILE [--password P] [--page N]\n";
    return 2;
  }
  TypedLibrary library;
  DAL::Document::Ptr document;
  try {
    document = AnnotsOpen(path, password, havePassword, 0);
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  const DAL::Core::Ptr core = document->GetCore();
  const size_t count = document->GetPagesCount();
  bool ok = true;
  for (size_t i = 0; i < count; ++i) {
    if (only && static_cast<size_t>(only) != i + 1)
      continue;
    try {
      const DAL::Page::Ptr page = document->GetPage(static_cast<uint32_t>(i + 1));
      const auto& annots = page->GetDictionary()->Annots;
      if (annots.IsEmpty())
        continue;
      for (const auto& entry : *annots) {
        // Skipped entries still count for "target" in AnnotsTarget, which indexes the same list.
        // With a widget first and a note second, the note is the first line printed but has target
        // 1.
        if (entry.second.IsEmpty())
          continue;
        // Caught per entry, so a damaged annotation costs one line; the outer handler is for a
        // page that cannot be loaded.
        try {
          std::cout << AnnotsLine(core, page->GetDictionary(), i + 1, entry.second) << "\n";
        } catch (const KOB::Errors& errors) {
          std::cout << "{\"page\":" << i + 1 << ",\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
          ok = false;
        }
      }
    } catch (const KOB::Errors& errors) {
      std::cout << "{\"page\":" << i + 1 << ",\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
      ok = false;
    }
  }
  std::cout << "{\"ok\":" << (ok ? "true" : "false") << "}" << std::endl;
  return ok ? 0 : 1;
}

// A flat JSON object of strings, numbers and arrays of numbers.
struct AnnotsOp {
  std::map<std::string, std::string> text;
  // A lone number is kept as a list of one, so "page":2 and "page":[2] read the same.
  std::map<std::string, std::vector<double>> numbers;

  bool Has(const std::string& key) const { return text.count(key) || numbers.count(key); }
  std::string Text(const std::string& key) const {
    const auto it = text.find(key);
    return it == text.end() ? std::string() : it->second;
  }
  // Takes the first element of a list; the fallback also covers an empty array, so callers need no
  // check of their own.
  double Number(const std::string& key, double fallback = 0) const {
    const auto it = numbers.find(key);
    return it == numbers.end() || it->second.empty() ? fallback : it->second[0];
  }
};

// Reads the line from left to right, with the lambdas sharing the cursor i. For
// {"op":"set","page":2,"color":[1,0,0]} it leaves text["op"] = "set", numbers["page"] = {2} and
// numbers["color"] = {1,0,0}. Nested objects, true, false and null are refused, because a value
// that opens neither a string nor an array must be a number.
bool AnnotsParse(const std::string& line, AnnotsOp& op) {
  size_t i = 0;
  // Commas are passed over like blanks, so separators are not checked.
  auto skip = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ','))
      ++i;
  };
  auto string = [&](std::string& out) {
    if (i >= line.size() || line[i] != '"')
      return false;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
      // Steps over the backslash and takes the next character as it stands, so an escaped quote
      // does not end the string.
      if (line[i] == '\\' && i + 1 < line.size())
        ++i;
      out += line[i];
    }
    // True only if the loop stopped at a closing quote, which is consumed here; at the end of the
    // line the string was never closed.
    return i++ < line.size();
  };
  auto number = [&](double& out) {
    char* end = nullptr;
    out = std::strtod(line.c_str() + i, &end);
    // strtod leaves end at the start when it finds no number. This also ends an array that lacks
    // its closing bracket, since the end of the line is no number either.
    if (end == line.c_str() + i)
      return false;
    i = static_cast<size_t>(end - line.c_str());
    return true;
  };
  skip();
  if (i >= line.size() || line[i++] != '{')
    return false;
  for (;;) {
    skip();
    if (i < line.size() && line[i] == '}')
      return true;
    std::string key;
    if (!string(key))
      return false;
    skip();
    if (i >= line.size() || line[i++] != ':')
      return false;
    skip();
    if (i < line.size() && line[i] == '"') {
      std::string value;
      if (!string(value))
        return false;
      op.text[key] = value;
    } else if (i < line.size() && line[i] == '[') {
      ++i;
      std::vector<double>& values = op.numbers[key];
      for (;;) {
        skip();
        if (i < line.size() && line[i] == ']') {
          ++i;
          break;
        }
        double v = 0;
        if (!number(v))
          return false;
        values.push_back(v);
      }
    } else {
      double v = 0;
      if (!number(v))
        return false;
      op.numbers[key] = {v};
    }
  }
}

// A name given as "nm" wins over "target", and the first entry bearing it is taken. No match, an
// empty list and a bad index all end in ERR_OBJECT_NOT_FOUND, so the caller never gets an empty
// pointer.
DAL::AnnotationPtrADP AnnotsTarget(const DAL::Page& page, const AnnotsOp& op) {
  const auto& annots = page.GetDictionary()->Annots;
  if (annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (op.text.count("nm")) {
    std::wstring wide;
    KOB::StrToWStr(op.Text("nm"), wide, L'?');
    std::u16string name(wide.begin(), wide.end());
    for (const auto& entry : *annots)
      if (!entry.second.IsEmpty() && !entry.second->NM.IsEmpty() && entry.second->NM->text == name)
        return entry.second;
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  }
  const double index = op.Number("target", -1);
  // A missing "target" arrives as -1 and fails here. The test is written as !(index >= 0) so that
  // NaN, which strtod accepts, fails too before the cast.
  if (!(index >= 0) || index >= static_cast<double>(annots->size()) || (*annots)[static_cast<size_t>(index)].second.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return (*annots)[static_cast<size_t>(index)].second;
}

// The count is checked first because the four elements are read by index; a "note" without "rect"
// passes an empty list and is refused here.
RectAltUS AnnotsRect(const std::vector<double>& r) {
  if (r.size() != 4)
    MUZ_THROW(ERR_WRONG_PARAM, r.size());
  return RectAltUS(r[0], r[1], r[2], r[3]);
}

// Undo and redo come first because they need no page, then "add", which has no target; the other
// operations share the target looked up in between. An unknown operation therefore reports a bad
// page or target before it reports itself.
void AnnotsApply(DAL::Document& document, const AnnotsOp& op) {
  const DAL::Core::Ptr core = document.GetCore();
  const std::string name = op.Text("op");
  if (name == "undo") {
    core->Undo(true);
    return;
  }
  if (name == "redo") {
    core->Redo();
    return;
  }
  const DAL::Page::Ptr page = document.GetPage(static_cast<uint32_t>(op.Number("page", 1)));
  if (!page)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Two names meet here: name holds the operation, while the line's "name" key goes into label and
  // names the new annotation.
  std::wstring label;
  KOB::StrToWStr(op.Text("name"), label, L'?');
  if (name == "add") {
    const std::string kind = op.Text("kind");
    DAL::Annotation::Ptr created;
    if (kind == "highlight" || kind == "underline") {
      const auto it = op.numbers.find("quads");
      std::vector<KOB::Point<UserSpace>> points;
      // Numbers are taken in pairs, so eight of them give four points and a lone last one is
      // dropped.
      if (it != op.numbers.end())
        for (size_t i = 0; i + 1 < it->second.size(); i += 2)
          points.emplace_back(it->second[i], it->second[i + 1]);
      created = page->AddRootTextMarkup(kind == "highlight" ? 8 : 9, points, label);
    } else if (kind == "ink") {
      std::vector<std::vector<KOB::Point<UserSpace>>> lines;
      // Each key is one stroke, and an absent key adds none, so "ink" with "ink3" makes two
      // strokes.
      for (const char* key : {"ink", "ink2", "ink3"}) {
        const auto it = op.numbers.find(key);
        if (it == op.numbers.end())
          continue;
        lines.emplace_back();
        for (size_t i = 0; i + 1 < it->second.size(); i += 2)
          lines.back().emplace_back(it->second[i], it->second[i + 1]);
      }
      created = page->AddRootInk(lines, label);
    } else if (kind == "link") {
      const auto it = op.numbers.find("quads");
      std::vector<KOB::Point<UserSpace>> points;
      if (it != op.numbers.end())
        for (size_t i = 0; i + 1 < it->second.size(); i += 2)
          points.emplace_back(it->second[i], it->second[i + 1]);
      // Over the given quadrilaterals: a bare dictionary filled by the link's
      // creating constructor, taken out again when that refuses the points.
      const auto annotation = page->AddRootAnnotDictionary();
      try {
        created = std::make_shared<DAL::Link>(page->GetCore(), annotation, page->GetDictionary(), points,
                                              std::make_shared<DAL::URIAction>(op.Text("uri"), false), nullptr, label);
      } catch (...) {
        // The list entry goes before the object, so /Annots is not left pointing at a deleted one.
        DAL::PageRemoveAnnot(page->GetDictionary(), annotation);
        page->GetCore()->GetDocument().DeleteObject(annotation);
        throw;
      }
    } else if (kind == "note") {
      const auto it = op.numbers.find("rect");
      created = page->AddRootMarkup(0, AnnotsRect(it == op.numbers.end() ? std::vector<double>() : it->second), label);
    } else if (!(created = AnnotKindAdd(*page, kind, op, label))) {
      // The kinds of CosprobeAnnotKinds.h are tried last; a null result means that no kind
      // matched.
      MUZ_THROW(ERR_WRONG_PARAM);
    }
    // Popups belong to markup annotations only; on a link the key is ignored, not refused.
    if (op.Number("popup") != 0 && created->IsMarkupAnnotation())
      std::static_pointer_cast<DAL::MarkupAnnotation>(created)->AddMarkupPopup();
    return;
  }
  const DAL::Annotation::Ptr target = DAL::Annotation::Create(core, page->GetDictionary(), AnnotsTarget(*page, op));
  if (name == "set") {
    // Keys that are absent leave their property as it was, so one line can change a single value.
    if (op.numbers.count("color"))
      target->SetColor(DAL::Annotation::ColorRGB(op.numbers.at("color")));
    if (op.Has("opacity")) {
      auto markup = std::dynamic_pointer_cast<DAL::MarkupAnnotation>(target);
      if (!markup)
        MUZ_THROW(ERR_WRONG_PARAM);
      markup->SetOpacity(op.Number("opacity"));
    }
    if (op.text.count("contents")) {
      std::wstring text;
      KOB::StrToWStr(op.Text("contents"), text, L'?');
      target->SetContents(text);
    }
    if (op.Has("flags"))
      target->SetFlags(static_cast<enum ADP::Dictionary_Annotation::F>(static_cast<uint32_t>(op.Number("flags"))));
    if (op.numbers.count("rect"))
      target->SetRect(AnnotsRect(op.numbers.at("rect")));
    if (op.Has("width"))
      target->SetBorderLineWidth(op.Number("width"));
    AnnotKindSet(target, op);
    return;
  }
  if (name == "state") {
    std::wstring user;
    KOB::StrToWStr(op.Text("user"), user, L'?');
    const std::string state = op.Text("state");
    // A model other than "Marked", a missing one included, is handled as Review below.
    if (op.Text("model") == "Marked") {
      target->SetStateMarked(state == "Marked" ? DAL::Annotation::Marked : DAL::Annotation::Unmarked, user);
      return;
    }
    // The position in this table is cast to StateReview, so the order must follow that
    // enumeration.
    static const char* const names[] = {"Accepted", "Rejected", "Cancelled", "Completed", "None"};
    for (int i = 0; i < 5; ++i)
      if (state == names[i]) {
        target->SetStateReview(static_cast<DAL::Annotation::StateReview>(i), user);
        return;
      }
    MUZ_THROW(ERR_WRONG_PARAM);
  }
  if (name == "reply") {
    const auto it = op.numbers.find("rect");
    const RectAltUS rect = it == op.numbers.end() ? RectAltUS(0, 0, 20, 20) : AnnotsRect(it->second);
    // The reply is made and linked in one undo step; a refused link takes it out again.
    const DAL::Annotation::Ptr reply = page->AddRootMarkup(0, rect, label);
    try {
      target->AddReply(reply->GetDictionary());
      if (op.text.count("contents")) {
        std::wstring text;
        KOB::StrToWStr(op.Text("contents"), text, L'?');
        reply->SetContents(text);
      }
    } catch (...) {
      // The exception is passed on after the removal, so the operation is still reported as
      // failed.
      reply->Delete();
      throw;
    }
    return;
  }
  if (name == "delete") {
    target->Delete();
    return;
  }
  MUZ_THROW(ERR_WRONG_PARAM);
}

// A failed operation neither ends the loop nor prevents the save; it only turns the exit status to
// 1. The outer handler is for opening and saving.
int AnnotateMain(int argc, char** argv) {
  std::string password;
  std::vector<std::string> paths;
  bool havePassword = false;
  int kind = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--password" && i + 1 < argc && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (arg == "--full" && !kind) {
      kind = 1;
    } else if (arg == "--incremental" && !kind) {
      kind = 2;
    } else if (!arg.empty() && arg[0] != '-') {
      paths.push_back(arg);
    } else {
      // The value -1 sticks: both save options need kind to be 0, so neither can overwrite it, and
      // giving two of them ends here as well.
      kind = -1;
    }
  }
  if (paths.size() != 2 || kind <= 0) {
    std::cerr << "usage: cosprobe annotate IN OUT (--full|--incremental) [--password P]\n";
    return 2;
  }
  TypedLibrary library;
  bool ok = true;
  try {
    const DAL::Document::Ptr document = AnnotsOpen(paths[0], password, havePassword, 1000);
    const DAL::Core::Ptr core = document->GetCore();
    // Held from the first operation through the save, as all of them work on the same core.
    DAL::Core::AutoLock lock(core);
    std::string line;
    size_t n = 0;
    while (std::getline(std::cin, line)) {
      // Blank lines, also those holding only a carriage return, get no number, so n counts
      // operations and not input lines.
      if (line.find_first_not_of(" \t\r") == std::string::npos)
        continue;
      ++n;
      AnnotsOp op;
      try {
        if (!AnnotsParse(line, op))
          MUZ_THROW(ERR_WRONG_PARAM);
        // Each operation is an undo step of its own.
        if (op.Text("op") != "undo" && op.Text("op") != "redo")
          core->TakeSnapshot();
        AnnotsApply(*document, op);
        std::cout << "{\"op\":" << n << ",\"ok\":true}\n";
      } catch (const KOB::Errors& errors) {
        std::cout << "{\"op\":" << n << ",\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors))
                  << "}\n";
        std::cerr << "cosprobe: operation " << n << ": " << SafeErrorText(errors, password) << "\n";
        ok = false;
      }
    }
    if (kind == 1)
      core->GetDocument().SetFullSave();
    core->GetDocument().SaveToFile(DocumentProbe::WidePath(paths[1]), nullptr);
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: annotate failed: " << SafeErrorText(errors, password) << "\n";
    return 1;
  }
  std::cout.flush();
  return ok ? 0 : 1;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
