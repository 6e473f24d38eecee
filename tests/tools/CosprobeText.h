#pragma once
// cosprobe text FILE [--password P] [--page N]
//   Opens FILE through the document model and prints, in content order, one
//   JSON line per text-showing operator: {"page":N,"text":"..","font":".."}
//   with the operator's Unicode text (UTF-8) and its font's name; text in
//   form XObjects is included where the form is drawn. A font that does not
//   load adds "error":"<code text>" to the lines of its operators. Ends with
//   {"ok":true|false,"pages":N,"runs":N,"fonts":N,"failedFonts":N}. Exit
//   status 0 when the file opened, 1 when it did not, 2 for usage.
// Passwords are never printed.
#include "common/StringConversions.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/text/TextToken.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {
namespace TextProbe {

// Length of the well-formed UTF-8 sequence at p (at most n bytes), 0 when
// there is none.
inline size_t Utf8SequenceLength(const unsigned char* p, size_t n) {
  if (p[0] < 0x80)
    return 1;
  size_t length = 0;
  unsigned min = 0, value = 0;
  if (p[0] >= 0xC2 && p[0] <= 0xDF)
    length = 2, min = 0x80, value = p[0] & 0x1F;
  else if (p[0] >= 0xE0 && p[0] <= 0xEF)
    length = 3, min = 0x800, value = p[0] & 0x0F;
  else if (p[0] >= 0xF0 && p[0] <= 0xF4)
    length = 4, min = 0x10000, value = p[0] & 0x07;
  if (length == 0 || length > n)
    return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (p[i] & 0x3F);
  }
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return length;
}

// A JSON string of any bytes: well-formed UTF-8 as it is, every byte that
// is not part of it (a font name of Latin-1 bytes, say) as U+FFFD.
inline std::string Json(const std::string& utf8) {
  std::string out = "\"";
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = p[i];
    const size_t length = Utf8SequenceLength(p + i, utf8.size() - i);
    if (length == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out.append(utf8, i, length);
    }
    i += length;
  }
  return out + "\"";
}

inline std::string Utf8(const std::u16string& text) {
  // Unpaired surrogates and other ill-formed text become U+FFFD one unit at a time.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    std::u16string one(1, text[i]);
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      one += text[++i];
    KOB::U8String piece;
    try {
      KOB::U16ToU8(one, piece);
    } catch (const KOB::Errors&) {
      KOB::U16ToU8(std::u16string(1, u'\uFFFD'), piece);
    }
    out.append(piece.begin(), piece.end());
  }
  return out;
}

class Walker {
public:
  Walker(const DAL::Core::Ptr& core, size_t pageNo) : m_corePtr(core), m_core(*core), m_pageNo(pageNo) {}

  // The operators of content in order; each TJ read as a text token.
  void Walk(const std::shared_ptr<DAL::Content>& content, const ADP::Dictionary_ResourcePtr& resources, int depth) {
    ADP::Content::Operators& operators = content->GetOperators();
    for (auto it = operators.begin(); it != operators.end(); ++it) {
      const ADP::Content::Operator* op = *it;
      if (!op)
        continue;
      if (op->GetType() == ADP::Content::OP_TJ)
        Show(DAL::TextToken(m_corePtr, content, it));
      else if (op->GetType() == ADP::Content::OP_Do)
        Form(static_cast<const ADP::Content::Operator_Do*>(op)->xObjectName, resources, depth);
    }
  }

  size_t runs = 0;
  std::map<const void*, std::string> failures; // font record -> error code
  std::set<const void*> fonts;

private:
  void Show(const DAL::TextToken& token) {
    std::string line = "{\"page\":" + std::to_string(m_pageNo) + ",\"text\":";
    const DAL::TextToken::Tffs tffs = token.GetTffs();
    if (!tffs.font) {
      std::cout << line << "\"\",\"font\":\"\",\"error\":\"MUZ::ERR_OBJECT_NOT_FOUND\"}\n";
      ++runs;
      return;
    }
    const ADP::Dictionary_FontPtr& font = tffs.font;
    std::u16string text;
    std::string name, error;
    fonts.insert(&*font);
    try {
      DAL::Helpers::BasicFont::Ptr program = m_core.GetFonts().CacheFont(font);
      name = program->GetName();
      // The characters alone, each as the font maps it: gaps are not text.
      DAL::TextToken::OldChars chars;
      token.GetChars(chars);
      for (const DAL::TextToken::OldChar& c : chars)
        for (const wchar_t w : c.text) {
          const char32_t u = static_cast<char32_t>(w);
          if (u >= 0x10000 && u <= 0x10FFFF) {
            text.push_back(static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
          } else {
            text.push_back(static_cast<char16_t>(u));
          }
        }
    } catch (const KOB::Errors& errors) {
      error = errors.empty() ? "?" : errors.back().GetCode();
      failures[&*font] = error;
      name = font->BaseFont;
    }
    line += Json(Utf8(text)) + ",\"font\":" + Json(name);
    if (!error.empty())
      line += ",\"error\":" + Json(error);
    std::cout << line << "}\n";
    ++runs;
  }

  void Form(const std::string& name, const ADP::Dictionary_ResourcePtr& resources, int depth) {
    if (!resources || depth >= 32)
      return;
    const auto found = resources->XObject.items3.find(name);
    if (found == resources->XObject.items3.end() || !found->second)
      return;
    ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form = found->second;
    if (!m_active.insert(&*form).second)
      return; // a form drawing itself
    try {
      ADP::Memory::AutoLockPtr pin(form);
      std::shared_ptr<DAL::Content> content = m_core.GetContent(form);
      Walk(content, form->Resources ? form->Resources : resources, depth + 1);
    } catch (const KOB::Errors&) {
    }
    m_active.erase(&*form);
  }

  DAL::Core::Ptr m_corePtr;
  DAL::Core& m_core;
  size_t m_pageNo;
  std::set<const void*> m_active;
};

inline int TextMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  long onlyPage = 0;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--page" && i + 1 < argc)
      onlyPage = std::strtol(argv[++i], nullptr, 10);
    else
      rest.push_back(argv[i]);
  }
  if (!ParseFileArguments(static_cast<int>(rest.size()), rest.data(), path, password, havePassword) || onlyPage < 0) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    TypedLibrary library;
    DAL::Core::Settings settings;
    auto file = std::make_shared<IO::File>(DocumentProbe::WidePath(path), false, true);
    DAL::Document::Ptr document;
    try {
      document = std::make_shared<DAL::Document>(file, havePassword ? DocumentProbe::MakeHandler(password) : nullptr,
                                                 settings, nullptr);
    } catch (const KOB::Errors& errors) {
      if (havePassword || DocumentProbe::CodeOf(errors) != "MUZ::ERR_PDF_NO_SEC_HANDLER")
        throw;
      document = std::make_shared<DAL::Document>(file, DocumentProbe::MakeHandler(""), settings, nullptr);
    }
    const std::vector<DAL::Page::Ptr> pages = document->GetPages();
    size_t runs = 0, fonts = 0, failed = 0;
    bool ok = true;
    std::map<const void*, std::string> failures;
    std::set<const void*> seen;
    for (size_t i = 0; i < pages.size(); ++i) {
      if (onlyPage && static_cast<size_t>(onlyPage) != i + 1)
        continue;
      Walker walker(document->GetCore(), i + 1);
      try {
        std::shared_ptr<DAL::Content> content = pages[i]->GetContent();
        walker.Walk(content, DAL::GetInheritedResources(pages[i]->GetDictionary()), 0);
      } catch (const KOB::Errors& errors) {
        ok = false;
        std::cout << "{\"page\":" << i + 1 << ",\"error\":" << TextProbe::Json(DocumentProbe::CodeOf(errors)) << "}\n";
      }
      runs += walker.runs;
      failures.insert(walker.failures.begin(), walker.failures.end());
      seen.insert(walker.fonts.begin(), walker.fonts.end());
    }
    fonts = seen.size();
    failed = failures.size();
    if (failed)
      ok = false;
    std::cout << "{\"ok\":" << (ok ? "true" : "false") << ",\"pages\":" << pages.size() << ",\"runs\":" << runs
              << ",\"fonts\":" << fonts << ",\"failedFonts\":" << failed << "}" << std::endl;
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false,\"error\":" << TextProbe::Json(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  return 0;
}

} // namespace TextProbe
} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
