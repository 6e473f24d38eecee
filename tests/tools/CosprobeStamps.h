/*
 * Edits a PDF's annotations from the command line and lists or exports its file attachments.
 * StampsMain works in two passes: the arguments are first gathered into a list of operations, then
 * these run in order on one open document, and the result is saved once at the end.
 * AttachmentsMain only reads: it walks the pages' /Annots arrays and prints what it finds. Both
 * use helpers defined before this point by the including program (AnnotsOpen, FormsRect,
 * FormsUtf8, DocJsonText, SafeErrorText), so the place of the include matters. Text passes through
 * the two converters: wide strings towards the document model, UTF-8 towards the JSON output.
 */
#pragma once
// cosprobe stamps IN OUT (--full|--incremental) [--password P] OPS...
//   OPS, in order, each an undo step of its own (pages are 1-based):
//     --stamp PAGE x1,y1,x2,y2 ICON ANGLE OPACITY   a stamp turned clockwise by ANGLE
//     --attach PAGE x1,y1,x2,y2 PATH [DESCRIPTION]  a file attachment annotation
//     --stamp-icon PAGE INDEX ICON                  a new icon for the stamp at /Annots INDEX
//     --watermark PAGE x1,y1,x2,y2 TEXT ANGLE OPACITY  a text watermark in Helvetica, red
//     --image-watermark PAGE x1,y1,x2,y2 ANGLE OPACITY  an image watermark (a 16 x 8 colour ramp)
//                                                   drawn the size of the rectangle
//     --movie PAGE x1,y1,x2,y2 PATH TITLE           a movie embedding the file at PATH
//     --undo
//   Prints {"op":N,"ok":true|false,"error":".."} per operation.
// cosprobe attachments FILE [--password P] [--export DIR]
//   One JSON line per file attachment annotation: {"page":N,"index":I,"icon":"..",
//   "name":"..","suggested":"..","size":N,"description":".."}; with --export each
//   file is written to DIR under its suggested name (never over an existing
//   file), "exported":true|false. Then {"ok":true|false}.
// Included by cosprobe.cpp after CosprobeForms.h.
#include "pdf/dal/FileNames.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/Watermark.h"
#include "pdf/dal/annotations/Movie.h"
#include "pdf/dal/Image.h"

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

// Goes by way of UTF-16, as the two conversions used here meet there. StampsUtf8 is the way back.
std::wstring StampsWide(const std::string& utf8) {
  std::u16string text;
  KOB::U8SysToU16(utf8, text);
  return KOB::U16ToWStr(text);
}

std::string StampsUtf8(const std::wstring& wide) { return FormsUtf8(KOB::WStrToU16(wide)); }

// The document's file name as a name to write under in the export folder:
// its base name with control characters as '_', and a fixed name where
// nothing usable is left, so that no name reaches outside the folder.
std::wstring AttachmentExportName(const DAL::FileAttachment& attachment) {
  std::wstring name = DAL::GetFileName(attachment.GetFileName());
  for (wchar_t& c : name)
    if (c < 0x20 || c == 0x7f)
      c = L'_';
  // Only the whole name is compared, so "..a" or ".profile" stays as it is, while ".." becomes
  // "attachment". The extension is not looked at.
  if (name.empty() || name == L"." || name == L"..")
    name = L"attachment";
  return name;
}

// Returns 2 before anything is opened when the arguments are wrong, 1 when the document could not
// be opened or saved or an operation failed, and 0 otherwise.
int StampsMain(int argc, char** argv) {
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> ops;
  std::string password;
  bool havePassword = false;
  // 0 until a save mode is given, then 1 for full or 2 for incremental; the last one given counts.
  int kind = 0;
  bool usage = false;
  for (int i = 0; i < argc && !usage; ++i) {
    const std::string arg = argv[i];
    // Collects the option at i with its n operands and moves i past them. With argc 8, a --stamp
    // (n = 5) at index 2 ends at index 7 and fits; at index 3 it would need index 8 and is a usage
    // error. Operands are not tested for a leading '-', so an angle of -45 can be given. The
    // operations below index op[1] to op[n] without a check because of this count.
    auto take = [&](int n) {
      if (i + n >= argc) {
        usage = true;
        return;
      }
      std::vector<std::string> op{arg};
      for (int k = 1; k <= n; ++k)
        op.push_back(argv[i + k]);
      i += n;
      ops.push_back(op);
    };
    if (arg == "--full")
      kind = 1;
    else if (arg == "--incremental")
      kind = 2;
    else if (arg == "--password" && i + 1 < argc && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (arg == "--stamp")
      take(5);
    else if (arg == "--attach")
      take(i + 4 < argc && argv[i + 4][0] != '-' ? 4 : 3);
    else if (arg == "--stamp-icon")
      take(3);
    else if (arg == "--watermark")
      take(5);
    else if (arg == "--image-watermark")
      take(4);
    else if (arg == "--movie")
      take(4);
    else if (arg == "--undo")
      take(0);
    else if (!arg.empty() && arg[0] != '-')
      paths.push_back(arg);
    else
      usage = true;
  }
  if (usage || paths.size() != 2 || kind == 0) {
    std::cerr << "usage: cosprobe stamps IN OUT (--full|--incremental) [--password P] OPS...\n";
    return 2;
  }
  // Declared ahead of the try block so that it is destroyed after the document and core that are
  // opened inside it.
  TypedLibrary library;
  bool ok = true;
  try {
    const DAL::Document::Ptr document = AnnotsOpen(paths[0], password, havePassword, 1000);
    const DAL::Core::Ptr core = document->GetCore();
    // Held over all operations and the save.
    DAL::Core::AutoLock lock(core);
    for (size_t n = 0; n < ops.size(); ++n) {
      const std::vector<std::string>& op = ops[n];
      try {
        if (op[0] == "--undo") {
          // An undo takes no snapshot of its own, so it acts on those taken by the operations
          // before it.
          core->Undo(true);
        } else {
          // Taken before the operands are checked, so an operation that is then refused has had
          // its snapshot as well.
          core->TakeSnapshot();
          // Text that does not start with a number reads as 0 and is refused by the range check.
          const long pageNo = std::strtol(op[1].c_str(), nullptr, 10);
          if (pageNo < 1 || static_cast<size_t>(pageNo) > document->GetPagesCount())
            MUZ_THROW(ERR_WRONG_PARAM);
          const DAL::Page::Ptr page = document->GetPage(static_cast<uint32_t>(pageNo));
          RectAltUS rect;
          if (op[0] == "--stamp") {
            if (!FormsRect(op[2], rect))
              MUZ_THROW(ERR_WRONG_PARAM);
            const auto stamp =
                std::dynamic_pointer_cast<DAL::Stamp>(page->AddRootStamp(rect, op[3], std::wstring()));
            stamp->SetRotation(std::strtod(op[4].c_str(), nullptr));
            stamp->SetOpacity(std::strtod(op[5].c_str(), nullptr));
          } else if (op[0] == "--attach") {
            if (!FormsRect(op[2], rect))
              MUZ_THROW(ERR_WRONG_PARAM);
            // op has a fifth element only when a word followed PATH and did not begin with '-'. IN
            // or OUT placed right after PATH would therefore be read as the description.
            page->AddRootFileAttachment(rect, StampsWide(op[3]), op.size() > 4 ? StampsWide(op[4]) : L"",
                                        std::wstring());
          } else if (op[0] == "--watermark") {
            if (!FormsRect(op[2], rect))
              MUZ_THROW(ERR_WRONG_PARAM);
            const auto watermark = std::dynamic_pointer_cast<DAL::Watermark>(page->AddRootTextWatermark(
                rect, StampsWide(op[3]), DAL::StandardFontHelvetica, 36, 200, 0, 0, std::strtod(op[4].c_str(), nullptr),
                std::wstring()));
            watermark->SetOpacity(std::strtod(op[5].c_str(), nullptr));
          } else if (op[0] == "--image-watermark") {
            if (!FormsRect(op[2], rect))
              MUZ_THROW(ERR_WRONG_PARAM);
            // Three bytes per pixel, 16 * 8 * 3 = 384 in all. The first pixel is 0, 0, 255 and the
            // last (x = 15, y = 7) is 240, 224, 15, so the values stay within a byte and the cast
            // loses nothing.
            std::vector<uint8_t> ramp;
            for (int y = 0; y < 8; ++y)
              for (int x = 0; x < 16; ++x)
                for (int v : {x * 16, y * 32, 255 - x * 16})
                  ramp.push_back(static_cast<uint8_t>(v));
            // 48 is the length of one row in bytes, 16 pixels of 3 bytes; it must change together
            // with the width or the ramp's layout.
            const DAL::Image::Ptr image = document->AddImage(16, 48, 8, DAL::ColorSpaceSRGB, DAL::BPC_8,
                                                             ramp.data(), 0, 0, 0, DAL::BPC_8, nullptr);
            // The size comes from the rectangle's corners: 100,100,300,200 gives 200 by 100.
            const auto watermark =
                page->AddRootWatermark(rect, image, SizeUS(rect.x2 - rect.x1, rect.y2 - rect.y1),
                                       std::strtod(op[3].c_str(), nullptr), std::wstring());
            watermark->SetOpacity(std::strtod(op[4].c_str(), nullptr));
          } else if (op[0] == "--movie") {
            if (!FormsRect(op[2], rect))
              MUZ_THROW(ERR_WRONG_PARAM);
            const auto movie = std::dynamic_pointer_cast<DAL::Movie>(page->AddRootMovie(rect, std::wstring()));
            if (!movie)
              MUZ_THROW(ERR_INCONSISTENCY);
            movie->SetFile(StampsWide(op[3]));
            movie->SetMovieTitle(KOB::WStrToU16(StampsWide(op[4])));
          } else if (op[0] == "--stamp-icon") {
            // Counts from 0, unlike the page number, and is the same position that AttachmentsMain
            // prints as "index".
            const size_t index = static_cast<size_t>(std::strtoul(op[2].c_str(), nullptr, 10));
            const auto& annots = page->GetDictionary()->Annots;
            if (annots.IsEmpty() || index >= annots->size() || (*annots)[index].second.IsEmpty())
              MUZ_THROW(ERR_WRONG_PARAM);
            // The cast gives null for an annotation of another type, which is then refused as a
            // wrong parameter.
            const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(
                DAL::Annotation::Create(core, page->GetDictionary(), (*annots)[index].second));
            if (!stamp)
              MUZ_THROW(ERR_WRONG_PARAM);
            stamp->SetIcon(op[3]);
          }
        }
        // Numbered by place among the operations alone: in "IN OUT --full --stamp .. --undo" the
        // undo is operation 2.
        std::cout << "{\"op\":" << n + 1 << ",\"ok\":true}\n";
      } catch (const KOB::Errors& errors) {
        std::cout << "{\"op\":" << n + 1 << ",\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors))
                  << "}\n";
        std::cerr << "cosprobe: operation " << n + 1 << ": " << SafeErrorText(errors, password) << "\n";
        // The loop goes on after a failure, so later operations still run and the file is still
        // saved; only the exit status tells of it.
        ok = false;
      }
    }
    if (kind == 1)
      core->GetDocument().SetFullSave();
    // A failure here ends in the outer handler, which writes to stderr only, after the operations'
    // lines are already printed.
    core->GetDocument().SaveToFile(DocumentProbe::WidePath(paths[1]), nullptr);
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: stamps failed: " << SafeErrorText(errors, password) << "\n";
    return 1;
  }
  std::cout.flush();
  return ok ? 0 : 1;
}

int AttachmentsMain(int argc, char** argv) {
  std::string path, password, exportDir;
  bool havePassword = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--password" && i + 1 < argc && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (arg == "--export" && i + 1 < argc) {
      exportDir = argv[++i];
    } else if (path.empty() && !arg.empty() && arg[0] != '-') {
      path = arg;
    } else {
      // An empty path stands for a usage error from here on, whether caused by an unknown option,
      // a second file or a repeated --password.
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: cosprobe attachments FILE [--password P] [--export DIR]\n";
    return 2;
  }
  TypedLibrary library;
  bool ok = true;
  try {
    const DAL::Document::Ptr document = AnnotsOpen(path, password, havePassword, 0);
    const DAL::Core::Ptr core = document->GetCore();
    // i counts from 0, while GetPage and the printed page number count from 1.
    for (size_t i = 0; i < document->GetPagesCount(); ++i) {
      const DAL::Page::Ptr page = document->GetPage(static_cast<uint32_t>(i + 1));
      const auto& annots = page->GetDictionary()->Annots;
      if (annots.IsEmpty())
        continue;
      for (size_t k = 0; k < annots->size(); ++k) {
        const auto& entry = (*annots)[k].second;
        if (entry.IsEmpty())
          continue;
        try {
          const auto attachment =
              std::dynamic_pointer_cast<DAL::FileAttachment>(DAL::Annotation::Create(core, page->GetDictionary(), entry));
          // Other annotations are passed over silently but still counted by k, so with a link at 0
          // and an attachment at 1 the only line has index 1.
          if (!attachment)
            continue;
          // Built in full before it is printed, so that an error in one of the getters leaves just
          // the error line and no half-written JSON.
          std::string line = "{\"page\":" + std::to_string(i + 1) + ",\"index\":" + std::to_string(k) +
                             ",\"icon\":" + DocJsonText(attachment->GetIcon()) +
                             ",\"name\":" + DocJsonText(StampsUtf8(attachment->GetFileName())) +
                             ",\"suggested\":" + DocJsonText(StampsUtf8(AttachmentExportName(*attachment))) +
                             ",\"size\":" + std::to_string(attachment->GetFileStreamSize()) +
                             ",\"description\":" + DocJsonText(StampsUtf8(attachment->GetFileDescription()));
          if (!exportDir.empty()) {
            bool exported = true;
            // Caught here and not by the handler below, so that the attachment's details are still
            // printed along with "exported":false.
            try {
              attachment->ExportFile(StampsWide(exportDir) + L"/" + AttachmentExportName(*attachment));
            } catch (const KOB::Errors&) {
              exported = false;
              ok = false;
            }
            line += std::string(",\"exported\":") + (exported ? "true" : "false");
          }
          std::cout << line << "}\n";
        } catch (const KOB::Errors& errors) {
          std::cout << "{\"page\":" << i + 1 << ",\"index\":" << k
                    << ",\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
          // One unreadable attachment does not stop the listing; it makes the closing line and the
          // exit status report failure.
          ok = false;
        }
      }
    }
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    // Takes the place of the closing line, so the output ends with an "ok" object on this path
    // too.
    std::cout << "{\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  std::cout << "{\"ok\":" << (ok ? "true" : "false") << "}" << std::endl;
  return ok ? 0 : 1;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
