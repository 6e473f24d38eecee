#pragma once
// The type code of every typed content operator, one per class, grouped in
// decades by the operator groups of PDF. The shorthand keywords F, TD, Tj, '
// and " have no code of their own: the factory turns them into the long forms.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

enum OperatorType : int32_t {
  OP_Null = 0,
  OP_Undocumented = 1,
  // graphics state
  OP_q = 10,
  OP_Q = 11,
  OP_cm = 12,
  OP_w = 13,
  OP_J = 14,
  OP_j = 15,
  OP_M = 16,
  OP_d = 17,
  OP_ri = 18,
  OP_i = 19,
  OP_gs = 20,
  // path construction
  OP_m = 30,
  OP_l = 31,
  OP_c = 32,
  OP_v = 33,
  OP_y = 34,
  OP_h = 35,
  OP_re = 36,
  // path painting
  OP_S = 40,
  OP_s = 41,
  OP_f = 42,
  OP_f_star = 44,
  OP_B = 45,
  OP_B_star = 46,
  OP_b = 47,
  OP_b_star = 48,
  OP_n = 49,
  // clipping
  OP_W = 50,
  OP_W_star = 51,
  // text objects
  OP_BT = 60,
  OP_ET = 61,
  // text state
  OP_Tc = 70,
  OP_Tw = 71,
  OP_Tz = 72,
  OP_TL = 73,
  OP_Tf = 74,
  OP_Tr = 75,
  OP_Ts = 76,
  // text positioning
  OP_Td = 80,
  OP_Tm = 82,
  OP_T_star = 83,
  // text showing
  OP_TJ = 93,
  // Type 3 fonts
  OP_d0 = 100,
  OP_d1 = 101,
  // colour
  OP_CS = 110,
  OP_cs = 111,
  OP_SC = 112,
  OP_SCN = 113,
  OP_sc = 114,
  OP_scn = 115,
  OP_G = 116,
  OP_g = 117,
  OP_RG = 118,
  OP_rg = 119,
  OP_K = 120,
  OP_k = 121,
  // shading
  OP_sh = 130,
  // inline images and XObjects
  OP_BI_ID_EI = 140,
  OP_Do = 150,
  // marked content
  OP_MP = 160,
  OP_DP = 161,
  OP_BMC = 162,
  OP_BDC = 163,
  OP_EMC = 164,
  // compatibility sections
  OP_BX = 170,
  OP_EX = 171
};

// True for the 68 codes above and no other value.
bool IsKnownOperatorType(int32_t code);

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
