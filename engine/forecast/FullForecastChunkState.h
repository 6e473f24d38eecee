#pragma once
// What the chunk loop of whole-range mode keeps for one chunk and hands to
// its finishing step. Owned by the loop, emptied at each chunk start.
#include "engine/FullForecast.h"

#include <vector>

namespace Brevanteclor {
namespace WRT {

struct FullForecast::ChunkState {
  int chunkStart = 0;
  int chunkEnd = 0;
  std::vector<ColumnData> colSets;
  std::vector<TableSegment> segments;
  std::vector<TableSegment> bands;
  std::vector<int> bandGroups;
  std::vector<TableSegment> bands2;
  std::vector<int> bandGroups2;
  std::vector<TableSegment> headerSegments;
  std::vector<ColumnData> headerSets;
  // The line blocks of the chunk's pages and their sets.
  std::vector<TableSegment> blocks;
  std::vector<ColumnData> blockSets;
  std::vector<TableSegment> totalsSegments;
  std::vector<TableSegment> looseTotalsSegments;
  std::vector<TableExtent> tableExtents;
  // Per page of the chunk, at its position counted from chunkStart: the
  // header depth in force and page height - footer depth.
  std::vector<int> pageDepths;
  std::vector<int> pageFooterTops;
  std::vector<BandRun> bandRuns;
  int headerDepth = -1;
  int footerDepth = -1;
};

} // namespace WRT
} // namespace Brevanteclor
