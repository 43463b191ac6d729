/*
 * Shared helpers for the content generators. ParseArgs reads the command line. EncodePng and
 * DecodePng convert between cairo's premultiplied ARGB32 surfaces and straight-alpha RGBA PNG
 * bytes. Sheet lays patterns out in a grid on a single surface that a generator draws into cell by
 * cell. ArchiveBuilder queues image and file records and writes them through TArchiveWriter. File
 * output goes through WriteFileIfChanged, which leaves a file untouched when its bytes match. Rng
 * produces repeatable pseudo-random numbers from a seed.
 */
#include "contentgen.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/archive.h"

namespace cg {

namespace fs = std::filesystem;

// Only --content and --out take a value. Every other word, and a --content or --out given last
// with no value, goes to extra in command-line order. Both paths are required.
bool ParseArgs(int argc, char** argv, Args& args, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--content" || a == "--out") && i + 1 < argc) {
      (a == "--content" ? args.content : args.out) = argv[++i];
    } else {
      args.extra.push_back(a);
    }
  }
  if (args.content.empty() || args.out.empty()) {
    error = std::string("usage: ") + (argc > 0 ? argv[0] : "generator") +
            " --content <repo>/content --out <build>/DATA [options]";
    return false;
  }
  return true;
}

namespace {
// libpng output callback: appends each chunk to the vector passed as the io pointer.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void PngFlush(png_structp) {}

struct PngReadState {
  const std::vector<uint8_t>* in;
  size_t pos;
};
// libpng input callback over an in-memory buffer. A read past the end raises png_error, which
// jumps back to DecodePng's setjmp handler.
void PngRead(png_structp png, png_bytep data, png_size_t length) {
  auto* s = static_cast<PngReadState*>(png_get_io_ptr(png));
  if (s->pos + length > s->in->size()) png_error(png, "truncated PNG");
  std::memcpy(data, s->in->data() + s->pos, length);
  s->pos += length;
}
}  // namespace

// cairo stores each pixel as one native uint32 with premultiplied colour, so the channels are read
// by shifting and divided back by alpha. For example, a=128 and r=64 give (64*255+64)/128 = 128.
// Fully transparent pixels become all zeros. Any libpng error returns an empty vector.
std::vector<uint8_t> EncodePng(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      uint8_t* d = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      if (a == 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
      } else {  // un-premultiply, rounding to nearest
        d[0] = static_cast<uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
        d[1] = static_cast<uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
        d[2] = static_cast<uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
        d[3] = static_cast<uint8_t>(a);
      }
    }
  }
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp to this point, which frees the structs and gives up.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Rejects data without the 8-byte PNG signature. The transforms turn any palette, grey or 16-bit
// input into 8-bit RGBA, with opaque alpha added when the file has none. Sides above 16384 are
// refused. Each channel is then premultiplied for cairo, rounding to nearest: 200 at alpha 128
// becomes (25600+127)/255 = 100.
cairo_surface_t* DecodePng(const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    if (error) *error = "not a PNG";
    return nullptr;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  cairo_surface_t* surface = nullptr;
  PngReadState state{&bytes, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (surface) cairo_surface_destroy(surface);
    if (error) *error = "damaged PNG";
    return nullptr;
  }
  png_set_read_fn(png, &state, PngRead);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) png_error(png, "bad size");
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = &rgba[static_cast<size_t>(y) * w * 4];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint8_t* s = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      unsigned a = s[3];
      unsigned r = (s[0] * a + 127) / 255, g = (s[1] * a + 127) / 255, b = (s[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Needed after writing the pixel memory directly, so cairo picks up the new contents.
  cairo_surface_mark_dirty(surface);
  return surface;
}

// count is raised to at least 1. Without an explicit column count the grid is near square:
// ceil(sqrt(count)). A count that is a multiple of 4 and above 4 is rounded up to a multiple of 4,
// so 20 patterns get 8 columns rather than 5. Columns are then limited so the row stays within
// 4096 pixels, and never exceed count. An explicit column count skips all of this except the final
// cap at count.
Sheet::Sheet(int patternWidth, int patternHeight, int count, int columns)
    : fPw(patternWidth), fPh(patternHeight), fCount(std::max(1, count)), fColumns(columns) {
  if (fColumns <= 0) {
    fColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(fCount))));
    // Prefer groups of four (button states) on one row when it fits.
    if (fCount % 4 == 0 && fCount > 4) fColumns = std::max(4, (fColumns + 3) / 4 * 4);
    fColumns = std::min(fColumns, std::max(1, 4096 / std::max(1, fPw)));
  }
  fColumns = std::min(fColumns, fCount);
  const int rows = (fCount + fColumns - 1) / fColumns;
  fSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fColumns * fPw, rows * fPh);
}

Sheet::~Sheet() {
  cairo_surface_destroy(fSurface);
}

// Indexes outside 0..count-1 are ignored. The callback gets a fresh context whose origin is the
// pattern's cell and whose clip is that cell, so drawing cannot spill into neighbours.
void Sheet::Draw(int i, const std::function<void(cairo_t*)>& f) {
  if (i < 0 || i >= fCount) return;
  cairo_t* cr = cairo_create(fSurface);
  cairo_translate(cr, (i % fColumns) * fPw, (i / fColumns) * fPh);
  cairo_rectangle(cr, 0, 0, fPw, fPh);
  cairo_clip(cr);
  f(cr);
  cairo_destroy(cr);
}

void ArchiveBuilder::AddImage(const std::string& key, const Sheet& sheet) {
  AddImage(key, sheet.PatternWidth(), sheet.PatternHeight(), sheet.Count(), sheet.Png());
}

// Items are stored in call order, and Save writes them in that order.
void ArchiveBuilder::AddImage(const std::string& key, int pw, int ph, int count, std::vector<uint8_t> png) {
  fItems.push_back(Item{key, true, pw, ph, count, std::move(png)});
}

void ArchiveBuilder::AddFile(const std::string& key, std::vector<uint8_t> data) {
  fItems.push_back(Item{key, false, 0, 0, 0, std::move(data)});
}

void ArchiveBuilder::AddText(const std::string& key, const std::string& text) {
  AddFile(key, std::vector<uint8_t>(text.begin(), text.end()));
}

size_t ArchiveBuilder::Count() const {
  return fItems.size();
}

// Pattern sizes are narrowed to 16 bits and counts to 32 bits for the archive format. The built
// archive is written only when it differs from the file already on disk.
bool ArchiveBuilder::Save(const std::string& fileName, std::string& error) const {
  plat::TArchiveWriter writer;
  for (const Item& item : fItems) {
    if (item.image)
      writer.AddImage(item.key, static_cast<uint16_t>(item.pw), static_cast<uint16_t>(item.ph),
                      static_cast<uint32_t>(item.count), item.data);
    else
      writer.AddFile(item.key, item.data);
  }
  return WriteFileIfChanged(fileName, writer.Build(), error);
}

bool ReadFile(const std::string& fileName, std::vector<uint8_t>& out, std::string* error) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + fileName;
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Identical content returns at once without touching the file. Otherwise the bytes go to
// "<name>.tmp", which is renamed over the target, so a failed write leaves the old file in place.
// On a failed rename the temporary file is removed. Directory creation errors are not reported
// here; they surface as a failed write.
bool WriteFileIfChanged(const std::string& fileName, const std::vector<uint8_t>& bytes, std::string& error) {
  std::vector<uint8_t> old;
  if (ReadFile(fileName, old) && old == bytes) return true;
  std::error_code ec;
  fs::path path(fileName);
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const std::string tmp = fileName + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + tmp;
      return false;
    }
  }
  fs::rename(tmp, fileName, ec);
  if (ec) {
    error = "cannot rename " + tmp + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool WriteFileIfChanged(const std::string& fileName, const std::string& text, std::string& error) {
  return WriteFileIfChanged(fileName, std::vector<uint8_t>(text.begin(), text.end()), error);
}

// Only regular files, names without paths, sorted by name. An unreadable folder gives an empty or
// partial list, with no error.
std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each call advances the state by a fixed step and mixes it with shifts and multiplies, so the
// same starting state always gives the same sequence.
uint64_t Rng::Next() {
  uint64_t z = (fState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Result in 0..n-1; zero or negative n gives 0.
int Rng::Int(int n) {
  return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n));
}

// The top 53 bits divided by 2^53 give a fraction in [0,1), so the result lies in [lo, hi).
double Rng::Real(double lo, double hi) {
  return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53));
}

}  // namespace cg
