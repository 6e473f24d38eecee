/*
 * Checks the AES class against published vectors, a slow byte-wise cipher model and the openssl
 * program, and checks how it behaves with unsupported lengths, zero counts, shared buffers and
 * several threads. The tests configure an object in a fixed order: lengths, then a key for one
 * direction, then block or mode calls. Small helpers wrap that order and turn bytes into hex, so
 * that a mismatch prints readably. Test data comes from seeded generators, which makes a failing
 * case repeat exactly.
 */
#include "common/3rd/AES/AES.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Brevanteclor {
namespace AESTestDetail {

typedef std::vector<unsigned char> Bytes;

// Takes two digits per step, so "2b7e" becomes 0x2b, 0x7e. The bound i + 1 < size drops a trailing
// odd digit and also handles an empty string without wrapping below zero.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Writes the high nibble first in lower case, so 0x3a becomes "3a". The expected strings in the
// tests are lower case too, which lets them be compared as plain text.
std::string ToHex(const Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The standard fixes the output sequence of mt19937, so a given seed yields the same bytes on any
// platform. Each byte is the low eight bits of one generator step.
Bytes RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes out(n);
  for (auto& b : out)
    b = static_cast<unsigned char>(gen() & 0xFF);
  return out;
}

// A textbook Rijndael over a byte state, written without the 32-bit tables the
// library uses: S-box from log/antilog tables of the generator 3, MixColumns by
// xtime. It checks the table form for the block lengths FIPS-197 has no vectors for.
class ReferenceRijndael {
public:
  // Sizes are kept in 32-bit columns: a 32-byte key gives m_nk = 8 and a 192-bit block gives m_nb
  // = 6. The S-box has to be built first, because the key schedule below looks bytes up in it.
  ReferenceRijndael(const Bytes& key, int blockBits) : m_nb(blockBits / 32), m_nk(int(key.size()) / 4) {
    BuildSbox();
    // The longer of key and block decides the round count: 4 key words with 8 block words give 8 +
    // 6 = 14 rounds, and 4 with 4 give 10.
    m_nr = std::max(m_nk, m_nb) + 6;
    // Rows 1 to 3 move by 1, 2 and 3 columns for blocks of four or six columns, and by 1, 3 and 4
    // for eight columns. Row 0 stays in place.
    const int shifts[2][3] = {{1, 2, 3}, {1, 3, 4}};
    for (int r = 0; r < 3; ++r)
      m_shift[r + 1] = shifts[m_nb == 8 ? 1 : 0][r];
    m_shift[0] = 0;
    // Key schedule over byte columns.
    const int total = m_nb * (m_nr + 1);
    // One round key of m_nb columns is used before the first round and one after each round. A
    // 128-bit key and block need 4 * 11 = 44 columns.
    m_w.assign(total, std::array<unsigned char, 4>());
    // The round constant doubles in the field at each key length. A 128-bit key with a 256-bit
    // block fills 120 columns and uses 29 constants, so it runs past 0x80 and needs the reduction
    // in XTime.
    unsigned char rcon = 1;
    for (int i = 0; i < total; ++i) {
      // The first m_nk columns are the key itself. Leaving the loop step here also keeps m_w[i -
      // 1] from being read at i = 0.
      if (i < m_nk) {
        for (int k = 0; k < 4; ++k)
          m_w[i][k] = key[4 * i + k];
        continue;
      }
      std::array<unsigned char, 4> temp = m_w[i - 1];
      // At each multiple of the key length the previous column is rotated by one byte,
      // substituted, and gets the round constant in its first byte.
      if (i % m_nk == 0) {
        temp = {m_s[temp[1]], m_s[temp[2]], m_s[temp[3]], m_s[temp[0]]};
        temp[0] ^= rcon;
        rcon = XTime(rcon);
      } else if (m_nk > 6 && i % m_nk == 4) {
        // With an 8-word key the column halfway through each group, such as 12 or 20, is
        // substituted as well, but without rotation or constant.
        for (auto& b : temp)
          b = m_s[b];
      }
      // Each new column builds on the one a key length earlier: for m_nk = 4, column 4 is column 0
      // xor the transformed column 3.
      for (int k = 0; k < 4; ++k)
        m_w[i][k] = m_w[i - m_nk][k] ^ temp[k];
    }
  }

  // Encrypts a single block, so the input must hold at least 4 * m_nb bytes. Chaining is left to
  // the caller, which keeps the model independent of the modes in the class under test.
  Bytes Encrypt(const Bytes& in) const {
    std::vector<std::array<unsigned char, 4>> st(m_nb);
    // Bytes fill the state column by column: input byte 5 lands in column 1, row 1.
    for (int c = 0; c < m_nb; ++c)
      for (int r = 0; r < 4; ++r)
        st[c][r] = in[4 * c + r];
    AddRoundKey(st, 0);
    for (int round = 1; round <= m_nr; ++round) {
      for (auto& col : st)
        for (auto& b : col)
          b = m_s[b];
      // The shift reads from the old state and writes to a copy. In place, column 3 of row 1 would
      // need column 0 after it had already been overwritten.
      auto shifted = st;
      for (int c = 0; c < m_nb; ++c)
        for (int r = 0; r < 4; ++r)
          shifted[c][r] = st[(c + m_shift[r]) % m_nb][r];
      st = shifted;
      // The last round leaves out the column mixing, as the cipher defines it. Mixing there too
      // would make each result differ from the vectors.
      if (round != m_nr)
        for (auto& col : st) {
          // Each output byte depends on all four old bytes, so the column is copied first. The sum
          // is 2*a[r] + 3*a[r+1] + a[r+2] + a[r+3] in the field, with 3*x formed as XTime(x) ^ x.
          const auto a = col;
          for (int r = 0; r < 4; ++r)
            col[r] = XTime(a[r]) ^ (XTime(a[(r + 1) % 4]) ^ a[(r + 1) % 4]) ^ a[(r + 2) % 4] ^ a[(r + 3) % 4];
        }
      AddRoundKey(st, round);
    }
    Bytes out(4 * m_nb);
    for (int c = 0; c < m_nb; ++c)
      for (int r = 0; r < 4; ++r)
        out[4 * c + r] = st[c][r];
    return out;
  }

private:
  // Doubles a value in the AES field. When the top bit is set, the shift makes a ninth bit that
  // the cast drops, and 0x1B folds it back in: 0x57 gives 0xAE, while 0x80 gives 0x1B.
  static unsigned char XTime(unsigned char v) { return static_cast<unsigned char>((v << 1) ^ (v & 0x80 ? 0x1B : 0)); }

  // Finds field inverses through logarithms, since the log of an inverse is 255 minus the log of
  // the value, and then applies the affine step bit by bit through rotations.
  void BuildSbox() {
    unsigned char exp[256], log[256] = {};
    unsigned char x = 1;
    // The powers of 3 run through all 255 nonzero values once, so each of them gets its logarithm.
    // exp[255] stays unset and is not read, because the lookup below reduces its index modulo 255.
    for (int i = 0; i < 255; ++i) {
      exp[i] = x;
      log[x] = static_cast<unsigned char>(i);
      x = static_cast<unsigned char>(x ^ XTime(x)); // times 3
    }
    for (int v = 0; v < 256; ++v) {
      // Zero has no inverse and stands for itself, which makes its entry 0x63. The modulo serves v
      // = 1, whose logarithm 0 would otherwise give index 255.
      const unsigned char inv = v == 0 ? 0 : exp[(255 - log[v]) % 255];
      unsigned char s = inv;
      unsigned char rot = inv;
      // Xors the inverse with its four left rotations. For v = 1 that is 01 ^ 02 ^ 04 ^ 08 ^ 10 =
      // 1F, and the final 0x63 turns it into 0x7C.
      for (int k = 0; k < 4; ++k) {
        rot = static_cast<unsigned char>((rot << 1) | (rot >> 7));
        s ^= rot;
      }
      m_s[v] = static_cast<unsigned char>(s ^ 0x63);
    }
  }

  // Round key number round starts at column round * m_nb, so valid rounds go from 0 to m_nr. Round
  // 10 of a four-column block uses columns 40 to 43.
  void AddRoundKey(std::vector<std::array<unsigned char, 4>>& st, int round) const {
    for (int c = 0; c < m_nb; ++c)
      for (int r = 0; r < 4; ++r)
        st[c][r] ^= m_w[round * m_nb + c][r];
  }

  int m_nb, m_nk, m_nr = 0;
  int m_shift[4];
  unsigned char m_s[256];
  std::vector<std::array<unsigned char, 4>> m_w;
};

// The object must already have accepted lengths, since the block size is a divisor here. The block
// count is rounded down: 80 bytes in 16-byte blocks make 5. The 0xEE filling makes output bytes
// that were not written show up in a comparison.
Bytes Run(AES& aes, const Bytes& in, bool encrypt, AES::BlockMode mode) {
  const size_t block = size_t(aes.GetBlockWords()) * 4;
  Bytes out(in.size(), 0xEE);
  if (encrypt)
    aes.Encrypt(in.data(), out.data(), static_cast<unsigned>(in.size() / block), mode);
  else
    aes.Decrypt(in.data(), out.data(), static_cast<unsigned>(in.size() / block), mode);
  return out;
}

// A new object for each call keeps state from one call out of the next. The lengths are derived
// from the key, 24 bytes meaning 192 bits, and are set before the key is loaded.
Bytes EncryptWith(const Bytes& key, int blockBits, const Bytes& in, AES::BlockMode mode) {
  AES aes;
  aes.SetLengths(int(key.size()) * 8, blockBits);
  aes.SetEncryptKey(key.data());
  return Run(aes, in, true, mode);
}

// Loads the decryption key on an object of its own, so a round trip shares just the key and the
// data with EncryptWith.
Bytes DecryptWith(const Bytes& key, int blockBits, const Bytes& in, AES::BlockMode mode) {
  AES aes;
  aes.SetLengths(int(key.size()) * 8, blockBits);
  aes.SetDecryptKey(key.data());
  return Run(aes, in, false, mode);
}

// The openssl command-line tool as the outside reference for AES with a 128-bit block.
class OpenSSLTool {
public:
  // mkdtemp replaces the X characters in place, which is why the template is a local array. If it
  // fails, m_dir stays empty and Run answers false.
  OpenSSLTool() {
    char dir[] = "/tmp/tovi-aes-XXXXXX";
    if (mkdtemp(dir))
      m_dir = dir;
  }
  // The check avoids starting rm when no folder was made.
  ~OpenSSLTool() {
    if (!m_dir.empty())
      std::system(("rm -rf '" + m_dir + "'").c_str());
  }

  // Runs `openssl enc` over the data; an empty iv means ECB.
  bool Run(const Bytes& key, const Bytes& iv, const Bytes& data, bool decrypt, Bytes& result) {
    if (m_dir.empty())
      return false;
    const std::string in = m_dir + "/in.bin", out = m_dir + "/out.bin";
    // The temporary stream is destroyed at the end of this statement, so the data is flushed and
    // the file closed before openssl opens it.
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
    std::ostringstream cmd;
    // The key size picks the cipher name, 16 bytes giving -aes-128. With -nopad the data must be
    // whole blocks, and the output has the same length as the input.
    cmd << "openssl enc " << (decrypt ? "-d " : "-e ") << "-aes-" << key.size() * 8 << (iv.empty() ? "-ecb" : "-cbc")
        << " -nopad -K " << ToHex(key);
    if (!iv.empty())
      cmd << " -iv " << ToHex(iv);
    cmd << " -in " << in << " -out " << out << " 2>&1";
    FILE* pipe = popen(cmd.str().c_str(), "r");
    if (!pipe)
      return false;
    std::string messages;
    char buf[256];
    // Reading to the end before pclose keeps the child from blocking on a full pipe, and collects
    // its messages for the failure text.
    while (size_t n = fread(buf, 1, sizeof(buf), pipe))
      messages.append(buf, n);
    const int status = pclose(pipe);
    // A failed run is reported with its command line, and the false result lets the calling test
    // stop through ASSERT_TRUE.
    if (status != 0) {
      ADD_FAILURE() << cmd.str() << ": " << messages;
      return false;
    }
    std::ifstream file(out, std::ios::binary);
    result.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
  }

private:
  std::string m_dir;
};

} // namespace AESTestDetail

namespace AESTestDetail {

// Uses separate objects for the two directions and decrypts the ciphertext just produced, so both
// key schedules are checked for each key length.
TEST(AES, Fips197KnownAnswersAndInverse) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  const Case cases[] = {
      // Appendix B
      {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
      // Appendix C.1, C.2, C.3
      {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
       "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
       "8ea2b7ca516745bfeafc49904b496089"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Bytes key = FromHex(c.key), plain = FromHex(c.plain);
    AES enc;
    enc.SetLengths(int(key.size()) * 8, 128);
    enc.SetEncryptKey(key.data());
    Bytes out(16);
    enc.CipherBlock(plain.data(), out.data());
    EXPECT_EQ(ToHex(out), c.cipher);

    AES dec;
    dec.SetLengths(int(key.size()) * 8, 128);
    dec.SetDecryptKey(key.data());
    Bytes back(16);
    dec.InvCipherBlock(out.data(), back.data());
    EXPECT_EQ(ToHex(back), c.plain);

    // The reference model must agree on the anchors too, or its other answers mean nothing.
    EXPECT_EQ(ToHex(AESTestDetail::ReferenceRijndael(key, 128).Encrypt(plain)), c.cipher);
  }
}

TEST(AES, RoundCountsAndUnsupportedLengths) {
  struct Case {
    int keyBits, blockBits, keyWords, blockWords, rounds;
  };
  // The nine supported pairs come first, with rounds equal to the longer length in words plus 6.
  // In the remaining rows one or both lengths are unsupported, and all three getters must then
  // answer 0.
  const Case cases[] = {{128, 128, 4, 4, 10}, {192, 128, 6, 4, 12}, {256, 128, 8, 4, 14}, {128, 192, 4, 6, 12},
                        {192, 192, 6, 6, 12}, {256, 192, 8, 6, 14}, {128, 256, 4, 8, 14}, {192, 256, 6, 8, 14},
                        {256, 256, 8, 8, 14}, {64, 128, 0, 0, 0},   {128, 160, 0, 0, 0},  {0, 0, 0, 0, 0},
                        {512, 128, 0, 0, 0},  {128, -128, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keyBits) + "/" + std::to_string(c.blockBits));
    AES aes;
    aes.SetLengths(256, 256); // a configured object must fall back to unconfigured
    aes.SetLengths(c.keyBits, c.blockBits);
    EXPECT_EQ(aes.GetKeyWords(), c.keyWords);
    EXPECT_EQ(aes.GetBlockWords(), c.blockWords);
    EXPECT_EQ(aes.GetRounds(), c.rounds);
  }
}

// The output starts as 0x5A throughout, so one written byte is enough to fail the comparison.
// Loading a key before any lengths must also be harmless.
TEST(AES, UnconfiguredObjectWritesNothing) {
  AES aes;
  const Bytes key(32, 0x11), in(64, 0x22);
  aes.KeyExpansion(key.data());
  aes.SetDecryptKey(key.data());
  Bytes out(64, 0x5A);
  aes.CipherBlock(in.data(), out.data());
  aes.InvCipherBlock(in.data(), out.data());
  aes.Encrypt(in.data(), out.data(), 2, AES::CBC);
  aes.Decrypt(in.data(), out.data(), 2, AES::ECB);
  EXPECT_EQ(out, Bytes(64, 0x5A));

  // A 64-bit key is not supported, so setting a key afterwards still leaves nothing to encrypt
  // with. The 4 blocks requested would cover all 64 output bytes.
  aes.SetLengths(64, 128);
  aes.SetEncryptKey(key.data());
  aes.Encrypt(in.data(), out.data(), 4, AES::ECB);
  EXPECT_EQ(out, Bytes(64, 0x5A));
}

// All nine key/block combinations against the byte-oriented model, and both
// modes back again.
TEST(AES, AllRijndaelLengthsMatchReferenceAndRoundTrip) {
  // The seed advances twice per pair, once for the key and once for the data, so the nine pairs
  // use seeds 1 to 18 without reuse.
  unsigned seed = 1;
  for (int keyBits : {128, 192, 256})
    for (int blockBits : {128, 192, 256}) {
      SCOPED_TRACE(std::to_string(keyBits) + "/" + std::to_string(blockBits));
      const size_t block = size_t(blockBits) / 8;
      const Bytes key = AESTestDetail::RandomBytes(size_t(keyBits) / 8, seed++);
      const Bytes data = AESTestDetail::RandomBytes(block * 5, seed++);
      AESTestDetail::ReferenceRijndael ref(key, blockBits);

      const Bytes ecb = AESTestDetail::EncryptWith(key, blockBits, data, AES::ECB);
      const Bytes cbc = AESTestDetail::EncryptWith(key, blockBits, data, AES::CBC);
      // The chain starts as a zero block because the class takes no IV and begins CBC from zero.
      Bytes chain(block, 0), expectEcb, expectCbc;
      for (size_t i = 0; i < 5; ++i) {
        const Bytes p(data.begin() + i * block, data.begin() + (i + 1) * block);
        const Bytes e = ref.Encrypt(p);
        expectEcb.insert(expectEcb.end(), e.begin(), e.end());
        Bytes x(block);
        // CBC encrypts the plaintext xor the previous ciphertext block. The model does one block
        // at a time, so the chaining is written out here.
        for (size_t k = 0; k < block; ++k)
          x[k] = p[k] ^ chain[k];
        chain = ref.Encrypt(x);
        expectCbc.insert(expectCbc.end(), chain.begin(), chain.end());
      }
      EXPECT_EQ(ToHex(ecb), ToHex(expectEcb));
      EXPECT_EQ(ToHex(cbc), ToHex(expectCbc));
      EXPECT_EQ(AESTestDetail::DecryptWith(key, blockBits, ecb, AES::ECB), data);
      EXPECT_EQ(AESTestDetail::DecryptWith(key, blockBits, cbc, AES::CBC), data);
    }
}

// Builds the expected ECB and CBC results from single CipherBlock calls on the same object, then
// checks that repeating a CBC call starts from the zero block again.
TEST(AES, ModesChainBlocksAndKeepNoState) {
  const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");
  const Bytes data = AESTestDetail::RandomBytes(32, 7);
  AES aes;
  aes.SetLengths(128, 128);
  aes.SetEncryptKey(key.data());
  Bytes e1(16), e2(16), x(16);
  aes.CipherBlock(data.data(), e1.data());
  aes.CipherBlock(data.data() + 16, e2.data());

  const Bytes ecb = AESTestDetail::Run(aes, data, true, AES::ECB);
  EXPECT_EQ(Bytes(ecb.begin(), ecb.begin() + 16), e1);
  EXPECT_EQ(Bytes(ecb.begin() + 16, ecb.end()), e2);

  const Bytes cbc = AESTestDetail::Run(aes, data, true, AES::CBC);
  EXPECT_EQ(Bytes(cbc.begin(), cbc.begin() + 16), e1); // zero chaining value
  for (int k = 0; k < 16; ++k)
    x[k] = data[16 + k] ^ cbc[k];
  Bytes c2(16);
  aes.CipherBlock(x.data(), c2.data());
  EXPECT_EQ(Bytes(cbc.begin() + 16, cbc.end()), c2);
  EXPECT_EQ(AESTestDetail::Run(aes, data, true, AES::CBC), cbc) << "chaining leaked into the next call";

  // A count of 0 touches nothing, in either direction and mode.
  Bytes untouched(32, 0x77);
  for (AES::BlockMode mode : {AES::ECB, AES::CBC}) {
    aes.Encrypt(data.data(), untouched.data(), 0, mode);
    aes.Decrypt(data.data(), untouched.data(), 0, mode);
  }
  EXPECT_EQ(untouched, Bytes(32, 0x77));

  // In-place use in both directions.
  AES dec;
  dec.SetLengths(128, 128);
  dec.SetDecryptKey(key.data());
  // Input and output are the same buffer. For CBC decryption this demands that each ciphertext
  // block be kept until the next block has been combined with it, although its place has been
  // overwritten by then.
  Bytes inPlace = data;
  aes.Encrypt(inPlace.data(), inPlace.data(), 2, AES::CBC);
  EXPECT_EQ(inPlace, cbc);
  dec.Decrypt(inPlace.data(), inPlace.data(), 2, AES::CBC);
  EXPECT_EQ(inPlace, data);
}

// CBC and ECB against `openssl enc` for the three AES key lengths, over data of
// several sizes; the tool has no padding here because the class has none.
TEST(AES, MatchesOpenSSLCommandLine) {
  // Needs an openssl program that the shell can find; without one the assertions below fail rather
  // than skip.
  AESTestDetail::OpenSSLTool tool;
  unsigned seed = 100;
  for (size_t keyBytes : {16, 24, 32})
    for (size_t blocks : {1, 2, 17}) {
      SCOPED_TRACE(std::to_string(keyBytes * 8) + " bits, " + std::to_string(blocks) + " blocks");
      const Bytes key = AESTestDetail::RandomBytes(keyBytes, seed++);
      const Bytes data = AESTestDetail::RandomBytes(16 * blocks, seed++);
      Bytes expected;
      // The sixteen zero bytes match the zero start of CBC in the class. An empty vector here
      // would select ECB instead.
      ASSERT_TRUE(tool.Run(key, Bytes(16, 0), data, false, expected));
      const Bytes cbc = AESTestDetail::EncryptWith(key, 128, data, AES::CBC);
      EXPECT_EQ(ToHex(cbc), ToHex(expected));
      // Decrypts the tool's output, not the class's own, so a mistake shared by both directions of
      // the class cannot cancel out.
      EXPECT_EQ(AESTestDetail::DecryptWith(key, 128, expected, AES::CBC), data);

      ASSERT_TRUE(tool.Run(key, Bytes(), data, false, expected));
      EXPECT_EQ(ToHex(AESTestDetail::EncryptWith(key, 128, data, AES::ECB)), ToHex(expected));
    }
}

// The PDF object encryption puts 16 random bytes in front and lets the first
// cipher block stand as the stored IV. Seen from outside, that is plain CBC of
// the data with that first block as IV: the tool must read it back.
TEST(AES, RandomPrefixActsAsInitialisationVector) {
  AESTestDetail::OpenSSLTool tool;
  const Bytes key = AESTestDetail::RandomBytes(16, 501);
  const Bytes prefix = AESTestDetail::RandomBytes(16, 502);
  const Bytes payload = AESTestDetail::RandomBytes(48, 503);
  Bytes data = prefix;
  data.insert(data.end(), payload.begin(), payload.end());

  // 16 bytes of prefix and 48 of payload give four cipher blocks: the first serves as IV and the
  // other three as body.
  const Bytes stored = AESTestDetail::EncryptWith(key, 128, data, AES::CBC);
  const Bytes iv(stored.begin(), stored.begin() + 16), body(stored.begin() + 16, stored.end());
  Bytes decoded;
  ASSERT_TRUE(tool.Run(key, iv, body, true, decoded));
  EXPECT_EQ(decoded, payload);

  // Decrypting from the zero start recovers the prefix as the first block, which is then dropped.
  const Bytes back = AESTestDetail::DecryptWith(key, 128, stored, AES::CBC);
  EXPECT_EQ(Bytes(back.begin() + 16, back.end()), payload);
}

TEST(AES, ConcurrentObjectsAgree) {
  EXPECT_TRUE(AES::BuildTables());
  const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
  // Sized before any thread starts, so the strings don't move while threads write to them. Each
  // thread assigns just its own element and uses its own AES objects.
  std::vector<std::string> results(8);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop changes it while earlier threads may still be
  // running; the vectors and the key are shared by reference.
  for (size_t t = 0; t < results.size(); ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i)
        results[t] = ToHex(AESTestDetail::EncryptWith(key, 128, plain, AES::ECB));
    });
  // Joining comes first, so the results are read after the last write.
  for (auto& th : threads)
    th.join();
  for (const auto& r : results) {
    EXPECT_EQ(r, "8ea2b7ca516745bfeafc49904b496089");
  }
}

} // namespace AESTestDetail
} // namespace Brevanteclor
