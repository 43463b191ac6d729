// WAV and Ogg Vorbis writers, level handling, loop joins and the recipe text helpers.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "audio.h"

namespace audiogen {

namespace {

// Writes the low 16 bits of v with the low byte first, because RIFF fields are little-endian; any
// higher bits are dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
// Writes the low half first and then the high half, so 0x12345678 comes out as the bytes 78 56 34
// 12.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so tag must point to at least four characters.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// Clamps first so out-of-range floats saturate instead of wrapping. The scale is 32767 on both
// sides, so -1.0 gives -32767 and -32768 is never produced. lround rounds halves away from zero:
// 0.5 gives 16383.5, which becomes 16384.
int16_t ToPcm(float x) {
  const float c = std::clamp(x, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lround(c * 32767.0f));
}

// Strips spaces, tabs and CR from both ends, so CRLF text loses its CR. An empty or all-blank
// string gives an empty string.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

// Builds a 44-byte canonical PCM header followed by 16-bit samples. samples must already be
// interleaved, with channels values per frame, at kRate.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int channels) {
  // Two bytes per sample. The total is truncated to 32 bits, the largest size a RIFF field can
  // hold.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk and
  // 8 for the data header, which makes 36, plus the data.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  // A fmt chunk of 16 bytes is the plain PCM form, with no extension fields.
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, static_cast<uint32_t>(channels));
  Put32(b, kRate);
  // The byte rate is frames per second times bytes per frame. With stereo, each frame is 4 bytes.
  Put32(b, static_cast<uint32_t>(kRate * channels * 2));
  // The block align is the number of bytes in one frame across all channels.
  Put16(b, static_cast<uint32_t>(channels * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  // The int16 to uint16 cast keeps the bit pattern, so negative samples are written in two's
  // complement.
  for (float x : samples) Put16(b, static_cast<uint16_t>(ToPcm(x)));
  return b;
}

// 32-bit FNV-1a over the name's bytes. The same name always gives the same serial, so repeated
// runs produce identical Ogg files. The mask keeps the value non-negative once EncodeOgg casts it
// to int.
uint32_t SerialFor(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h & 0x7FFFFFFF;
}

// Encodes interleaved samples as VBR Vorbis into out. The three header packets go out on their own
// pages first. Audio is then handed over in chunks of up to 4096 frames, and every finished block
// is drained into pages before the next chunk. It returns false only when the encoder rejects
// channels or quality, and in that case out is left untouched.
bool EncodeOgg(const std::vector<float>& samples, int channels, float quality, uint32_t serial,
               std::vector<uint8_t>& out, std::string& error) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On refusal, vi is the only thing initialised so far, so it is the only thing cleared.
  if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    error = "vorbis encoder refused the settings";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "Faunora contentgen_audio");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(serial));

  // out is cleared only after the encoder accepted the settings.
  out.clear();
  // Each page is appended as its header bytes followed by its body bytes.
  auto writePage = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comments, code;
  // Vorbis needs the identification, comment and codebook packets, in this order, before any audio
  // packet.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  // Flushing right after the headers makes the audio start on a fresh page, which Vorbis streams
  // require.
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  // Integer division drops any trailing partial frame.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  const size_t chunk = 4096;
  bool eos = false;
  // Each pass hands over the next chunk. Once pos reaches frames, a pass with n == 0 calls
  // vorbis_analysis_wrote(0), which marks end of stream and lets the encoder emit its last
  // packets.
  for (size_t pos = 0; !eos;) {
    // pos never passes frames, so the subtraction cannot wrap.
    const size_t n = std::min(chunk, frames - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      // The encoder takes planar buffers, so the interleaved input is split here into one array
      // per channel.
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < n; ++i) buf[c][i] = samples[(pos + i) * channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    // Every ready block is analysed and its packets paged before the loop feeds more audio.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        // pageout returns only full pages. Writing stops once the page flagged end-of-stream has
        // gone out.
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    // After the end-of-stream call, leftover packets can sit in a partial page. The flush forces
    // them out, and eos is set regardless so the loop ends even if no page carried the flag.
    if (n == 0 && !eos) {
      // Everything was handed over; flush what is left.
      while (ogg_stream_flush(&os, &og) != 0) {
        writePage(og);
        if (ogg_page_eos(&og)) eos = true;
      }
      eos = true;
    }
  }
  // Teardown runs in the reverse order of setup.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

// ---------------------------------------------------------------------------

LevelStats MeasureLevel(const std::vector<float>& samples) {
  LevelStats s;
  // Gated RMS: blocks of 20 ms; only blocks within 20 dB of the loudest count.
  const size_t block = kRate / 50;
  // Holds one mean-square value per 20 ms block. The peak is tracked in the same pass.
  std::vector<double> energies;
  for (size_t i = 0; i < samples.size(); i += block) {
    double e = 0;
    const size_t end = std::min(samples.size(), i + block);
    for (size_t j = i; j < end; ++j) {
      e += double(samples[j]) * samples[j];
      s.peak = std::max(s.peak, double(std::fabs(samples[j])));
    }
    // Dividing by the block's actual length keeps a short final block from reading quieter than it
    // is.
    energies.push_back(e / double(end - i));
  }
  double loudest = 0;
  for (double e : energies) loudest = std::max(loudest, e);
  // A factor of 0.01 in mean square is 20 dB. If the loudest block is 0.04, blocks below 0.0004
  // are ignored, and all-silent blocks never count.
  double sum = 0;
  size_t n = 0;
  for (double e : energies)
    if (e > 0 && e >= loudest * 0.01) {
      sum += e;
      ++n;
    }
  // The result is 0 when no block passes, for example with empty or silent input.
  s.rms = n ? std::sqrt(sum / double(n)) : 0;
  return s;
}

void Normalise(std::vector<float>& samples, double targetRmsDb, double ceilingDb) {
  const LevelStats s = MeasureLevel(samples);
  // Silent or empty input is left unchanged, which also avoids dividing by a zero RMS.
  if (s.peak <= 0 || s.rms <= 0) return;
  double gain = std::pow(10.0, targetRmsDb / 20.0) / s.rms;
  const double ceiling = std::pow(10.0, ceilingDb / 20.0);
  if (s.peak * gain > ceiling) gain = ceiling / s.peak;
  for (float& x : samples) x = static_cast<float>(x * gain);
}

// Applies linear ramps over the first fadeIn and the last fadeOut seconds, both limited to the
// clip length. The first and last frames end up at exactly zero. When the two ramps overlap, their
// gains multiply.
void FadeEdges(std::vector<float>& samples, int channels, double fadeIn, double fadeOut) {
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  // A zero fade length gives a count of 0, so that loop never runs and i / in is never evaluated.
  const size_t in = std::min(frames, static_cast<size_t>(fadeIn * kRate));
  const size_t out = std::min(frames, static_cast<size_t>(fadeOut * kRate));
  for (size_t i = 0; i < in; ++i)
    for (int c = 0; c < channels; ++c) samples[i * channels + c] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) {
    // Counting back from the last frame puts gain 0 (i = 0) on the final frame.
    const size_t f = frames - 1 - i;
    for (int c = 0; c < channels; ++c) samples[f * channels + c] *= float(i) / float(out);
  }
}

// Blends the audio rendered past loopFrames into the loop's start, then cuts to loopFrames so the
// wrap point has no jump.
void CrossfadeLoop(std::vector<float>& samples, int channels, size_t loopFrames, size_t overlap) {
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  // The overlap is limited by the tail that exists past the loop point and by the loop length, so
  // every read stays in range. With no tail, overlap is 0 and only the resize happens; a shorter
  // buffer is padded with zeros.
  overlap = std::min(overlap, frames > loopFrames ? frames - loopFrames : 0);
  overlap = std::min(overlap, loopFrames);
  for (size_t i = 0; i < overlap; ++i) {
    // Equal-power fade: the render past the end fades out while the start fades in.
    const double t = (double(i) + 0.5) / double(overlap);
    const float a = static_cast<float>(std::sin(t * M_PI / 2)),
                b = static_cast<float>(std::cos(t * M_PI / 2));
    for (int c = 0; c < channels; ++c)
      samples[i * channels + c] =
          samples[i * channels + c] * a + samples[(loopFrames + i) * channels + c] * b;
  }
  // The resize drops the tail that was just blended into the start.
  samples.resize(loopFrames * channels);
}

// Adds every sample past the loop end back onto the start, modulo the loop length, so a tail
// longer than the loop wraps several times. With a loop of 10 samples and 25 in total, sample 23
// lands on index 3. loop counts interleaved samples, which keeps channels aligned, and it must be
// non-zero whenever a tail exists.
void WrapTail(std::vector<float>& samples, int channels, size_t loopFrames) {
  const size_t total = samples.size();
  const size_t loop = loopFrames * channels;
  for (size_t i = loop; i < total; ++i) samples[(i - loop) % loop] += samples[i];
  samples.resize(loop);
}

// ---------------------------------------------------------------------------

std::vector<Block> SplitBlocks(const std::string& text) {
  // Starts with one unnamed block to catch lines that come before the first "==" header.
  std::vector<Block> blocks(1);
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // n counts every physical line, skipped ones included, so the stored numbers match the file.
    ++n;
    // Comments take whole lines: '#' also marks a sharp in melodies.
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    // "== piano" opens a block named "piano". A bare "==" gives a block with an empty name.
    if (line.rfind("==", 0) == 0) {
      Block b;
      b.name = Trim(line.substr(2));
      b.line = n;
      blocks.push_back(std::move(b));
      continue;
    }
    blocks.back().lines.push_back(line);
    blocks.back().lineNumbers.push_back(n);
  }
  // Only the leading unnamed block is removed, and only when it is empty. Named blocks with no
  // lines are kept.
  if (blocks.front().lines.empty()) blocks.erase(blocks.begin());
  return blocks;
}

// Splits on whitespace. A word with '=' after its first character is split at the first '=':
// "a=1=2" gives key a with value "1=2", and "a=" gives an empty value. "=x" and plain words are
// positional. A repeated key keeps its last value.
Words SplitWords(const std::string& line) {
  Words w;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0)
      w.positional.push_back(word);
    else
      w.keys[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return w;
}

// The whole string must be consumed and the value must be finite. "1.5x", "inf" and "nan" are
// rejected, while leading whitespace is accepted by strtod. v is written even when the result is
// false.
bool ParseNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(v);
}

// "200>800" gives a = 200 and b = 800, splitting at the first '>'. A single number sets both.
bool ParseRange(const std::string& s, double& a, double& b) {
  const size_t gt = s.find('>');
  if (gt == std::string::npos) {
    if (!ParseNumber(s, a)) return false;
    b = a;
    return true;
  }
  return ParseNumber(s.substr(0, gt), a) && ParseNumber(s.substr(gt + 1), b);
}

// Every piece between separators must be a number, so "1,,2" or a trailing separator fails. v may
// keep earlier numbers when a later piece fails.
bool ParseList(const std::string& s, std::vector<double>& v, char sep) {
  v.clear();
  size_t start = 0;
  while (true) {
    const size_t p = s.find(sep, start);
    double x;
    if (!ParseNumber(s.substr(start, p == std::string::npos ? std::string::npos : p - start), x))
      return false;
    v.push_back(x);
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return !v.empty();
}

}  // namespace audiogen
