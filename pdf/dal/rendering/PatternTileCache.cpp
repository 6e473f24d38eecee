#include "pdf/dal/rendering/PatternTileCache.h"

#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Core.h"
#include "pdf/io/ConstStringBuffer.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

bool PatternTileKey::Same(const PatternTileKey& other) const {
  if (pattern != other.pattern || space != other.space || otherSpace != other.otherSpace || none != other.none ||
      context != other.context || std::memcmp(color, other.color, sizeof color) != 0)
    return false;
  for (int i = 0; i < 6; ++i)
    if (!(matrix[i] == other.matrix[i]))
      return false;
  return true;
}

TileSource* PatternTileCache::Find(const Key& key) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (!it->key.Same(key))
      continue;
    if (it != m_entries.begin())
      m_entries.splice(m_entries.begin(), m_entries, it);
    return m_entries.front().source.get();
  }
  return nullptr;
}

TileSource* PatternTileCache::Add(Key key, std::vector<uint8_t>&& cell, uint32_t width, uint32_t height, int colors,
                                  const agg::trans_affine& deviceToCell) {
  const size_t bytes = cell.size();
  while (!m_entries.empty() && m_bytes + bytes > MaxBytes) {
    m_bytes -= m_entries.back().bytes;
    m_entries.pop_back();
  }
  m_entries.emplace_front();
  Entry& entry = m_entries.front();
  entry.key = std::move(key);
  entry.cell = std::move(cell);
  entry.bytes = bytes;
  // The source takes over a cell it lays by runs; otherwise it reads the
  // entry's copy, which stays with it.
  entry.source = std::make_unique<TileSource>(entry.cell, width, height, colors, deviceToCell);
  m_bytes += bytes;
  return entry.source.get();
}

const ADP::Content::Operators&
PatternTileCache::Operators(DAL::Core& core, const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& pattern) {
  for (const Content& content : m_contents)
    if (content.pattern == pattern)
      return *content.operators;
  auto operators = std::make_unique<ADP::Content::Operators>();
  {
    // Pinned while its content is read.
    const ADP::Memory::AutoLockPtr pin(pattern);
    auto stream = std::make_shared<IO::ConstStringBuffer>(pattern->GetData());
    ADP::Content::ReadOperators(stream, core.GetDocument().GetFormat().Version, false, *operators);
  }
  ++m_parsed;
  // A page of many patterns keeps the most recent ones only: the content
  // of a pattern met once is not held to the end of the render call.
  constexpr size_t kMostKept = 32;
  if (m_contents.size() >= kMostKept)
    m_contents.erase(m_contents.begin());
  m_contents.push_back({pattern, std::move(operators)});
  return *m_contents.back().operators;
}

double& PatternTileCache::Spent(const Key& key) {
  for (auto& entry : m_spent)
    if (entry.first.Same(key))
      return entry.second;
  // Bounded: a page of more cells than this starts counting afresh.
  constexpr size_t kMostCounted = 4096;
  if (m_spent.size() >= kMostCounted)
    m_spent.clear();
  m_spent.emplace_back(key, 0.0);
  return m_spent.back().second;
}

void PatternTileCache::Clear() {
  m_entries.clear();
  m_bytes = 0;
  m_spent.clear();
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
