#pragma once
#include <cstdint>

// What the document converter hands each output format: the pages in order,
// then the end. A writer keeps its output to itself until Finish, which
// completes it in one piece (a file put in place, or the caller's string).
namespace Brevanteclor {
namespace WRT {

struct DocPage;

// The choices of the options the format writers follow.
struct DocWriterRules {
  // RTF: bold runs are marked bold (else every run is set in its regular
  // weight; the family stays the page's).
  bool boldRuns = true;
  // RTF run state: struck-out runs stand in a group of their own (else
  // they are written as plain text), and the points a size gains before
  // it becomes half-points.
  bool strikeGroups = true;
  double fontRoundUp = 0.15;
  // RTF: words set apart without a dotted leader stand at tab stops (else
  // they keep a blank between them).
  bool plainTabStops = true;
  // Table rows keep the height the page gives them (exact) where their
  // text fits in it; else they are at least that high.
  bool exactRows = true;
  // RTF: a page wider than high (in whole points) is marked landscape, so
  // that it prints the long side across.
  bool landscape = true;
  // RTF: the document's own margins (points; each section sets its own
  // over them), top and bottom exact. bandMargins: the margins are the
  // minimal ones around a header (headerBand) or footer (footerBand).
  double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
  bool bandMargins = false, headerBand = false, footerBand = false;
};

class DocumentFormatWriter {
public:
  virtual ~DocumentFormatWriter() {}
  virtual void WritePage(const DocPage& page) = 0;
  virtual void Finish() = 0;
  void SetRules(const DocWriterRules& rules) { Rules = rules; }

protected:
  DocWriterRules Rules;

  // The positioned line being written: its index in the page's lines, -1
  // at page start.
  int32_t CurLineBlockIndex = -1;

  // --- Page loop: where the page's paragraphs stand ---
  // All set again at each page's start (StartPageLoop). The page's first
  // line (or table), and the first line the flow put in a frame of its own:
  // a page's lines live only as long as the page, so neither outlives it.
  const struct DocLine* FirstPageBlock = nullptr;
  const struct DocLine* FirstColumnBlock = nullptr;
  // Twips below TopOffset: where the paragraph (or framed line) being
  // written puts its first baseline; its value at the last paragraph head,
  // and that head's kind (1 a flowing paragraph, 4 a positioned line).
  int32_t TargetY = 200;
  int32_t LastParTargetY = 0;
  int32_t LastParKind = 0;
  // Where the page's text begins in the body.
  int64_t PageStartPos = 0;
  // Twips: the descent of the line above (the space the next paragraph
  // keeps below its baseline) and the one before it; in a column set, the
  // space each column starts with and the descent under its lowest line.
  double SpaceBefore = 0, PrevSpaceBefore = 0;
  double SavedSpaceBefore = 0, ColumnLineSpacing = 0;
  // The paragraph being written (its number in the page; -1: none open;
  // RTF also -2: a line of its own).
  int32_t CurColParIndex = -1;

  // The page-start values of the page loop, the page's text beginning at
  // bodyPos of the body.
  void StartPageLoop(int64_t bodyPos) {
    PageStartPos = bodyPos;
    FirstPageBlock = FirstColumnBlock = nullptr;
    TargetY = 200;
    LastParTargetY = LastParKind = 0;
    SpaceBefore = PrevSpaceBefore = SavedSpaceBefore = ColumnLineSpacing = 0;
    CurColParIndex = -1;
  }
};

} // namespace WRT
} // namespace Brevanteclor
