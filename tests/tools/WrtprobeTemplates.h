#pragma once
// wrtprobe template: spreadsheet templates whose matchers learn where a
// recurring report's tables lie.
//
//   wrtprobe template learn FILE --kind K --sample PAGE:Y1,Y2 [...] [--columns X,...]
//                     [--types N] [--seldist TOP[,BOTTOM]] --out T.xml
//     One matcher named K learns the marked tables (points from the page's top
//     left) and one structure named K takes the column lines; saved with samples.
//   wrtprobe template apply FILE T.xml [--cells | --hits]
//     The template applied to the document: one JSON line a page,
//     {"page","tables":[{"kind","rect":[x1,y1,x2,y2]}]}; --cells adds each
//     table's words, split into rows and cut by its structure's column lines;
//     --hits instead lists the tops and bottoms each matcher finds on a page.
//   wrtprobe template resave IN OUT [--finalize]
//     Loads a template and saves it again (finalized: trained sensors only).
//   A failure exits 1 with every error record on standard error, oldest first.
#include "WrtprobePages.h"
#include "WrtprobeSettings.h"

#include "engine/ml/ContentData.h"
#include "engine/properties/ExProperty.h"
#include "engine/properties/PropertyFiles.h"
#include "engine/properties/PropertyTexts.h"
#include "tests/engine/PropertyTreeSupport.h"
#include "engine/templates/Spreadsheet.h"
#include "engine/templates/TableStructure.h"
#include "engine/templates/VertLine.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace WrtprobeTemplates {

using namespace Brevanteclor;
using WrtprobePages::Num;
using WrtprobeSettings::Json;
using WrtprobeSettings::Wide;

typedef std::function<std::unique_ptr<WRT::PDF::Document>(const std::string&)> Opener;

inline void SaveTemplate(const WRT::Spreadsheet& ss, bool finalize, const std::string& path) {
  WRT::ExProperty root(L"Template", true, false, WRT::Attrs());
  ss.Save(root, finalize, false, nullptr);
  WRT::PropToFileSAX(root, Wide(path));
}

// The table matcher read back from its stored form with other band
// half-heights for its top and bottom halves (untrained, samples kept).
inline void SetSelDists(WRT::ML::TableMatcher& matcher, double top, double bottom) {
  WRT::ExProperty saved(L"Matcher", true, false, WRT::Attrs());
  matcher.Save(saved, false, true, nullptr);
  for (auto& half : saved.subs)
    for (auto& field : half.subs)
      if (field.name == L"ContentSelDist" && (half.name == L"Y1Matcher" || half.name == L"Y2Matcher"))
        field.value = WRT::PropToStr(half.name == L"Y1Matcher" ? top : bottom);
  matcher.Load(WRT::PropertyTreeSupport::ToProperty(saved), nullptr);
}

// One half of a trained table matcher, read from its finalized stored form.
template <class Half> Half StoredHalf(const WRT::ML::TableMatcher& matcher, const wchar_t* name) {
  WRT::ExProperty saved(L"Matcher", true, false, WRT::Attrs());
  matcher.Save(saved, true, false, nullptr);
  Half half;
  for (const auto& sub : saved.subs)
    if (sub.name == name)
      half.Load(WRT::PropertyTreeSupport::ToProperty(sub), nullptr);
  return half;
}

inline int Learn(const std::vector<std::string>& args, const Opener& open) {
  if (args.size() < 2)
    return 2;
  std::string kind, out;
  std::vector<double> columns;
  int types = 0xF;
  double selDist = 0, selDistBottom = 0;
  std::map<unsigned, WRT::ML::TableMatcher::Results> samples;
  for (size_t i = 2; i < args.size(); ++i) {
    const bool more = i + 1 < args.size();
    unsigned page = 0;
    double y1 = 0, y2 = 0;
    if (args[i] == "--kind" && more) {
      kind = args[++i];
    } else if (args[i] == "--out" && more) {
      out = args[++i];
    } else if (args[i] == "--seldist" && more && sscanf(args[i + 1].c_str(), "%lf", &selDist) == 1) {
      if (sscanf(args[i + 1].c_str(), "%*f,%lf", &selDistBottom) != 1)
        selDistBottom = selDist;
      ++i;
    } else if (args[i] == "--types" && more && sscanf(args[i + 1].c_str(), "%d", &types) == 1) {
      ++i;
    } else if (args[i] == "--sample" && more && sscanf(args[i + 1].c_str(), "%u:%lf,%lf", &page, &y1, &y2) == 3 &&
               page) {
      samples[page].push_back({0, y1, 0, y2});
      ++i;
    } else if (args[i] == "--columns" && more) {
      std::string list = args[++i];
      for (size_t at = 0; at <= list.size();) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos)
          comma = list.size();
        double x = 0;
        if (sscanf(list.substr(at, comma - at).c_str(), "%lf", &x) != 1)
          return 2;
        columns.push_back(x);
        at = comma + 1;
      }
    } else {
      return 2;
    }
  }
  if (kind.empty() || out.empty() || samples.empty())
    return 2;
  std::unique_ptr<WRT::PDF::Document> doc = open(args[1]);
  WRT::Spreadsheet ss;
  WRT::Spreadsheet::TrainData entry;
  entry.name = Wide(kind);
  entry.sensorTypes = types;
  for (auto& s : samples) {
    auto page = doc->GetPage(s.first);
    for (auto& r : s.second)
      r[2] = page->GetOriginalSize().width;
    entry.datas.push_back({page.get(), s.second});
  }
  if (selDist > 0) {
    // A narrower band than the default: the matcher is built and trained here.
    WRT::ML::TableMatcher::Datas datas;
    for (const auto& sample : entry.datas)
      datas.emplace_back(WRT::ML::Matcher::ContentData(*sample.page, true, true, nullptr), sample.tables);
    auto matcher = std::make_shared<WRT::ML::TableMatcher>(entry.name, datas, types, nullptr);
    SetSelDists(*matcher, selDist, selDistBottom);
    ss.GetMatchers().push_back(matcher);
    WRT::ML::TableMatcher::Train(ss.GetMatchers(), nullptr);
  } else {
    ss.AddMatchers({entry}, nullptr);
  }
  auto ts = std::make_shared<WRT::TableStructure>();
  ts->SetName(entry.name);
  std::sort(columns.begin(), columns.end());
  if (columns.empty() || columns.front() != 0)
    columns.insert(columns.begin(), 0.0);
  for (double x : columns)
    ts->GetCols().push_back(WRT::VertLine(x, WRT::VertLine::automatic, L"", L""));
  ss.GetTSs().push_back(ts);
  SaveTemplate(ss, false, out);
  return 0;
}

inline WRT::Spreadsheet LoadTemplate(const std::string& path) {
  WRT::Property root;
  WRT::FileToPropSAX(Wide(path), root);
  WRT::Spreadsheet ss;
  ss.Load(root, nullptr);
  return ss;
}

// The words of one page with their boxes and layout rows.
struct Word {
  std::u16string text;
  double x1, y1, x2, y2;
  int row;
};

inline std::vector<Word> PageWords(WRT::PDF::Document& doc, WRT::PageNo n) {
  WRT::Options options = doc.GetOptions();
  WRT::DrawParams params = WrtprobePages::FullParams(options);
  params.images = false;
  params.vectors = false;
  params.formFieldMode = 0;
  auto trackers = std::make_shared<WRT::FontTrackers>();
  auto page = doc.GetPDFPage(n);
  auto tokenizer = WRT::Draw::DrawAndTokenize(page->CreateDraw(), options, trackers, params, nullptr);
  tokenizer->MarkSelectedTokens(WRT::Selections(1, page->GetUnrotatedRect()));
  tokenizer->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  std::vector<Word> words;
  for (WRT::Token* token = tokenizer->SortTokensForSequentialAccess(page, false, 0); token; token = token->next) {
    if (!token->selected || token->GetKind() != WRT::Token::Text)
      continue;
    const WRT::TextToken& t = token->AsText();
    const std::u16string& text = t.GetText();
    for (size_t i = 0; i < text.size();) {
      while (i < text.size() && (text[i] == u' ' || text[i] == 0xA0))
        ++i;
      size_t j = i;
      while (j < text.size() && text[j] != u' ' && text[j] != 0xA0)
        ++j;
      if (j > i) {
        const size_t a = std::min(i, t.glyphGeometries.size()), b = std::min(j, t.glyphGeometries.size());
        const WRT::RectAlt r = WRT::UniteGlyphBoxes(t.glyphGeometries.begin() + static_cast<std::ptrdiff_t>(a),
                                                   t.glyphGeometries.begin() + static_cast<std::ptrdiff_t>(b));
        words.push_back({text.substr(i, j - i), r.x1, r.y1, r.x2, r.y2, static_cast<int>(t.row)});
      }
      i = j;
    }
  }
  return words;
}

// Rows of cells: the words whose middle lies in the band, a row per layout
// row, a cell per column between the structure's lines.
inline std::string Cells(const std::vector<Word>& words, double y1, double y2, const std::vector<double>& lines) {
  std::map<int, std::vector<const Word*>> rows;
  for (const Word& w : words) {
    const double my = (w.y1 + w.y2) / 2;
    if (my >= y1 && my <= y2)
      rows[w.row].push_back(&w);
  }
  std::vector<std::vector<const Word*>> ordered;
  for (auto& r : rows)
    ordered.push_back(r.second);
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.front()->y1 < b.front()->y1; });
  std::string out = "[";
  for (size_t r = 0; r < ordered.size(); ++r) {
    auto row = ordered[r];
    std::sort(row.begin(), row.end(), [](const Word* a, const Word* b) { return a->x1 < b->x1; });
    std::vector<std::u16string> cells(std::max<size_t>(lines.size(), 1));
    for (const Word* w : row) {
      const double mx = (w->x1 + w->x2) / 2;
      size_t c = 0;
      while (c + 1 < lines.size() && lines[c + 1] <= mx)
        ++c;
      if (!cells[c].empty())
        cells[c] += u' ';
      cells[c] += w->text;
    }
    out += r ? ",[" : "[";
    for (size_t c = 0; c < cells.size(); ++c)
      out += (c ? "," : "") + WrtprobePages::JsonText(cells[c]);
    out += "]";
  }
  return out + "]";
}

inline int Apply(const std::vector<std::string>& args, const Opener& open) {
  if (args.size() < 3)
    return 2;
  bool cells = false, hits = false;
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--cells")
      cells = true;
    else if (args[i] == "--hits")
      hits = true;
    else
      return 2;
  }
  const WRT::Spreadsheet ss = LoadTemplate(args[2]);
  std::unique_ptr<WRT::PDF::Document> doc = open(args[1]);
  if (hits) {
    // The tops and bottoms each matcher finds, before pairing.
    for (WRT::PageNo n = 1; n <= doc->GetPagesNum(); ++n) {
      const WRT::ML::Matcher::ContentData content(*doc->GetPage(n), true, true, nullptr);
      for (const auto& m : ss.GetMatchers()) {
        std::cout << "{\"page\":" << n << ",\"kind\":" << Json(m->GetName()) << ",\"tops\":[";
        const auto tops = StoredHalf<WRT::ML::Y1Matcher>(*m, L"Y1Matcher").Check(content);
        for (size_t i = 0; i < tops.size(); ++i)
          std::cout << (i ? "," : "") << Num(tops[i]);
        std::cout << "],\"bottoms\":[";
        const auto bottoms = StoredHalf<WRT::ML::Y2Matcher>(*m, L"Y2Matcher").Check(content);
        for (size_t i = 0; i < bottoms.size(); ++i)
          std::cout << (i ? "," : "") << Num(bottoms[i]);
        std::cout << "]}\n";
      }
    }
    return 0;
  }
  const std::set<WRT::ErrorCode> codes = doc->LoadSpreadsheet(ss, 3, nullptr);
  for (WRT::PageNo n = 1; n <= doc->GetPagesNum(); ++n) {
    auto page = doc->GetPage(n);
    std::vector<Word> words;
    if (cells)
      words = PageWords(*doc, n);
    std::string line = "{\"page\":" + std::to_string(n) + ",\"tables\":[";
    for (size_t t = 0; t < page->GetTablesNum(); ++t) {
      const WRT::RectAlt r = page->GetTableRectRaw(t);
      const std::wstring name = page->GetTSName(t);
      line += (t ? ",{" : "{") + std::string("\"kind\":") + Json(name) + ",\"rect\":[" + Num(r.x1) + "," + Num(r.y1) +
              "," + Num(r.x2) + "," + Num(r.y2) + "]";
      if (cells) {
        std::vector<double> lines;
        for (const auto& ts : doc->GetXT().GetTSs())
          if (ts->GetName() == name)
            for (const auto& l : ts->GetCols())
              lines.push_back(l.GetX1());
        std::sort(lines.begin(), lines.end());
        line += ",\"cells\":" + Cells(words, r.y1, r.y2, lines);
      }
      line += "}";
    }
    std::cout << line << "],\"warnings\":" << (codes.count(WRT::mlUncertainMatch) ? 1 : 0) << "}\n";
  }
  return 0;
}

inline int Resave(const std::vector<std::string>& args) {
  if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && args[3] != "--finalize"))
    return 2;
  WRT::Spreadsheet ss = LoadTemplate(args[1]);
  // A finalized template has nothing else to save.
  const bool finalize = args.size() == 4 || ss.IsFinalized();
  if (finalize)
    for (auto& m : ss.GetMatchers())
      m->SetState(WRT::ML::Matcher::Finalized);
  SaveTemplate(ss, finalize, args[2]);
  return 0;
}

// args: the sub-command and its arguments.
inline int Run(const std::vector<std::string>& args, const Opener& open) {
  if (args.empty())
    return 2;
  if (args[0] == "learn")
    return Learn(args, open);
  if (args[0] == "apply")
    return Apply(args, open);
  if (args[0] == "resave")
    return Resave(args);
  return 2;
}

} // namespace WrtprobeTemplates
