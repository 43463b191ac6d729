/*
 * Builds one species' archive and, when a preview directory is given, PNG contact sheets.
 * LoadSpecies fills a SpeciesSource with three looks in a fixed order (male, female, cub).
 * BuildSpecies turns each look's params into an AnimalModel and writes its definition text and
 * sprite sheets for two headings, then a portrait per look and a walking tag for the male.
 * PaintAnimal is the single renderer behind the sheets, portraits, tags and previews. MovingSpeeds
 * ties a moving animation's frame rate to its walk speed, and both DefinitionText and WalkPreview
 * rely on it.
 */
#include "species_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "def_text.h"
#include "draw.h"

namespace creatures {

namespace {

// Frame speeds of the animations that stand still (patterns per game tick
// before the game's doubling).
double StillSpeed(int anim) {
  // Animations missing from this switch use 0.05. DefinitionText replaces the value for 4, 5 and 6
  // with the one from MovingSpeeds.
  switch (anim) {
    case 1:
      return 0.04;
    case 2:
      return 0.07;
    case 3:
      return 0.08;
    case 7:
      return 0.03;
    case 8:
      return 0.09;
    case 9:
      return 0.08;
    default:
      return 0.05;
  }
}

// Gradient end colours for the sky and the ground, shared by the portrait and the tag.
struct Scenery {
  cg::Color skyTop, skyBottom, groundTop, groundBottom;
};
// Exact, case-sensitive match. Any other or empty continent gets the last palette.
Scenery ContinentScenery(const std::string& c) {
  if (c == "Asia") return {cg::Rgb(0x8fc7e8), cg::Rgb(0xe6f2e2), cg::Rgb(0x7fb069), cg::Rgb(0x4f7d43)};
  if (c == "America") return {cg::Rgb(0x7db8e0), cg::Rgb(0xdcecf2), cg::Rgb(0x6f9a5a), cg::Rgb(0x3f6238)};
  if (c == "Australia") return {cg::Rgb(0x6fb3e6), cg::Rgb(0xf6e4c4), cg::Rgb(0xd08a4e), cg::Rgb(0x9c5a30)};
  if (c == "Arctic") return {cg::Rgb(0x9cc8e8), cg::Rgb(0xeef6fb), cg::Rgb(0xf4f8fb), cg::Rgb(0xb8cfe0)};
  return {cg::Rgb(0x74b6e6), cg::Rgb(0xf7ead0), cg::Rgb(0xd9bf7a), cg::Rgb(0xa8894a)};  // Africa, savanna
}

// Inclusive bounding box of the pixels whose alpha byte exceeds 24, so faint antialiasing and
// shadow edges below that are ignored. If nothing qualifies, x1 stays -1 below x0 = w, which
// callers test with x1 >= x0.
void SurfaceBBox(cairo_surface_t* s, int& x0, int& y0, int& x1, int& y1) {
  // Pending drawing must reach the pixel buffer before it is read directly.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  x0 = w;
  y0 = h;
  x1 = -1;
  y1 = -1;
  for (int y = 0; y < h; ++y) {
    // Rows are addressed by stride, not width, because rows may be padded. In ARGB32 the alpha
    // sits in the top byte of each native 32-bit pixel.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) > 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
}

}  // namespace

// Each scaled key reads the adult value, or the given default when absent, so the cub always gets
// an explicit value. With no head.len, for example, the cub's is 22 x 1.22 = 26.84. Keys whose
// default is 0 (trunk, beak and the like) stay 0 when the adult lacks them.
Params CubParams(const Params& a) {
  Params c = a;
  // mul reads from a and writes to c, so the order of the calls below does not matter.
  auto mul = [&](const char* k, double f, double def) { c.SetNum(k, a.Num(k, def) * f); };
  mul("head.len", 1.22, 22);
  mul("head.h", 1.3, 13);
  mul("head.w", 1.3, 12);
  mul("muzzle.len", 0.65, 10);
  mul("muzzle.r", 0.95, 6);
  mul("eye.r", 1.45, 1.6);
  mul("ear.size", 1.2, 6);
  mul("torso.len", 0.78, 56);
  mul("torso.h", 1.0, 26);
  mul("torso.w", 1.0, 22);
  mul("torso.z", 0.8, 40);
  mul("neck.len", 0.75, 20);
  mul("tail.len", 0.65, 18);
  mul("leg.r0", 0.95, 5);
  mul("leg.r1", 1.05, 3);
  mul("trunk", 0.6, 0);
  mul("ossicones", 0.5, 0);
  mul("beak", 0.75, 0);
  mul("arm.len", 0.9, 14);
  mul("scale", 1.15, 1);
  // Adult-only features are switched off outright rather than scaled.
  for (const char* k :
       {"mane", "horns", "antlers", "tusks", "hump", "dewlap", "pouch", "tail.tuft", "horn.boss"})
    c.SetNum(k, 0);
  mul("crest", 0.6, 0);
  // The cub's own colour, when given, replaces the body colour.
  if (a.Has("c.cub")) c.SetCol("c.body", a.Col("c.cub", cg::Rgb(0)));
  return c;
}

// Always appends exactly three looks, male, female and cub, in that order. BuildSpecies relies on
// index 0 being the male and index 1 the female. Returns false only when ReadSource fails, passing
// its error on.
bool LoadSpecies(const std::string& path, SpeciesSource& out, std::string& error) {
  SourceFile src;
  if (!ReadSource(path, src, error)) return false;
  // The stem drops the directory and extension, so "dir/lion.txt" gives "lion".
  out.shortName = std::filesystem::path(path).stem().string();
  out.baseKeys = src.keys[""];
  for (const std::string& k : out.baseKeys)
    if (k.rfind("[CONTINENT]", 0) == 0) out.continent = Trim(k.substr(11));
  Look male;
  male.prefix = "";
  male.params = src.params[""];
  out.looks.push_back(male);
  Look female;
  female.prefix = "f";
  female.params = src.params[""];
  // The female gets her own file only when the source has a female section. Otherwise she keeps
  // the base params and shares the male's pictures.
  if (src.params.count("female")) {
    female.params.Merge(src.params["female"]);
    female.keys = src.keys["female"];
    female.ownFile = true;
  }
  out.looks.push_back(female);
  Look cub;
  cub.prefix = "c";
  // Cub params are derived from the base first, so an explicit cub section can still override any
  // derived value.
  cub.params = CubParams(src.params[""]);
  if (src.params.count("cub")) {
    cub.params.Merge(src.params["cub"]);
    cub.keys = src.keys["cub"];
  }
  // Cubs always get their own file, even without a cub section.
  cub.ownFile = true;
  out.looks.push_back(cub);
  return true;
}

void MovingSpeeds(const AnimalModel& model, int anim, double& animSpeed, double& walkSpeed) {
  // The sprite moves 0.25 x (2 x walk) pixels per tick; the art moves the body
  // CycleDistance model units (x art scale x the diagonal ratio on screen) per
  // cycle of n frames at 2 x animSpeed frames per tick. Equal speeds keep the
  // feet planted.
  const double v = model.ScreenSpeed(anim);
  // Worked example: v = 1, n = 12, d = 24 gives walk 2 and anim 0.25. At 0.5 frames per tick a
  // cycle lasts 24 ticks. In that time the sprite moves 24 x 0.25 x 4 = 24 pixels, the same
  // distance the body covers.
  const int n = model.FrameCount(anim);
  const double d = model.CycleDistance(anim) * model.ArtScale() * cr3::kDiagonalScreenRatio;
  walkSpeed = 2 * v;
  animSpeed = v * n / (2 * d);
}

// The outline width is 2 x scale, with scale clamped to 0.6–1.6, so it stays within 1.2–3.2. Scale
// 3, for example, gives 3.2. A negative pose.water means the animal is on land: shadow, then body.
void PaintAnimal(cairo_t* cr, const AnimalModel& model, const AnimalPose& pose, double heading, double gx,
                 double gy, double scale, int frame) {
  cr3::View view;
  view.heading = heading;
  view.scale = model.ArtScale() * scale;
  view.ox = gx;
  view.oy = gy;
  view.outlineWidth = 2.0 * std::max(0.6, std::min(1.6, scale));
  std::vector<cr3::Prim> prims = model.Build(pose);
  if (pose.water < 0) {
    cr3::GroundShadow(cr, view, pose.bodyX, model.ShadowRx(), model.ShadowRy(), 0.3);
    cr3::Render(cr, view, prims);
    return;
  }
  // Swimming: the water line around the body; what lies below it shows faintly.
  const double rx = model.ShadowRx() * 1.05, ry = model.ShadowRy() * 1.2;
  std::vector<std::pair<double, double>> ring;
  // 72 points, 5 degrees apart, on the plane z = pose.water, projected to the screen.
  for (int i = 0; i < 72; ++i) {
    const double a = 2 * M_PI * i / 72;
    cr3::Projected p = cr3::Project(view, {pose.bodyX + rx * std::cos(a), ry * std::sin(a), pose.water});
    ring.push_back({p.x, p.y});
  }
  cr3::Projected c = cr3::Project(view, {pose.bodyX, 0, pose.water});
  // Water surface patch.
  cairo_save(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 72; ++i) {
    // The surface patch is the ring enlarged 1.3 times about its projected centre.
    const double x = c.x + (ring[i].first - c.x) * 1.3, y = c.y + (ring[i].second - c.y) * 1.3;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  // Fades from 0.55 alpha at the centre to fully transparent at 1.4 times the ring's x radius in
  // pixels.
  cairo_pattern_t* wp = cairo_pattern_create_radial(c.x, c.y, 4, c.x, c.y, rx * view.scale * 1.4);
  cairo_pattern_add_color_stop_rgba(wp, 0, 0.35, 0.62, 0.85, 0.55);
  cairo_pattern_add_color_stop_rgba(wp, 1, 0.35, 0.62, 0.85, 0.0);
  cairo_set_source(cr, wp);
  cairo_fill(cr);
  cairo_pattern_destroy(wp);
  cairo_restore(cr);
  // Faint submerged body.
  cairo_push_group(cr);
  cr3::Render(cr, view, prims);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.28);
  // Above the front water line at full strength.
  int left = 0, right = 0;
  for (int i = 1; i < 72; ++i) {
    if (ring[i].first < ring[left].first) left = i;
    if (ring[i].first > ring[right].first) right = i;
  }
  std::vector<std::pair<double, double>> front;  // the arc from left to right through the lowest point
  int lowest = 0;
  for (int i = 1; i < 72; ++i)
    if (ring[i].second > ring[lowest].second) lowest = i;
  // Picks the stepping direction from the leftmost point so the arc reaches the rightmost point
  // through the lowest screen point. That is the near side of the ring. If stepping forward meets
  // the rightmost point before the lowest, the walk must go backwards.
  int dir = 1;
  for (int i = left, k = 0; k < 72; i = (i + 1) % 72, ++k) {
    if (i == lowest) break;
    if (i == right) {
      dir = -1;
      break;
    }
  }
  // k <= 72 bounds the walk to one full turn. The loop stops once the rightmost point is added.
  for (int i = left, k = 0; k <= 72; i = (i + dir + 72) % 72, ++k) {
    front.push_back(ring[i]);
    if (i == right) break;
  }
  cairo_save(cr);
  cairo_new_path(cr);
  // The clip polygon is the front arc extended sideways to ±1000 and closed across the top. It
  // keeps everything above the front water line within that range.
  cairo_move_to(cr, -1000, front.front().second);
  for (auto& p : front) cairo_line_to(cr, p.first, p.second);
  cairo_line_to(cr, 1000, front.back().second);
  cairo_line_to(cr, 1000, -1000);
  cairo_line_to(cr, -1000, -1000);
  cairo_close_path(cr);
  cairo_clip(cr);
  cr3::Render(cr, view, prims);
  cairo_restore(cr);
  // Ripples.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  for (size_t i = 0; i < front.size(); ++i) {
    // The wobble shifts with both point index and frame, so the line ripples from frame to frame.
    const double wob = 0.8 * std::sin(i * 0.9 + frame * 1.3);
    if (i == 0)
      cairo_move_to(cr, front[i].first, front[i].second + wob);
    else
      cairo_line_to(cr, front[i].first, front[i].second + wob);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (int k = 1; k <= 2; ++k) {
    // Two outer rings: scale 1.1 + 0.1k, plus 0 to 0.12 cycling every 5 frames. At k = 1, frame 0:
    // 1.2 + 0.03 x 3 = 1.29. Their alpha halves for the second ring.
    const double grow = 1.1 + 0.1 * k + 0.03 * ((frame + k * 3) % 5);
    cairo_new_path(cr);
    for (size_t i = 0; i < front.size(); ++i) {
      const double x = c.x + (front[i].first - c.x) * grow, y = c.y + (front[i].second - c.y) * grow;
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45 / k);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The male text carries the base keys. The female and cub texts start with "[USE IMAGE]" naming
// the look, then add their own keys. All lines end in CRLF.
std::string DefinitionText(const SpeciesSource& s, const Look& look, const AnimalModel& model) {
  std::string t;
  if (look.prefix.empty()) {
    for (const std::string& k : s.baseKeys) t += k + "\r\n";
  } else {
    t += "[USE IMAGE] ";
    // Any prefix other than "f" is written as cub.
    t += look.prefix == "f" ? "female" : "cub";
    t += "\r\n";
    for (const std::string& k : look.keys) t += k + "\r\n";
  }
  t += "[MOD Y] " + std::to_string(kAnimalModY) + "\r\n";
  for (int a = 1; a <= 9; ++a) {
    // Animation 6 appears only for swimmers, matching the sheets BuildSpecies writes.
    if (a == 6 && !model.Swims()) continue;
    double as = StillSpeed(a), ws = 0;
    if (a == 4 || a == 5 || a == 6) MovingSpeeds(model, a, as, ws);
    t.append(1, '[').append(Two(a)).append(" ANIMSPEED] ").append(Fmt(as)).append("\r\n");
    // Only the animations handled by MovingSpeeds can give a positive walk speed.
    if (ws > 0) t.append(1, '[').append(Two(a)).append(" WALKSPEED] ").append(Fmt(ws)).append("\r\n");
  }
  return t;
}

namespace {

void DrawPortrait(cairo_t* cr, const AnimalModel& model, const std::string& continent) {
  const int W = 240, H = 171;
  Scenery sc = ContinentScenery(continent);
  const double horizon = 92;
  cg::VerticalGradient(cr, 0, horizon, sc.skyTop, sc.skyBottom);
  // The sky rectangle reaches one unit past the horizon, and the ground rectangle then paints over
  // that overlap.
  cairo_rectangle(cr, 0, 0, W, horizon + 1);
  cairo_fill(cr);
  cg::VerticalGradient(cr, horizon, H - horizon, sc.groundTop, sc.groundBottom);
  cairo_rectangle(cr, 0, horizon, W, H - horizon);
  cairo_fill(cr);
  // Distant hills and a soft sun.
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.55);
  cg::Circle(cr, 196, 30, 14);
  cairo_fill(cr);
  cg::SetSource(cr, cg::WithAlpha(cg::Darker(sc.groundTop, 0.08), 0.8));
  cairo_move_to(cr, 0, horizon + 2);
  cairo_curve_to(cr, 50, horizon - 22, 90, horizon - 10, 130, horizon - 4);
  cairo_curve_to(cr, 170, horizon - 18, 210, horizon - 20, 240, horizon - 6);
  cairo_line_to(cr, 240, horizon + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The animal, rendered large, then fitted into the frame.
  const int S = 640;
  cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, S, S);
  cairo_t* bc = cairo_create(big);
  AnimalPose pose = model.Animation(1)[0];
  PaintAnimal(bc, model, pose, -28, S / 2.0, S * 0.66, 3.0, 0);
  cairo_destroy(bc);
  int x0, y0, x1, y1;
  SurfaceBBox(big, x0, y0, x1, y1);
  // If the render left no opaque pixels, the portrait keeps its scenery only.
  if (x1 >= x0) {
    const double bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    const double f = std::min({(W - 24) / bw, (H - 18) / bh, 1.2});
    const double dx = (W - bw * f) / 2 - x0 * f, dy = (H - 6) - (y1 + 1) * f;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, f, f);
    cairo_set_source_surface(cr, big, 0, 0);
    // GOOD filtering keeps the downscaled animal smooth.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(big);
  // Frame line.
  cairo_rectangle(cr, 0.5, 0.5, W - 1, H - 1);
  cairo_set_source_rgba(cr, 0.16, 0.13, 0.1, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void DrawTag(cairo_t* cr, const AnimalModel& model, const AnimalPose& pose, int frame,
             const std::string& continent) {
  // A luggage-style tag card with the animal walking on it.
  const double W = 96, H = 64;
  Scenery sc = ContinentScenery(continent);
  cg::RoundedRect(cr, 6, 3, W - 9, H - 6, 8);
  cg::FillOutlined(cr, cg::Rgb(0xf7efd8), cg::Rgb(0x5a4630), 1.5);
  cg::RoundedRect(cr, 10, 7, W - 17, H - 14, 5);
  cg::VerticalGradient(cr, 7, H - 14, sc.skyBottom, cg::Mix(sc.groundTop, cg::Rgb(0xffffff), 0.3));
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.35, 0.27, 0.19, 1);
  cg::Circle(cr, 13, H / 2, 3.2);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cg::Circle(cr, 13, H / 2, 1.8);
  cairo_fill(cr);
  // Fit: the stand pose's extent decides the scale for every frame.
  const int S = 256;
  cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, S, S);
  cairo_t* bc = cairo_create(big);
  PaintAnimal(bc, model, model.Animation(1)[0], 0, S / 2.0, S * 0.7, 1.0, 0);
  cairo_destroy(bc);
  int x0, y0, x1, y1;
  SurfaceBBox(big, x0, y0, x1, y1);
  cairo_surface_destroy(big);
  // Scale comes from the stand pose only, so every walking frame shares one size and ground line.
  // 0.5 is used when the stand pose painted nothing.
  double f = 0.5;
  if (x1 >= x0) f = std::min({(W - 30) / (x1 - x0 + 1.0), (H - 16) / (y1 - y0 + 1.0), 0.9});
  // Moves the box bottom, measured from the ground point at S x 0.7, to 9 units above the card's
  // bottom.
  const double gy = H - 9 - (y1 + 1 - S * 0.7) * f;
  // Centres the box's midpoint in the card area right of x = 14, clear of the tag's hole at x =
  // 13. A box already centred on S/2 gives gx = 55.
  const double gx = 14 + (W - 14) / 2 - ((x0 + x1) / 2.0 - S / 2.0) * f;
  cairo_save(cr);
  cg::RoundedRect(cr, 10, 7, W - 17, H - 14, 5);
  cairo_clip(cr);
  PaintAnimal(cr, model, pose, 0, gx, gy, f, frame);
  cairo_restore(cr);
}

// Walks the animal once round a square of four cells exactly as the game moves
// it (position per tick from the walk speed, frame per tick from the animation
// speed, pictures placed at curX - 64, curY - 80 + modY and mirrored for the
// directions the game mirrors) and writes every sixth tick into one picture.
void WalkPreview(const std::string& stem, const AnimalModel& model, cairo_surface_t* d, cairo_surface_t* u,
                 int columns) {
  double animSpeed, walkSpeed;
  MovingSpeeds(model, 4, animSpeed, walkSpeed);
  const double pxPerTick = 0.25 * 2 * walkSpeed, framesPerTick = 2 * animSpeed;
  const int n = model.FrameCount(4);
  // The square's corners in order, ending back at (0, 0) after four legs.
  const int cells[5][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
  auto centre = [](int x, int y) {
    // Isometric cell centres: +x moves (64, 32) and +y moves (-64, 32). So (0,1) is at (0, 64) and
    // (1,0) at (128, 64).
    return std::pair<double, double>(64.0 * x - 64.0 * y + 64, 32.0 * x + 32.0 * y + 32);
  };
  const double ox = 96, oy = 96;
  const int W = 352, H = 240, cols = 6, rows = 5;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * W, rows * H);
  cairo_t* oc = cairo_create(out);
  cairo_set_source_rgb(oc, 0.93, 0.95, 0.9);
  cairo_paint(oc);
  auto [cx, cy] = centre(0, 0);
  double animPos = 0;
  int leg = 0, shot = 0;
  // Stops after 30 pictures (6 x 5) or once all four legs are walked, whichever comes first.
  for (int tick = 0; shot < cols * rows && leg < 4; ++tick) {
    auto [tx, ty] = centre(cells[leg + 1][0], cells[leg + 1][1]);
    const double dx = tx - cx, dy = ty - cy, dist = std::hypot(dx, dy);
    // When the target is within one step, the position snaps to it. The rest of that step is
    // dropped, so every leg starts exactly at a cell centre.
    if (dist <= pxPerTick) {
      cx = tx;
      cy = ty;
      ++leg;
    } else {
      cx += dx / dist * pxPerTick;
      cy += dy / dist * pxPerTick;
    }
    animPos += framesPerTick;
    if (tick % 6 != 0) continue;
    // Direction of this leg: y+1 "d", x+1 "d" mirrored, y-1 "u" mirrored, x-1 "u".
    const int l = std::min(leg, 3);
    const bool useD = l == 0 || l == 1, mirror = l == 1 || l == 2;
    // The accumulated animation position picks the frame. Its column and row in the sheet come
    // from the sheet's column count.
    const int frame = static_cast<int>(std::floor(animPos)) % n;
    const double fx = (shot % cols) * W, fy = (shot / cols) * H;
    cairo_save(oc);
    cairo_rectangle(oc, fx, fy, W, H);
    cairo_clip(oc);
    cairo_translate(oc, fx + ox, fy + oy);
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y) {
        auto [mx, my] = centre(x, y);
        cg::DiamondPath(oc, mx, my, 128, 64);
        cairo_set_source_rgb(oc, 0.55 + 0.04 * ((x + y) % 2), 0.7, 0.42);
        cairo_fill_preserve(oc);
        cairo_set_source_rgba(oc, 0.3, 0.42, 0.25, 1);
        cairo_set_line_width(oc, 1);
        cairo_stroke(oc);
      }
    const double X = std::round(cx) - 64, Y = std::round(cy) - 80 + kAnimalModY;
    cairo_translate(oc, X, Y);
    if (mirror) {
      // Mirroring flips about the pattern's width, so the mirrored picture covers the same
      // 128-pixel box.
      cairo_translate(oc, kAnimalPattern, 0);
      cairo_scale(oc, -1, 1);
    }
    cairo_rectangle(oc, 0, 0, kAnimalPattern, kAnimalPattern);
    cairo_clip(oc);
    cairo_set_source_surface(oc, useD ? d : u, -(frame % columns) * kAnimalPattern,
                             -static_cast<double>(frame / columns) * kAnimalPattern);
    cairo_paint(oc);
    cairo_restore(oc);
    ++shot;
  }
  cairo_destroy(oc);
  cairo_surface_write_to_png(out, (stem + "_walk.png").c_str());
  cairo_surface_destroy(out);
}

void PreviewDiamond(cairo_t* cr, double x, double y) {
  // Places the 128 x 64 cell so its centre falls on the pattern's ground point.
  cg::DiamondPath(cr, x + kGroundX, y + kGroundY, 128, 64);
  cairo_set_source_rgba(cr, 0.55, 0.7, 0.42, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.3, 0.42, 0.25, 1);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

// All definition texts are added before any image. Each look's model is kept in models at the same
// index as the look. The archive is written only after everything has been added, and its save
// result is returned.
bool BuildSpecies(const SpeciesSource& s, const std::string& outFile, const std::string& previewDir,
                  std::string& error) {
  cg::ArchiveBuilder ar;
  // Definition files first: the game reads every text record into the species.
  std::vector<AnimalModel> models;
  for (const Look& look : s.looks) models.emplace_back(look.params);
  ar.AddText("animal.txt", DefinitionText(s, s.looks[0], models[0]));
  for (size_t i = 1; i < s.looks.size(); ++i)
    if (s.looks[i].ownFile)
      ar.AddText(s.looks[i].prefix == "f" ? "female.txt" : "cub.txt",
                 DefinitionText(s, s.looks[i], models[i]));

  for (size_t li = 0; li < s.looks.size(); ++li) {
    const Look& look = s.looks[li];
    const AnimalModel& model = models[li];
    // A look without its own file shares the male pictures (only the female
    // can fall back; cubs always have their own file).
    const bool ownArt = li == 0 || look.ownFile;
    std::vector<std::vector<cairo_surface_t*>> previewRows;
    cairo_surface_t *walkD = nullptr, *walkU = nullptr;
    int walkColumns = 1;
    for (int a = 1; a <= 9; ++a) {
      if (a == 6 && !model.Swims()) continue;
      std::vector<AnimalPose> poses = model.Animation(a);
      for (const char* dir : {"d", "u"}) {
        // "d" is drawn at heading 0 and "u" at heading 90. The game obtains the other two
        // directions by mirroring.
        const double heading = dir[0] == 'd' ? 0 : 90;
        cg::Sheet sheet(kAnimalPattern, kAnimalPattern, static_cast<int>(poses.size()),
                        static_cast<int>(poses.size()));
        for (size_t f = 0; f < poses.size(); ++f)
          sheet.Draw(static_cast<int>(f), [&](cairo_t* cr) {
            PaintAnimal(cr, model, poses[f], heading, kGroundX, kGroundY, 1.0, static_cast<int>(f));
          });
        if (ownArt) ar.AddImage(look.prefix + std::to_string(a) + dir + kAnimNames[a], sheet);
        // The male's walk sheets get an extra reference so they outlive the Sheet for WalkPreview.
        // They are released right after it.
        if (!previewDir.empty() && li == 0 && a == 4) {
          if (dir[0] == 'd')
            walkD = cairo_surface_reference(sheet.Surface());
          else
            walkU = cairo_surface_reference(sheet.Surface());
          walkColumns = sheet.Columns();
        }
        // Preview rows are also built for a female sharing the male's art, so her model can still
        // be inspected.
        if (!previewDir.empty() && (ownArt || li == 1)) {
          cairo_surface_t* row = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12 * 128, 128);
          cairo_t* cr = cairo_create(row);
          cairo_set_source_rgb(cr, 0.93, 0.95, 0.9);
          cairo_paint(cr);
          for (size_t f = 0; f < poses.size(); ++f) {
            PreviewDiamond(cr, f * 128.0, 0);
            // The offset shifts the sheet so frame f's cell lands at x = f x 128 of the row.
            cairo_set_source_surface(cr, sheet.Surface(), f * 128.0 - (f % sheet.Columns()) * 128.0,
                                     -(static_cast<double>(f / sheet.Columns())) * 128);
            cairo_rectangle(cr, f * 128.0, 0, 128, 128);
            cairo_fill(cr);
          }
          cairo_destroy(cr);
          previewRows.push_back({row});
        }
      }
    }
    if (walkD && walkU) {
      WalkPreview(previewDir + "/" + s.shortName, model, walkD, walkU, walkColumns);
      cairo_surface_destroy(walkD);
      cairo_surface_destroy(walkU);
    }
    // Portrait for every look (the status panel picks it by look).
    {
      cg::Sheet portrait(240, 171, 1, 1);
      portrait.Draw(0, [&](cairo_t* cr) { DrawPortrait(cr, model, s.continent); });
      ar.AddImage(look.prefix + "portrait_240x171", portrait);
      if (!previewDir.empty()) {
        cairo_surface_write_to_png(portrait.Surface(),
                                   (previewDir + "/" + s.shortName + "_" +
                                    (look.prefix.empty() ? "m" : look.prefix) + "_portrait.png")
                                       .c_str());
      }
    }
    // Only the male look gets the walking tag.
    if (li == 0) {
      std::vector<AnimalPose> walk = model.Animation(4);
      cg::Sheet tag(96, 64, static_cast<int>(walk.size()), 6);
      for (size_t f = 0; f < walk.size(); ++f)
        tag.Draw(static_cast<int>(f),
                 [&](cairo_t* cr) { DrawTag(cr, model, walk[f], static_cast<int>(f), s.continent); });
      ar.AddImage("animaltag", tag);
      if (!previewDir.empty())
        cairo_surface_write_to_png(tag.Surface(), (previewDir + "/" + s.shortName + "_tag.png").c_str());
    }
    if (!previewDir.empty() && ownArt) {
      // Close-up: a few poses at double size over one map cell.
      struct Shot {
        int anim, frame;
        double heading;
      };
      std::vector<Shot> shots = {{1, 0, 0}, {1, 0, 90}, {4, 0, 0}, {4, 3, 0}, {4, 6, 90}, {5, 2, 0},
                                 {7, 0, 0}, {8, 5, 0},  {9, 5, 0}, {2, 3, 0}, {3, 5, 90}, {6, 0, 0}};
      cairo_surface_t* z = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6 * 256, 2 * 256);
      cairo_t* cr = cairo_create(z);
      cairo_set_source_rgb(cr, 0.93, 0.95, 0.9);
      cairo_paint(cr);
      for (size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].anim == 6 && !model.Swims()) continue;
        const double x = (i % 6) * 256.0, y = (i / 6) * 256.0;
        cg::DiamondPath(cr, x + 128, y + 192, 256, 128);
        cairo_set_source_rgb(cr, 0.55, 0.7, 0.42);
        cairo_fill(cr);
        std::vector<AnimalPose> poses = model.Animation(shots[i].anim);
        // The frame index wraps modulo the animation length. A swim shot skipped for a non-swimmer
        // leaves its slot as plain background.
        PaintAnimal(cr, model, poses[shots[i].frame % poses.size()], shots[i].heading, x + 128, y + 192, 2.0,
                    shots[i].frame);
      }
      cairo_destroy(cr);
      cairo_surface_write_to_png(
          z, (previewDir + "/" + s.shortName + "_" + (look.prefix.empty() ? "m" : look.prefix) + "_zoom.png")
                 .c_str());
      cairo_surface_destroy(z);
    }
    if (!previewDir.empty() && !previewRows.empty()) {
      const int rows = static_cast<int>(previewRows.size());
      cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12 * 128, rows * 128);
      cairo_t* cr = cairo_create(sheet);
      for (int r = 0; r < rows; ++r) {
        cairo_set_source_surface(cr, previewRows[r][0], 0, r * 128.0);
        cairo_paint(cr);
        // Each row surface is released once it is painted into the combined sheet.
        cairo_surface_destroy(previewRows[r][0]);
      }
      cairo_destroy(cr);
      cairo_surface_write_to_png(sheet, (previewDir + "/" + s.shortName + "_" +
                                         (look.prefix.empty() ? "m" : look.prefix) + "_sheet.png")
                                            .c_str());
      cairo_surface_destroy(sheet);
    }
  }
  return ar.Save(outFile, error);
}

}  // namespace creatures
