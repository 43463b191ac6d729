// Reverb send used by the music and the ambience.
#include "dsp.h"

namespace audiogen::dsp {

namespace {

// A feedback comb filter: the output is the sample written n calls earlier, and the fed-back value
// passes through a one-pole low-pass in fStore. Damp 0 feeds y back unchanged, while a damp near 1
// keeps older values and dulls the tail.
class Comb {
 public:
  explicit Comb(size_t n) : fBuf(n, 0.0f) {}
  float Process(float x, float feedback, float damp) {
    const float y = fBuf[fPos];
    fStore = y * (1 - damp) + fStore * damp;
    fBuf[fPos] = x + fStore * feedback;
    if (++fPos == fBuf.size()) fPos = 0;
    return y;
  }

 private:
  std::vector<float> fBuf;
  size_t fPos = 0;
  float fStore = 0;
};

// An all-pass with a fixed feedback of 0.5: the output is the delayed buffer value minus the
// input.
class AllPass {
 public:
  explicit AllPass(size_t n) : fBuf(n, 0.0f) {}
  float Process(float x) {
    const float b = fBuf[fPos];
    const float y = -x + b;
    fBuf[fPos] = x + b * 0.5f;
    if (++fPos == fBuf.size()) fPos = 0;
    return y;
  }

 private:
  std::vector<float> fBuf;
  size_t fPos = 0;
};

// Builds fresh filters on each call, so every run starts from silence. spread lengthens every
// delay by that many frames (23 on the right) to decorrelate the sides. roomSize 0..1 maps to
// feedback 0.7..0.98, so 0.6 gives 0.868. The result is added into out, which must be at least as
// long as in.
void RunSide(const std::vector<float>& in, std::vector<float>& out, int spread, double roomSize, double damp,
             double wet) {
  static const int kCombs[4] = {1116, 1277, 1422, 1557};
  static const int kAllPasses[2] = {556, 341};
  std::vector<Comb> combs;
  for (int c : kCombs) combs.emplace_back(static_cast<size_t>(c + spread));
  std::vector<AllPass> aps;
  for (int a : kAllPasses) aps.emplace_back(static_cast<size_t>(a + spread));
  const float fb = static_cast<float>(0.7 + 0.28 * roomSize), dp = static_cast<float>(damp);
  const float w = static_cast<float>(wet * 0.25);
  for (size_t i = 0; i < in.size(); ++i) {
    const float x = in[i] * 0.5f;
    float y = 0;
    for (Comb& c : combs) y += c.Process(x, fb, dp);
    for (AllPass& a : aps) y = a.Process(y);
    out[i] += y * w;
  }
}

}  // namespace

void Reverb(const std::vector<float>& sendL, const std::vector<float>& sendR, std::vector<float>& outL,
            std::vector<float>& outR, double roomSize, double damp, double wet) {
  RunSide(sendL, outL, 0, roomSize, damp, wet);
  RunSide(sendR, outR, 23, roomSize, damp, wet);
}

}  // namespace audiogen::dsp
