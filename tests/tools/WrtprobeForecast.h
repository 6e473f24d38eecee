/*
 * Draws each requested page into tokens, runs the column forecast over them and prints what it
 * found as one JSON line. Parse reads the arguments into Args, and Run does the rest with a
 * document from the caller's open function. Per page the order matters: the tokens are prepared
 * for tables before the first one is handed to the forecast, and the row numbers are asked of the
 * same forecast object afterwards. Options, drawing parameters and font trackers are shared by all
 * pages.
 */
#pragma once
// wrtprobe forecast: the template-driven table forecast of a band of a page.
//
//   wrtprobe forecast FILE [--page N | --pages A-B] [--band T-B] [--mode M] [--save TS.xml]
//     One JSON line per page: {"page","ok","rows":[first,last],"columns":[[x1,x2]],
//     "header":[[x1,x2]],"headerLastRow","headerRows","spanning":[texts]}.
//     Points from the page's top left; the whole page and mode 2 by default.
//     --save writes the first page's columns as a structure under "TS": a
//     line at 0 and one in the middle of each gap between columns.
#include "WrtprobePages.h"

#include "engine/properties/PropertyFiles.h"
#include "engine/templates/CustEForecast.h"
#include "engine/templates/TableStructure.h"

#include <cstdio>
#include <functional>

namespace WrtprobeForecast {

using namespace Brevanteclor;
using WrtprobePages::JsonText;
using WrtprobePages::Num;

// The default band has its bottom above its top, a pair that --band cannot produce, so it can
// stand for the whole page.
struct Args {
  std::string file;
  WRT::PageNo first = 0, last = 0; // 0: all
  int bandTop = 0, bandBottom = -1;
  int mode = 2;
  std::string save;
};

inline bool Parse(const std::vector<std::string>& args, Args& a) {
  if (args.empty())
    return false;
  a.file = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& s = args[i];
    const bool more = i + 1 < args.size();
    unsigned x = 0, y = 0;
    int t = 0, b = 0;
    // The value is checked inside the condition, so a bad one falls through to the last branch as
    // a usage error. Page 0 is refused because 0 in Args means all pages.
    if (s == "--page" && more && sscanf(args[i + 1].c_str(), "%u", &x) == 1 && x) {
      a.first = a.last = x;
      ++i;
    } else if (s == "--pages" && more && sscanf(args[i + 1].c_str(), "%u-%u", &x, &y) == 2 && x && y >= x) {
      a.first = x;
      a.last = y;
      ++i;
    } else if (s == "--band" && more && sscanf(args[i + 1].c_str(), "%d-%d", &t, &b) == 2 && t >= 0 && b >= t) {
      a.bandTop = t;
      a.bandBottom = b;
      ++i;
    } else if (s == "--mode" && more && sscanf(args[i + 1].c_str(), "%d", &t) == 1 && t >= 0 && t <= 2) {
      a.mode = t;
      ++i;
    } else if (s == "--save" && more) {
      a.save = args[++i];
    } else {
      return false;
    }
  }
  return true;
}

// The vectors are longer than what they hold, so count says how many entries to print. Starts 10,
// 60 and ends 50, 90 with count 2 give "[[10,50],[60,90]]"; count 0 gives "[]".
inline std::string Pairs(const std::vector<float>& x1s, const std::vector<float>& x2s, int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i)
    out += std::string(i ? "," : "") + "[" + Num(x1s[static_cast<size_t>(i)]) + "," + Num(x2s[static_cast<size_t>(i)]) +
           "]";
  return out + "]";
}

// A line at 0 and one in the middle of every gap between columns.
inline WRT::TableStructure StructureOf(const std::vector<float>& x1s, const std::vector<float>& x2s, int count) {
  WRT::TableStructure ts(L"Forecast");
  std::vector<WRT::VertLine>& lines = ts.GetCols();
  // Replaces whatever the new structure holds, and guarantees that lines.back() below has an
  // element.
  lines.assign(1, WRT::VertLine(0, WRT::VertLine::automatic, L"", L""));
  for (int i = 1; i < count; ++i) {
    // Columns 10 to 50 and 60 to 90 give one line at 55.
    const double middle = (static_cast<double>(x2s[static_cast<size_t>(i) - 1]) + x1s[static_cast<size_t>(i)]) / 2;
    // Keeps the lines strictly rising: where columns overlap so far that the middle is not right
    // of the last line, no line is added.
    if (middle > lines.back().GetX1())
      lines.push_back(WRT::VertLine(middle, WRT::VertLine::automatic, L"", L""));
  }
  return ts;
}

// Returns 2 for a usage error and otherwise 0, even when a forecast fails; that shows only as
// "ok":false in the page's line.
inline int Run(const std::vector<std::string>& args,
               const std::function<std::unique_ptr<WRT::PDF::Document>(const std::string&)>& open) {
  Args a;
  if (!Parse(args, a))
    return 2;
  std::unique_ptr<WRT::PDF::Document> doc = open(a.file);
  WRT::Options options = doc->GetOptions();
  WRT::DrawParams params = WrtprobePages::FullParams(options);
  auto trackers = std::make_shared<WRT::FontTrackers>();
  bool saved = false;
  for (WRT::PageNo n = 1; n <= doc->GetPagesNum(); ++n) {
    if (a.first != 0 && (n < a.first || n > a.last))
      continue;
    auto page = doc->GetPDFPage(n);
    std::shared_ptr<WRT::Tokenizer> tz =
        WRT::Draw::DrawAndTokenize(page->CreateDraw(), options, trackers, params, nullptr);
    tz->PrepareForTables(WRT::Selections(1, page->GetUnrotatedRect()), 0);
    // Taken after the preparation, so that it is the head of the list as the forecast is to see
    // it.
    WRT::Token* first = tz->sequentialTokens;
    // Sized to the column limit before the call; the counts that come back tell how many entries
    // are meaningful.
    std::vector<float> x1s(WRT::CustEForecast::kMaxColumns, -1.0f), x2s(WRT::CustEForecast::kMaxColumns, -1.0f);
    std::vector<float> h1s(WRT::CustEForecast::kMaxColumns, 0.0f), h2s(WRT::CustEForecast::kMaxColumns, 0.0f);
    int count = 0, hCount = 0, headerLast = 0, headerRows = 0, maxIntervals = 0;
    WRT::CustEForecast forecast(page, tz.get(), nullptr, options);
    const bool ok = forecast.Forecast(first, x1s, x2s, count, h1s, h2s, hCount, headerLast, headerRows, maxIntervals,
                                      a.bandTop, a.bandBottom, a.mode);
    int rawLast = 0;
    // Asked for whether or not the forecast succeeded, so a line with "ok":false has rows too.
    const int firstRow = forecast.GetFirstRowNoInBand(first, a.bandTop, a.bandBottom);
    const int lastRow =
        forecast.GetLastRowNoInBand(rawLast, first, a.bandTop, a.bandBottom, forecast.GetLastRowNo(first), a.mode > 0);
    std::string spanning = "[";
    bool firstSpan = true;
    for (const WRT::Token* t = first; t; t = t->next)
      if (t->spanning && t->GetKind() == WRT::Token::Text) {
        spanning += std::string(firstSpan ? "" : ",") + JsonText(t->AsText().GetText());
        firstSpan = false;
      }
    std::cout << "{\"page\":" << n << ",\"ok\":" << (ok ? "true" : "false") << ",\"rows\":[" << firstRow << ","
              << lastRow << "],\"columns\":" << Pairs(x1s, x2s, count) << ",\"header\":" << Pairs(h1s, h2s, hCount)
              << ",\"headerLastRow\":" << headerLast << ",\"headerRows\":" << headerRows << ",\"spanning\":" << spanning
              << "]}\n";
    // Saves the first page whose forecast succeeds: if page 1 fails and page 2 does not, page 2 is
    // written. The flag keeps later pages from writing to the same path.
    if (!a.save.empty() && !saved && ok) {
      WRT::TableStructure ts = StructureOf(x1s, x2s, count);
      WRT::ExProperty node(L"TS", true, false, WRT::Attrs());
      ts.Save(node, false);
      std::wstring path;
      KOB::U8SysToWStr(a.save, path);
      WRT::PropToFileSAX(node, path);
      saved = true;
    }
  }
  return 0;
}

} // namespace WrtprobeForecast
