#pragma once
// While one of these lives on a thread, the kind tests of every document read
// on that thread keep none of their reads, and a load that finds a kept read
// takes it out of the kept reads as it uses it. For a walk that tests many
// objects it never loads (the layout reading every page's size tests each
// page's annotations and resources): their reads would otherwise stay until
// something loads them, a few kilobytes for each small dictionary.
namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class KindTestReadsUnkept {
public:
  KindTestReadsUnkept();
  ~KindTestReadsUnkept();
  KindTestReadsUnkept(const KindTestReadsUnkept&) = delete;
  KindTestReadsUnkept& operator=(const KindTestReadsUnkept&) = delete;

  static bool Active();
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
