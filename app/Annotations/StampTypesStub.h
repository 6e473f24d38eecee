#pragma once
// Stand-in for the stamp table of the stamp annotations: the value and icon
// name of each standard stamp, in list order. The annotation views own it.
#include <array>

namespace Brevanteclor {
namespace Vyk {

struct StampTypeName {
  int value;
  const char* name;
};

inline const std::array<StampTypeName, 31>& GetStampTypeNames() {
  static const std::array<StampTypeName, 31> table = {{
      {0, "Approved"},
      {1, "AsIs"},
      {2, "Confidential"},
      {3, "Departmental"},
      {4, "Draft"},
      {5, "Experimental"},
      {6, "Expired"},
      {7, "Final"},
      {8, "ForComment"},
      {9, "ForPublicRelease"},
      {10, "NotApproved"},
      {11, "NotForPublicRelease"},
      {12, "Sold"},
      {13, "TopSecret"},
      {14, "SBApproved"},
      {15, "SBCompleted"},
      {16, "SBConfidential"},
      {17, "SBDraft"},
      {18, "SBFinal"},
      {19, "SBForComment"},
      {20, "SBForPublicRelease"},
      {21, "SBInformationOnly"},
      {22, "SBNotApproved"},
      {23, "SBNotForPublicRelease"},
      {24, "SBPreliminaryResults"},
      {25, "SBVoid"},
      {26, "SBRejected"},
      {27, "SHAccepted"},
      {28, "SHInitialHere"},
      {29, "SHSignHere"},
      {30, "SHWitness"},
  }};
  return table;
}

} // namespace Vyk
} // namespace Brevanteclor
