#pragma once
// cosprobe pages FILE [--password P]: what the page layer reads of every
// page, one JSON line per page:
//   {"page":N,"media":[x0,y0,x1,y1],"crop":[..],"bleed":[..],"trim":[..],
//    "art":[..],"rotation":R,"userunit":U,"annots":["Link",...],
//    "links":["page:3","uri:http://..","file:a.pdf#2","action:JavaScript",..]}
// then {"ok":true}. A page that fails gives {"page":N,"error":"CODE"}.
// Included by cosprobe.cpp after its shared helpers (DocJsonText,
// DocJsonNumber, SafeErrorText, TypedLibrary, DocumentProbe).
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Array2.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/RemoteGoToAction.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/Annotation.h"

#include <charconv>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

// Numbers with every digit a file is likely to carry.
// (to_chars in the general form is printf's %.12g without the locale and
// format parsing: a listing prints five boxes a page.)
std::string PagesNumber(double value) {
  char text[40];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
  if (written.ec != std::errc())
    return std::to_string(value);
  return std::string(text, written.ptr);
}

std::string PagesBox(const RectAltUS& box) {
  return "[" + PagesNumber(box.x1) + "," + PagesNumber(box.y1) + "," + PagesNumber(box.x2) + "," +
         PagesNumber(box.y2) + "]";
}

// A name the file no longer holds reads as the error a lookup gives, without
// raising it: merged files carry thousands of such links.
std::string PagesDestination(const DAL::Destination& destination) {
  uint32_t pageNo = 0;
  if (!destination.FindPageNo(pageNo))
    return "error:" + DocumentProbe::CodeOf(MUZ_ERRORS(ERR_OBJECT_NOT_FOUND));
  return "page:" + std::to_string(pageNo);
}

// Where a link leads, as a short text; a target that cannot be read gives
// "error:" and the code.
std::string PagesLinkTarget(const DAL::Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& link) {
  try {
    const auto& l = link->link;
    if (!l.Dest_Destination.IsEmpty())
      return PagesDestination(DAL::Destination(false, l.Dest_Destination, core));
    if (!l.Dest_Name.IsEmpty())
      return PagesDestination(DAL::Destination(false, l.Dest_Name, core));
    if (!l.Dest_ByteString.IsEmpty())
      return PagesDestination(DAL::Destination(false, l.Dest_ByteString, core));
    if (l.A.IsEmpty())
      return "none";
    const DAL::Action::Ptr action = DAL::Action::Create(l.A, core);
    switch (action->GetType()) {
    case DAL::Action::GoTo:
      return PagesDestination(*std::static_pointer_cast<DAL::GoToAction>(action)->GetDestination());
    case DAL::Action::URI: return "uri:" + std::static_pointer_cast<DAL::URIAction>(action)->GetURI();
    case DAL::Action::RemoteGoTo: {
      const auto remote = std::static_pointer_cast<DAL::RemoteGoToAction>(action);
      const DAL::Destination::ConstPtr destination = remote->GetDestination();
      return "file:" + KOB::WStrToStr(remote->GetFile(), '?') + "#" +
             (destination->IsNamed() ? destination->GetName() + destination->GetString()
                                     : std::to_string(destination->GetPageNo()));
    }
    default: {
      const char* name = ADP::Dictionary_Action::NameOf(l.A->S);
      return std::string("action:") + (name ? name : "?");
    }
    }
  } catch (const KOB::Errors& errors) {
    return "error:" + DocumentProbe::CodeOf(errors);
  }
}

int PagesMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  if (!ParseFileArguments(argc, argv, path, password, havePassword)) {
    std::cerr << kUsage;
    return 2;
  }
  DAL::Document::Ptr document;
  TypedLibrary library;
  try {
    DAL::Core::Settings settings;
    auto file = std::make_shared<IO::File>(DocumentProbe::WidePath(path), false, true);
    try {
      document = std::make_shared<DAL::Document>(
          file, havePassword ? DocumentProbe::MakeHandler(password) : nullptr, settings, nullptr);
    } catch (const KOB::Errors& errors) {
      if (havePassword || DocumentProbe::CodeOf(errors) != "MUZ::ERR_PDF_NO_SEC_HANDLER")
        throw;
      document = std::make_shared<DAL::Document>(file, DocumentProbe::MakeHandler(""), settings, nullptr);
    }
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  const DAL::Core::Ptr core = document->GetCore();
  // The page tree past page 1 is read here: a damaged rest is the file's error.
  size_t count = 0;
  try {
    count = document->GetPagesCount();
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  bool ok = true;
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out.clear();
    // A page read only to be listed leaves memory again once it is printed:
    // a listing of thousands of pages need not hold them all.
    ADP::Memory::SwapablePtr<ADP::Dictionary_Page> listed;
    bool wasLoaded = true;
    try {
      const DAL::Page::Ptr page = document->GetPage(static_cast<uint32_t>(i + 1));
      listed = page->GetDictionary();
      wasLoaded = listed.IsLoaded();
      out = "{\"page\":" + std::to_string(i + 1) + ",\"media\":" + PagesBox(page->GetMediaBox()) +
            ",\"crop\":" + PagesBox(page->GetCropBox()) + ",\"bleed\":" + PagesBox(page->GetBleedBox()) +
            ",\"trim\":" + PagesBox(page->GetTrimBox()) + ",\"art\":" + PagesBox(page->GetArtBox()) +
            ",\"rotation\":" + std::to_string(page->GetRotate()) +
            ",\"userunit\":" + PagesNumber(page->GetUserUnit()) + ",\"annots\":[";
      std::string links;
      const auto& annots = page->GetDictionary()->Annots;
      if (!annots.IsEmpty()) {
        bool first = true;
        for (const auto& entry : *annots) {
          std::string subtype;
          if (!entry.first.IsEmpty()) {
            subtype = "Widget";
          } else if (!entry.second.IsEmpty()) {
            subtype = DAL::AnnotationHelpers::AnnotSubtypeName(entry.second);
            if (entry.second->Subtype == ADP::Dictionary_Annotation::Subtype::Link)
              links += std::string(links.empty() ? "" : ",") + DocJsonText(PagesLinkTarget(core, entry.second));
          } else {
            continue; // an entry that is no annotation
          }
          out += std::string(first ? "" : ",") + DocJsonText(subtype);
          first = false;
        }
      }
      out += "],\"links\":[" + links + "]}";
      std::cout << out << "\n";
    } catch (const KOB::Errors& errors) {
      std::cout << "{\"page\":" << i + 1 << ",\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
      std::cerr << "cosprobe: page " << i + 1 << ": " << SafeErrorText(errors, password) << "\n";
      ok = false;
    }
    if (!wasLoaded) {
      DAL::Core::AutoLock lock(core);
      core->GetDocument().Unload(listed);
    }
  }
  std::cout << "{\"ok\":" << (ok ? "true" : "false") << "}" << std::endl;
  return ok ? 0 : 1;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
